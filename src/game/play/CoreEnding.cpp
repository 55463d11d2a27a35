/*
 * Takes a level from its last word to the screen that follows. The phase moves from Playing to
 * Won, Booked and Paid, and each step checks or sets it so that late callbacks and repeated calls
 * do no harm. CheckGameWin starts checkWin, which books the points and may show an ad.
 * SetupGameWinAfterWatchAds then holds the input and starts DelayShowGameFinish, which pays out as
 * a daily or a classic level. Checkpoints are requested along the way, so a game that is closed
 * can pick up from the last one.
 */
#include "game/play/CoreEnding.h"

#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "game/PlayerPrefKey.h"
#include "game/board/ResultDisplay.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/BattlePassPort.h"
#include "game/ports/CloudSavePort.h"
#include "game/ports/GameplayScreenPort.h"
#include "game/ports/LeaderboardPort.h"
#include "game/ports/PiggyBankPort.h"
#include "game/ports/QuestPort.h"
#include "game/ports/SoundPort.h"
#include "game/ports/TeamTournamentPort.h"
#include "game/ports/TournamentPort.h"
#include "game/ports/ViewsPort.h"
#include "game/ports/WordRacePort.h"
#include "game/profile/UserProfile.h"
#include "game/wheel/SwipeInput.h"

