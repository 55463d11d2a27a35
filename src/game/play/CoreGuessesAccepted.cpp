/*
 * Rewards a guess that was right. A bonus word is stored and saved, then flies to its counter; an
 * answer is opened on the board, marked as found and counted, and may catch a butterfly or hit a
 * mole. Opening an answer can also complete words that cross it, so AcceptWord ends by collecting
 * those and crediting them too. Quests, tokens and logs are fed from the same steps, and some of
 * the effects arrive later through callbacks tied to the life of the core or of the level.
 */
#include "game/board/ResultDisplay.h"
#include "game/hubs/GameEvents.h"
#include "game/play/CoreGuesses.h"
#include "game/play/GameCore.h"
#include "game/ports/GameplayScreenPort.h"
#include "game/ports/QuestPort.h"
#include "game/ports/SoundPort.h"
#include "game/ports/TeamTournamentPort.h"
#include "game/ports/TournamentPort.h"
#include "game/ports/TutorialPort.h"
#include "game/profile/UserProfile.h"
#include "game/wheel/SwipeInput.h"
#include "utils/logging/LogStrings.h"

namespace quorvel {

namespace {

// How a word came to be found: Crossed is an answer that was completed by the letters of others
// and never guessed itself.
enum class Finding { BonusWord, Guessed, Crossed };

/// The daily challenge counts only for the overlapping quests, and there only a guessed answer can use all letters.
void TellQuests(const RunningLevel& level, const std::string& word, Finding finding)
{
    QuestPort& quests = Port<QuestPort>();
    if (level.IsDaily()) {
        if (quests.CurrentMissionType() != MissionType::Var_B_Overlapping)
            return;
        // In the daily challenge a bonus word counts as a puzzle word just as a guessed answer
        // does; only crossed words are left out.
        if (finding != Finding::Crossed)
            quests.FoundDailyPuzzleWord();
    }
    quests.FoundWords(word, finding == Finding::BonusWord ? WordType::BonusWord : WordType::Answers);
    if (level.IsLongest(word) && (!level.IsDaily() || finding == Finding::Guessed))
        quests.WordContainsAllLeters();
}

void LogCore(const std::string& line)
{
    Log::Info(LogStrings::Core(line));
}

void AdvanceFirstTutorial()
{
    TutorialPort& tutorial = Port<TutorialPort>();
    // The second test is skipped once the first holds, so the word that ends the first step cannot
    // also end the step it has just opened.
    if (tutorial.CurrentTutorialStep() == TutorialStep::STEP1_CAT)
        tutorial.SetupTutorialStep1_ACT();
    else if (tutorial.CurrentTutorialStep() == TutorialStep::STEP1_ACT)
        tutorial.ResetTutorialStep1();
}

} // namespace

void CoreGuesses::AcceptBonusWord(const std::string& word)
{
    Port<TutorialPort>().SetupTutorialStep3_BonusWord();
    Sound().PlaySfxFoundBonusWord();
    // The word must be in the list before SaveFoundBonusWords runs, or the save would lack it.
    core.level.foundBonusWord.push_back(word);
    const int count = ++core.Counters().BonusWordFound;
    core.SaveFoundBonusWords();

    // The count is already raised, but the screen shows it only when the flying word arrives. By
    // then the core may be gone, hence WhileAlive.
    const Action onArrival = WhileAlive(core, [this] { SetupObjectsEffectBonusWord(); });
    core.Swipe().GuessText().SetupAnimationCorrect(
        [word, onArrival] { Port<GameplayScreenPort>().PlayBonusWord(word, onArrival); });

    TellQuests(core.level, word, Finding::BonusWord);
    if (core.level.IsDaily())
        LogCore(fmt::format("DCWord: {}, levelData.DCBonusWordFound: {}", word, count));
    core.Profile().LogFoundBonusWord(core.PlayingLevel(), word);
    GameE().OnCorrectWord(word, true);
}

bool CoreGuesses::AcceptWord(const std::string& word, bool isShowAnimTextFlyToBox, bool isUseBooster)
{
    RunningLevel& level = core.level;
    // Takes the count before the tiles open. If 3 words show and the guess completes itself and
    // one crossing word, AddCountedWords later finds 5 and adds 2. A booster has already opened
    // its letters by now, so a count taken here would include its word and the streak would gain
    // nothing; that count has to be taken before the booster opens them.
    if (!isUseBooster)
        BeginCountingWords();
    core.Swipe().GuessText().SetupAnimationCorrect();
    Sound().PlaySfxCorrectWords();
    core.Board().RevealWord(word, isShowAnimTextFlyToBox, 0, level.IsLongest(word), isUseBooster);
    // Has to precede FindUnrevealedWords below, which would otherwise list this word as a crossed
    // one and have it counted twice.
    level.MarkFound(word);
    SetupBtnDictionaryStatus();

    if (level.IsDaily() && core.Board().IsHasButterflyDailyChallenge())
        CatchButterfly();
    // Looked up only after RevealWord, and not at all for a booster. The result travels back
    // through updateClassic to GenerateNewMole.
    const bool isMoleHit = !isUseBooster && core.IsMoleMode() && core.Board().CheckCollectMoleToken();
    const int count = ++core.Counters().WordFoundCount;
    LogCore(level.IsDaily() ? "Guess, DCWordFound: " + word
                            : fmt::format("Guess: {}, ClassicWordFoundCount: {}", word, count));
    TellQuests(level, word, Finding::Guessed);
    CollectTokens(word);

    GameE().OnCorrectWord(word, false);
    AdvanceFirstTutorial();
    CheckUnrevealedWords(FindUnrevealedWords());
    return isMoleHit;
}

void CoreGuesses::CatchButterfly()
{
    ResultDisplay& board = core.Board();
    // The butterfly is counted as in flight now and as caught only when it lands. The callback is
    // bound to the life of the level, so that a late landing does not change the counts of the
    // next one.
    ++core.level.butterfliesInFlight;
    board.SetButterFlyToTarget(Port<GameplayScreenPort>().GetPositionCurrentStar(),
                               WhileAlive(board.LevelLife(), [this] {
                                   Port<GameplayScreenPort>().UpdateProgressDailyChallenge();
                                   --core.level.butterfliesInFlight;
                                   ++core.levelData.NumberButterFlyInLevel;
                                   Port<QuestPort>().FoundButterflyDailyPuzzle();
                               }));
    if (Port<TutorialPort>().CurrentTutorialStep() == TutorialStep::STEP10_DAILY2)
        Port<TutorialPort>().ResetTutorialDaily2(core.WordRevealsTutorialDaily);
    board.GetNextIndexWordButterFly();
}

// Compares two records: what the board shows complete and what the level has marked as found. A
// word is in the first but not the second when a guess for another word filled its last gap.
std::vector<std::string> CoreGuesses::FindUnrevealedWords() const
{
    std::vector<std::string> words;
    for (int w = 0; w < core.level.WordCount(); ++w) {
        if (!core.level.IsFound(core.level.Word(w)) && core.Board().IsWordIsShow(w))
            words.push_back(core.level.Word(w));
    }
    return words;
}

// Crossed words are marked, counted and given quest and token credit like guessed ones, but raise
// no OnCorrectWord of their own. The streak gets them through AddCountedWords.
void CoreGuesses::CheckUnrevealedWords(const std::vector<std::string>& words)
{
    for (const std::string& word : words) {
        core.level.MarkFound(word);
        const int count = ++core.Counters().WordFoundCount;
        if (!core.level.IsDaily())
            LogCore(fmt::format("crossWord: {}, levelData.ClassicWordFoundCount: {}", word, count));
        TellQuests(core.level, word, Finding::Crossed);
        CollectTokens(word);
    }
}

void CoreGuesses::CollectTokens(const std::string& word)
{
    // A daily challenge already done today and a replayed classic level give no tournament tokens,
    // so playing a level again cannot raise the score.
    if (core.level.IsDaily() ? core.IsDoneDailyChallengeToday : core.IsReplayLevel())
        return;
    if (Port<TournamentPort>().IsValidToAddScore())
        core.Board().CheckCollectTournamentToken({word});
    if (Port<TeamTournamentPort>().IsValidToAddScore())
        core.Board().CheckCollectTeamTournamentToken({word});
}

} // namespace quorvel
