/*
 * Opens words and letters on the board and starts what goes with it: prizes, flying letters,
 * sounds, praise and quest counts. A swiped word takes the long path through RevealSwipedWord,
 * while other reveals open their tiles directly. Prizes are collected before a tile is shown,
 * since being shown is what marks it as paid. Timed parts run as routines on the board.
 */
#include "game/board/BoardReveal.h"

#include "game/board/ResultDisplay.h"
#include "game/board/effects/FlyingLetters.h"
#include "game/board/effects/HintEffect.h"
#include "game/board/praise/InGameTextPopup.h"
#include "game/play/GameCore.h"
#include "game/ports/CoinCounterPort.h"
#include "game/ports/QuestPort.h"
#include "game/ports/SoundPort.h"
#include "game/ports/TutorialPort.h"
#include "game/profile/UserProfile.h"
#include "utils/tracking/GameSettingsTracking.h"

namespace quorvel {
namespace {

constexpr float CoinSeconds = 0.5f;
constexpr int WordsPerPraise = 4;
constexpr int ShortestPraisedWord = 6;

void PayCoin()
{
    UserProfile::Instance()->AddCoin(1, GameSettingsTracking::ActionPhase, "", GameCore::Instance()->GetLevelTracking(),
                                     -1, true);
}

} // namespace

float FlyingLetterStartX(int index, int length)
{
    constexpr float Spacing = 0.55f;
    const int evenLength = length % 2 == 0 ? 1 : 0;
    // An even length counts as one more, so words of 4 and of 5 letters both begin at 0.55 * -2.5
    // = -1.375.
    return Spacing * (float(index) - float(length + evenLength) / 2);
}

void CollectPrizes(BoxComponent& tile, float coinSeconds)
{
    // Keeps a crossing letter from paying again when its second word is found.
    if (tile.CharacterIsShown())
        return;
    if (tile.IsStarred())
        Port<CoinCounterPort>().CoinEffectFly(tile.Object().Position(), 1, PayCoin, coinSeconds);
    if (tile.HasBlock()) {
        Port<WeeklyEventPort>().AddBlockProgress(1);
        Port<WeeklyEventPort>().StartBlockEffect(tile.Object());
    }
}

void BoardReveal::RevealWord(const std::string& word, bool hasAnimation, int /*star*/, bool /*isLongest*/,
                             bool isRevealWordUseBooster)
{
    const int w = board.FindWordIndex(word);
    if (w < 0)
        return;
    if (hasAnimation)
        RevealSwipedWord(w);
    else
        std::ranges::for_each(board.TilesOf(w), &BoxComponent::Open);
    // A word opened by a booster counts for the quest too, but one opened with neither flag does
    // not.
    if (hasAnimation || isRevealWordUseBooster)
        CountRowOrColumn(w);
}

void BoardReveal::RevealWord(int index, bool /*hasAnimation*/)
{
    std::ranges::for_each(board.TilesOf(index), &BoxComponent::Open);
    board.SetupStandAloneWord();
}

void BoardReveal::RevealSwipedWord(int w)
{
    for (const auto& tile : board.TilesOf(w)) {
        tile->SetActiveBoxCollider(true);
        CollectPrizes(*tile, CoinSeconds);
        tile->ShowCharacter(false);
    }
    // Counted before the praise check, which has to include this word. Words opened in other ways
    // do not add to the count.
    ++numberWordFound;
    board.StartRoutine(ShowAnimCorrectWord(w));
    CheckShowHurrahWord(w);
    // Runs after the tiles of this word have been handled, because it asks the board which words
    // are still unfinished.
    CheckSetupLastWordAnim();
}

void BoardReveal::CountRowOrColumn(int w) const
{
    QuestPort& quests = Port<QuestPort>();
    if (!quests.IsQuestAnswerRowOrCol())
        return;
    if (board.IsHorizontalWord(w))
        quests.FoundWordsInRows();
    else
        quests.FoundWordsInCol();
}

Routine BoardReveal::ShowAnimCorrectWord(int w)
{
    const auto length = static_cast<int>(board.TilesOf(w).size());
    for (int c = 0; c < length; ++c) {
        // For 5 letters the last one sets off after about 0.25 seconds, and the first placing
        // sound follows at about 0.37.
        co_await WaitSeconds{0.05f};
        board.Parts().flyingLetters->Send(*board.GetBoxComponent(w, c), FlyingLetterStartX(c, length));
    }
    co_await WaitSeconds{0.05f};
    for (int c = 0; c < length; ++c) {
        co_await WaitSeconds{0.07f};
        Sound().PlaySfxPlaceLetter(c);
    }
}

void BoardReveal::RevealCharacter(int w, int c, bool hasAnimation, BoosterType boosterType)
{
    const auto tile = board.GetBoxComponent(w, c);
    if (!tile)
        return;
    if (boosterType == BoosterType::HINT)
        board.Parts().EffectBoosterHint->PlayOn(*tile);
    // Has to precede Open, or the tile would count as already paid.
    if (hasAnimation)
        CollectPrizes(*tile, CoinSeconds);
    tile->Open();
    // After Open, so that a butterfly on this tile moves on to a letter that is still hidden.
    if (boosterType == BoosterType::HINT)
        board.CheckBoxHasButterFly(w, c);
}

void BoardReveal::RevealCharacter(const std::string& word, int c, bool hasAnimation)
{
    RevealCharacter(board.FindWordIndex(word), c, hasAnimation);
}

bool BoardReveal::IsAllWordIsShow()
{
    if (!board.IsAllWordIsShow2())
        return false;
    // This is more than a query: each call that finds the board complete shows the praise again
    // and restarts the word count.
    board.Parts().praise->ShowText();
    numberWordFound = 0;
    return true;
}

void BoardReveal::CheckShowHurrahWord(int w)
{
    // Every fourth counted word is praised and restarts the count. Between those, a word of 6 or
    // more letters or a stand-alone word is praised without touching the count, so a long third
    // word and the fourth word are both praised.
    if (numberWordFound >= WordsPerPraise)
        numberWordFound = 0;
    else if (std::ssize(board.TilesOf(w)) < ShortestPraisedWord && !board.IsStandAloneWord(w))
        return;
    board.Parts().praise->ShowText();
    Sound().PlaySfxHurrahMoment();
}

void BoardReveal::CheckSetupLastWordAnim()
{
    // The two tutorial steps named here get no nudge.
    const TutorialStep step = Port<TutorialPort>().CurrentTutorialStep();
    if (step == TutorialStep::STEP1_CAT || step == TutorialStep::STEP1_ACT)
        return;
    const std::vector<int> left = board.UnfinishedWords();
    // Testing the handle keeps a later call from starting a second nudge on top of the first.
    if (left.size() == 1 && !nudge)
        nudge = board.StartRoutine(ShowBoxLastWordAnim(left.front()));
}

Routine BoardReveal::ShowBoxLastWordAnim(int w)
{
    co_await WaitSeconds{3};
    // The player may have found the word during the wait.
    if (board.IsWordIsShow(w))
        co_return;
    for (const auto& tile : board.TilesOf(w)) {
        tile->AnimationLastWord();
        co_await WaitSeconds{0.1f};
    }
}

void BoardReveal::ShowAnimAlreadyFoundWord(const std::string& word)
{
    for (const auto& tile : board.TilesOf(board.FindWordIndex(word)))
        Tweens::PunchPosition(tile->Object(), {0.3f, 0}, 0.3f, 30, 0).SetId(*tile);
}

Routine BoardReveal::PlaySoundAddCoin(int total, float wait)
{
    return RepeatSound(&SoundPort::PlaySfxAddCoin, total, wait);
}

Routine RepeatSound(void (SoundPort::*effect)(), int total, float wait)
{
    // The pause comes before each sound too: with a wait of 0.4 and a total of 3, they play at
    // about 0.46, 0.52 and 0.58 seconds.
    co_await WaitSeconds{wait};
    for (int played = 0; played < total; ++played) {
        co_await WaitSeconds{0.06f};
        (Sound().*effect)();
    }
}

} // namespace quorvel
