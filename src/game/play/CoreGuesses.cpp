/*
 * Judges a guess and carries out the answer. A swiped word comes in through UpdateGame; a letter
 * opened by a booster comes in through CrossCheckToRevealCharacter, which passes on the word it
 * completed as a guess. From there both take the same path: JudgeGuess gives a verdict, at most
 * one handler acts on it, then attempts, moles, the streak and the win check follow in that order.
 * Handlers change shared state in GameCore, such as the running level, its counters and the board,
 * so the later steps see what the handler has done.
 */
#include "game/play/CoreGuesses.h"

#include "game/GameSettings.h"
#include "game/board/ResultDisplay.h"
#include "game/hubs/GameEvents.h"
#include "game/levels/Dictionary.h"
#include "game/levels/WordOffensiveClass.h"
#include "game/play/GameCore.h"
#include "game/play/rules/Scores.h"
#include "game/play/rules/Verdict.h"
#include "game/ports/GameplayScreenPort.h"
#include "game/ports/SoundPort.h"
#include "game/ports/TutorialPort.h"
#include "game/ports/ViewsPort.h"
#include "game/wheel/SwipeInput.h"

namespace quorvel {

namespace {

// The reasons of OnFailWord.
constexpr int BonusWordAlreadyFound = 1;
constexpr int NotAWord = 2;

constexpr int ShortestGuessThatMovesMoles = 3;

// The dictionary alone would also admit offensive words, so guesses are judged by this and not by
// the public IsBonusWord.
bool IsAllowedBonusWord(const std::string& guess)
{
    return CoreGuesses::IsBonusWord(guess) && !WordOffensiveClass::Instance()->IsContainsWordOffensive(guess);
}

} // namespace

bool CoreGuesses::IsBonusWord(const std::string& guess)
{
    return Dictionary::Instance()->HasWord(guess);
}

// The enumerators do not spell the words they wait for: STEP1_CAT accepts only WHO and STEP1_ACT
// only HOW. Outside these three steps no guess counts as wrong here.
bool CoreGuesses::IsTutorialWrong(const std::string& guess) const
{
    switch (Port<TutorialPort>().CurrentTutorialStep()) {
    case TutorialStep::STEP1_CAT: return guess != "WHO";
    case TutorialStep::STEP1_ACT: return guess != "HOW";
    case TutorialStep::STEP10_DAILY2: return guess != core.WordRevealsTutorialDaily;
    default: return false;
    }
}

void CoreGuesses::UpdateGame(const std::string& guess, bool isShowAnimTextFlyToBox, bool isUseBooster,
                             const std::optional<std::string>& /*crossWord*/)
{
    // Set even when no level is in play and the guess itself is dropped.
    GameCore::FinishSwipe = true;
    if (core.level.IsInPlay())
        updateClassic(guess, isShowAnimTextFlyToBox, isUseBooster);
}

void CoreGuesses::updateClassic(const std::string& guess, bool isShowAnimTextFlyToBox, bool isUseBooster)
{
    const Verdict verdict = JudgeGuess(guess, core.level,
                                       {.shortestWord = core.Board().WordLengthMin(),
                                        .isTutorialWrong = IsTutorialWrong(guess),
                                        .isBonusWord = IsAllowedBonusWord});
    bool isMoleHit = false;
    switch (verdict) {
    case Verdict::Refused: RejectEarly(guess); break;
    // No handler runs, so the streak and the mistake count stay, but the guess still counts as an
    // attempt below and can move the moles.
    case Verdict::Nothing: break;
    case Verdict::NoWord: RejectNonWord(); break;
    case Verdict::NewBonusWord: AcceptBonusWord(guess); break;
    case Verdict::RepeatedBonusWord: RejectRepeatedBonusWord(guess); break;
    case Verdict::NewWord: isMoleHit = AcceptWord(guess, isShowAnimTextFlyToBox, isUseBooster); break;
    case Verdict::RepeatedWord: RejectRepeatedWord(guess); break;
    }

    if (verdict != Verdict::Refused)
        core.IncreaseAttemptsTime();
    // The moles move after wrong guesses too, if they have three letters or more; a word completed
    // by a booster leaves them where they are.
    if (std::ssize(guess) >= ShortestGuessThatMovesMoles && !isUseBooster && core.IsMoleMode())
        core.Board().GenerateNewMole(false, 0, isMoleHit);
    // Must follow AcceptWord, which opens the word's tiles: the streak grows by what the board
    // shows now compared with the count taken before.
    if (verdict == Verdict::NewWord)
        AddCountedWords();
    // Comes last so that the win check sees the words and the streak this guess has added.
    core.CheckGameWin();
}

// Shared by all four rejections; besides counting the mistake it ends the running streak.
void CoreGuesses::CountMistake()
{
    core.Swipe().GuessText().SetupAnimationWrong();
    ++core.Counters().InCorrectWordCount;
    ResetCorrectStreak(core.Counters().CorrectStreak);
}

void CoreGuesses::RejectEarly(const std::string& guess)
{
    Sound().PlaySfxIncorrectWords();
    CountMistake();
    // Explains the refusal only where the level has no answers of three letters, so with a
    // shortest word of 4 the guess "CAT" brings up the notice.
    if (guess.size() == 3 && core.Board().WordLengthMin() > 3)
        Port<ViewsPort>().ShowTopNotify(NotifContent::No3Letters);
}

void CoreGuesses::RejectNonWord()
{
    CountMistake();
    Sound().PlaySfxIncorrectWords();
    GameE().OnFailWord(NotAWord);
}

void CoreGuesses::RejectRepeatedWord(const std::string& word)
{
    Sound().PlaySfxAlreadyFound();
    CountMistake();
    core.Board().ShowAnimAlreadyFoundWord(word);
}

void CoreGuesses::RejectRepeatedBonusWord(const std::string& word)
{
    // insert reports true only for a word not yet in the set. The first repeat of a bonus word
    // therefore gets just the animation and the sound, and each later one the notice as well.
    const bool isFirstRepeat = numberBonusWordFounded.insert(word).second;
    if (!isFirstRepeat)
        Port<ViewsPort>().ShowTopNotify(NotifContent::BonusWord);
    Port<GameplayScreenPort>().ShowAnimAlreadyFoundBonusWord();
    CountMistake();
    Sound().PlaySfxAlreadyFound();
    GameE().OnFailWord(BonusWordAlreadyFound);
}

bool CoreGuesses::CrossCheckToRevealCharacter(int w_index, int c_index, bool isUseBooster)
{
    const ResultDisplay& board = core.Board();
    const Ref<BoxComponent> tile = board.GetBoxComponent(w_index, c_index);
    if (!tile || !core.level.IsInPlay())
        return false;
    // Recorded before any word is looked at, because the letter is open even when it completes
    // nothing.
    core.RecordLetterShown({w_index, c_index});

    // A word that the player swiped while the booster was on its way is no repeated guess.
    const auto isCompleted = [&](int w) { return board.IsWordIsShow(w) && !core.level.IsFound(core.level.Word(w)); };
    const BoxInfo& cell = tile->BoxInfoData;
    // A tile can complete two crossing words at once. Only the first is sent as a guess; the other
    // is then picked up by AcceptWord, which looks for words that are shown but not yet found.
    if (isCompleted(cell.i))
        UpdateGame(core.level.Word(cell.i), false, isUseBooster, GetCrossWord(cell));
    else if (cell.ic && isCompleted(cell.iw))
        UpdateGame(core.level.Word(cell.iw), false, isUseBooster);
    else
        return false;
    return true;
}

std::optional<std::string> CoreGuesses::GetCrossWord(const BoxInfo& boxInfo) const
{
    if (boxInfo.ic && core.Board().IsWordIsShow(boxInfo.iw))
        return core.level.Word(boxInfo.iw);
    return {};
}

void CoreGuesses::AddCountedWords()
{
    const int unlocked = GetTotalWordUnlocked();
    // The exchange stores the new count while giving back the old one: with 4 words before and 6
    // now, 2 are added and 6 is kept. A second call with no new word in between adds 0.
    AddCorrectWinStreak(core.Counters().CorrectStreak, unlocked - std::exchange(previousWordUnlock, unlocked));
}

void CoreGuesses::SetupObjectsEffectBonusWord() const
{
    const int count = core.Counters().BonusWordFound;
    std::string text;
    // No count leaves the text empty, and from MAX_BONUS_WORD_PER_LEVEL on the number gives way to
    // "MAX".
    if (count > 0)
        text = count < GameSettings::MAX_BONUS_WORD_PER_LEVEL ? std::to_string(count) : "MAX";
    Port<GameplayScreenPort>().SetBonusWordCounter(text);
}

void CoreGuesses::SetupBtnDictionaryStatus() const
{
    Port<GameplayScreenPort>().SetDictionaryButtonActive(!GetRevealedWords().empty());
}

} // namespace quorvel