namespace quorvel {

// Not a pure question: each call that finds the words all open also plays the winning sound.
bool CoreEnding::isWin()
{
    if (!core.Board().IsAllWordIsShow())
        return false;
    Sound().PlaySfxGameWin();
    return true;
}

// isWin is asked last, so its sound plays only for a level that can really end now. The phase
// changes before the routine starts, which keeps a second call from starting another.
void CoreEnding::CheckGameWin()
{
    // A booster can land after the player has gone home. The level then ends when it is opened again.
    if (core.level.phase != LevelPhase::Playing || !GameCore::IsInAP || !isWin())
        return;
    core.level.phase = LevelPhase::Won;
    Saves::RequestCheckpoint();
    checkWinRoutine = core.StartRoutine(checkWin());
}

// The input is held only while finishRoutine runs, so only then is there a hold to give back.
void CoreEnding::StopEnding()
{
    checkWinRoutine.Stop();
    if (finishRoutine) {
        finishRoutine.Stop();
        HoldInput(false);
    }
}

Routine CoreEnding::checkWin()
{
    GameE().OnGameWin();
    co_await WaitUntil{[] { return !GameCore::IsShowingAdsBreak(); }};
    // This must be worked out before BookWin, which sets isBooked and would make the answer false
    // each time.
    const bool showsAd =
        !core.level.isBooked && GameCore::IsCanShowInterstitialGO() && GameE().ShowInterstitialAds.HasHandlers();
    // The win is kept before anything is shown for it, an ad included: a game closed during the ad keeps the level
    // and its points, and finds the level booked when it starts again, so that no second ad comes for it.
    BookWin();
    if (showsAd) {
        // Stays set while the ad runs and is cleared by SetupGameWinAfterWatchAds.
        core.Profile().IsQuitGameWachAds() = true;
        core.StopAdsBreakTimer(true);
        co_await DelayShowAds();
    } else {
        SetupGameWinAfterWatchAds(false);
    }
}

Routine CoreEnding::DelayShowAds()
{
    co_await WaitSeconds{1};
    GameE().ShowInterstitialAds(WhileAlive(core, [this] { SetupGameWinAfterWatchAds(false); }));
}

void CoreEnding::SetupGameWinAfterWatchAds(bool isResume)
{
    // Only the first call gets past this, as it moves the phase on. A repeated callback from the
    // ad finds Booked and does nothing.
    if (core.level.phase != LevelPhase::Won)
        return;
    core.level.phase = LevelPhase::Booked;
    core.Profile().IsQuitGameWachAds() = false;
    // Keeps StartAdsBreakTimer from starting the break timer while the level ends.
    GameCore::IsInGO = true;
    core.ieAdsBreakTimer.Stop();
    if (core.IsMoleMode())
        core.Board().ActiveMole(false);

    // Does nothing after checkWin, which has booked already. It counts when this method is reached
    // without that routine.
    BookWin();
    HoldInput(true);
    Saves::RequestCheckpoint();
    finishRoutine = core.StartRoutine(DelayShowGameFinish(isResume));
}

void CoreEnding::BookWin()
{
    // The flag is read and set in one step, so the scores below are added once per level however
    // often this is called.
    if (std::exchange(core.level.isBooked, true))
        return;
    BookLevel();
    BookLiveFeatures();
    Saves::RequestCheckpoint();
}

void CoreEnding::BookLevel()
{
    if (core.IsMoleMode())
        Port<WeeklyEventPort>().TrackEventV2ItemAndReset();

    LeaderboardPort& leaderboards = Port<LeaderboardPort>();
    // The monthly resets come before the points are added, so that a reset due now does not take
    // this level's points with it.
    leaderboards.CheckResetLeaderboardMonthly(true);
    leaderboards.CheckResetLeaderboardMonthly(false);
    core.Profile().BrilliancePointMonthly() += core.GetTotalBrilliantScoreInLevel();
    leaderboards.PostScoreToLeaderboard(false, true);
    leaderboards.PostScoreToLeaderboard(false, false);

    if (core.level.IsDaily()) {
        core.levelData.IsResume = false;
    } else {
        QuestPort& quests = Port<QuestPort>();
        if (core.levelData.InCorrectWordCount <= 0)
            quests.CompletedLevelNoMistake();
        if (quests.IsMissionRunning()) {
            quests.CompletedLevels(core.Profile().CurrentLevel());
            quests.CheckMissionStatusGameOverVarA();
        }
    }
    core.CountGamePlayed();
}

void CoreEnding::BookLiveFeatures()
{
    SetupPiggyBank();
    const int score = core.GetTotalTournamentScoreInLevel();
    const bool animate = !core.level.IsDaily();
    Port<TournamentPort>().AddTournamentScore(score, animate);
    // The race counts levels, not points: each booked level adds 1.
    Port<WordRacePort>().AddScore(1, animate);

    BattlePassPort& battlePass = Port<BattlePassPort>();
    // A daily level counts as new, while a classic one does so only at the player's highest level,
    // so replays earn no keys.
    const bool isNewLevel = core.level.IsDaily() || core.PlayingLevel() == core.GetHighestLevel();
    if (isNewLevel && battlePass.IsAvailableForEarnKey() && !core.IsFinishedLastedLv)
        battlePass.CheckAddKeysWhenCompleteLevel(core.Counters().WordFoundCount);
    // This holds from the second game of the day on, as a count of 2 is already above 1.
    if (core.TotalGamePlayedInDay > 1)
        battlePass.SetTotalGameOversInDayGreaterThan2(true);
    Port<TeamTournamentPort>().AddScore(score, animate);
}

void CoreEnding::SetupPiggyBank()
{
    PiggyBankPort& piggyBank = Port<PiggyBankPort>();
    // A replay drops what it collected. Otherwise each word and each bonus word adds one: 10 words
    // and 3 bonus words add 13.
    if (core.IsReplayLevel())
        piggyBank.ClearCoinCollectedInLevel();
    else
        piggyBank.AddCoinSaving(static_cast<int>(core.FoundBonusWords().size()) + core.level.WordCount());
}

// The swipe display is reset before its object is switched off. Both calls must come in pairs, or
// the wheel stays inactive.
void CoreEnding::HoldInput(bool isHeld)
{
    if (isHeld) {
        endingHold = InputHold(core, "level end");
        core.Swipe().ResetDisplayInstantly();
    } else {
        endingHold.Release();
    }
    core.Swipe().Object().SetActive(!isHeld);
}

Routine CoreEnding::DelayShowGameFinish(bool isResume)
{
    // A resumed ending waits a single frame. Otherwise the board stays for a second and then
    // shrinks for half a second, the last wait matching the length of the tween.
    if (isResume) {
        co_await NextFrame{};
    } else {
        co_await WaitSeconds{1};
        core.Board().ShowAnimationFadeOut();
        Tweens::Scale(*core.Field().BoxParent, 0, 0.5f);
        co_await WaitSeconds{0.5f};
    }
    HoldInput(false);

    // The marks that close the level are made in the frame that pays it, so that no save has one without the other.
    core.level.phase = LevelPhase::Paid;
    core.DropSavedLevel();
    Saves::RequestCheckpoint();
    if (core.level.IsDaily())
        FinishDailyChallenge();
    else
        FinishClassicLevel();
}

void CoreEnding::FinishDailyChallenge()
{
    UserProfile& profile = core.Profile();
    // The level's own day is recorded, so a challenge finished after midnight counts for the day
    // it belongs to. Today is marked as done only if the level is today's.
    profile.DailyChallengeCompleted().push_back(core.level.day.Number);
    if (core.IsLevelOfToday()) {
        core.IsDoneDailyChallengeToday = true;
        Preferences::SetInt(PlayerPrefKey::IsCompletedDCToday, 1);
    }
    profile.SetBrilliancePoint(profile.BrilliancePoint() + core.GetTotalBrilliantScoreInLevel());
    Port<GameplayScreenPort>().SetupDailyChallengeWin();
    Port<GameplayScreenPort>().BackToHomeActionPhase();
    ++profile.NumberDailyChallengeCompleted();
    Port<CloudSavePort>().SetIsDCDataChanged(true);
    GameE().DCGameOver(LevelStatistic(core.levelData), true);
}

void CoreEnding::FinishClassicLevel()
{
    UserProfile& profile = core.Profile();
    // The number of bonus words is stored before the next line clears them.
    Preferences::SetInt(PlayerPrefKey::SumHiddenWords, static_cast<int>(core.FoundBonusWords().size()));
    core.level.foundBonusWord.clear();
    profile.ResetSaveBonusWords(GameMode::Classic);
    profile.IsQuitInGameOver() = true;
    if (Port<QuestPort>().CurrentMissionType() == MissionType::Var_A_Consecutive)
        Port<GameplayScreenPort>().DisableMissionButtonVarA();

    const int chapter = core.GetCurrentChapter(core.PlayingLevel());
    // Replays of earlier levels get neither the gift box nor the finished chapter.
    const bool isNewest = core.PlayingLevel() >= profile.HighestLevel();
    Port<ViewsPort>().OpenLevelClear({
        .Chapter = std::to_string(chapter),
        .LevelInChapter = core.Levels().GetNumberOfLevelInChapter(chapter),
        .CurrentLevel = core.CurrentLevel().LevelOfChapter,
        .FinishedChapter = isNewest && profile.IsFinished(chapter) && !core.IsFinishedLastedLv,
        .IsShowGiftBox = isNewest,
    });
}

} // namespace quorvel
