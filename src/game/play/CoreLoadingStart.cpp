/*
 * Puts a loaded level into play, moves on to the next one and leaves for the home screen.
 * StartOrResumeLevel plays the entrance, then either loads the saved statistics or starts fresh
 * ones, and last queues the announcement. What must not overlap the entrance waits for
 * isMenuAnimationRunning, which loading sets and the end of the entrance clears. NextLevel does
 * both halves at once, loading and starting, after it has settled which level comes next.
 */
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/GameSettings.h"
#include "game/PlayerPrefKey.h"
#include "game/board/ResultDisplay.h"
#include "game/hubs/GameEvents.h"
#include "game/play/CoreLoading.h"
#include "game/play/GameCore.h"
#include "game/play/rules/RatingOffer.h"
#include "game/ports/DecorationPort.h"
#include "game/ports/GameplayScreenPort.h"
#include "game/ports/SoundPort.h"
#include "game/ports/ViewsPort.h"
#include "game/profile/UserProfile.h"
#include "utils/general/Utils.h"

namespace quorvel {

namespace {

// How long the moles wait for the level's entrance, and for the bees after it.
constexpr float EntranceSeconds = 1.5f;
constexpr float BeeSeconds = 4;

} // namespace

void CoreLoading::StartOrResumeLevel()
{
    // Even over an empty board, so that the player has a screen to go home from.
    PlayEntrance();
    RunningLevel& level = core.level;
    // Only a level that is loaded and not yet started goes on, so a second call replays the
    // entrance but does not start the level again.
    if (level.phase != LevelPhase::Loaded)
        return;
    level.phase = LevelPhase::Playing;

    LevelStatistic& statistics = core.levelData;
    if (statistics.IsResume) {
        statistics.Load();
        if (core.IsMoleMode())
            core.Board().LoadMoleSave(EntranceSeconds);
    } else {
        StartFreshLevel();
    }

    GameCore::IsInAP = true;
    GameCore::IsInGO = false;
    core.StartAdsBreakTimer(statistics.IsResume);

    // Follows the load or the fresh start, so that the list of found words decides the count. A
    // replayed classic level below the highest keeps the count it has.
    if (level.IsDaily() || core.PlayingLevel() >= core.GetHighestLevel())
        core.Counters().BonusWordFound = static_cast<int>(level.foundBonusWord.size());
    // The daily challenge leaves the flag as the last classic level set it.
    if (!level.IsDaily())
        IsFreshGame = statistics.ClassicWordFoundCount + statistics.BonusWordFound <= 0;
    announcement = core.StartRoutine(AnnounceAfterEntrance());
}

void CoreLoading::PlayEntrance()
{
    core.SetupBtnDictionaryStatus();
    if (core.gameMode == GameMode::DailyChallenge)
        Sound().PlaySongActionPhaseDailyChallenge();
    else
        Sound().PlaySongActionPhase();
    Sound().PlaySfxGameStart();
    // The end of this animation is what releases the waiting tutorial and announcement.
    Port<GameplayScreenPort>().PlayGoToGamePlay(WhileAlive(core, [this] { core.isMenuAnimationRunning = false; }));

    SceneObject& wheel = *core.Field().BoxParent;
    // Ends tweens still running on the wheel, such as the shrinking of AnimBackToHome, which would
    // fight over the same scale. The wheel then swells to 1.2 and settles at 1 within half a
    // second.
    Tweens::Kill(wheel);
    Tweens::NewSequence(wheel).Append(Tweens::Scale(wheel, 1.2f, 0.35f)).Append(Tweens::Scale(wheel, 1, 0.15f));
}

void CoreLoading::StartFreshLevel()
{
    const bool isDaily = core.level.IsDaily();
    core.levelData.StartFresh(Utils::ConvertToTimestamp(Time::UtcNow()));
    if (isDaily)
        GameE().DCGameStart(core.GetLevelTracking());
    else
        GameE().GameStart(core.levelData.Level);

    if (core.IsMoleMode()) {
        IsDelayGenerateMole = true;
        // The first mole waits 1.5 seconds, or 5.5 when bees are in use, so that it does not
        // appear while they are flying.
        core.Board().GenerateNewMole(true, EntranceSeconds + (core.IsUseBee() ? BeeSeconds : 0), false);
    }
    core.levelData.Save();
    if (!isDaily && IsShowRatingPopup(core.GetHighestLevel(), Time::Today()))
        SetupRatingPopup();
}

Routine CoreLoading::AnnounceAfterEntrance()
{
    co_await WaitUntil{[this] { return !core.isMenuAnimationRunning; }};
    const LevelStatistic& statistics = core.levelData;
    // Sent after the wait and before the win check, so a level that was saved complete still
    // reports its start before its end.
    GameE().LevelStart(statistics.LevelID, statistics.Level, statistics.IsResume, core.level.mode);
    // A level that was saved complete ends now, also when no pause has ended to prompt it.
    core.CheckGameWin();
}

void CoreLoading::NextLevel(bool isNextLevelFromQuitGame)
{
    UserProfile& profile = core.Profile();
    profile.IsQuitInGameOver() = false;
    profile.IsQuitGameWachAds() = false;
    const auto playCurrentLevel = [&] {
        loadLevelData(core.Levels().GetLevel(profile.CurrentLevel()));
        StartOrResumeLevel();
    };

    // With a maximum of 500 this holds from level 499 on. The first time, the popup opens and no
    // level is loaded; after that, the current level is played again with its revealed words and
    // letters reset.
    if (profile.CurrentLevel() >= core.Levels().GetMaxLevel() - 1) {
        if (!core.IsFinishedLastedLv)
            return SetCompleteAllLevels();
        UserProfile::ResetRevealedWordsAndCharacters(false);
        return playCurrentLevel();
    }

    // Only finishing the current level moves the player on: after playing level 12 while at 20,
    // level 20 follows. Coming from a quit game, the current level stays as well.
    if (!isNextLevelFromQuitGame && profile.CurrentLevel() == core.PlayingLevel())
        profile.SetCurrentLevel(profile.CurrentLevel() + 1);
    Port<DecorationPort>().ChangeLevel(profile.HighestLevel());
    if (profile.CurrentLevel() == GameSettings::LEVEL_SHOW_BANNERADS)
        GameE().OnRefreshLayout(true);
    playCurrentLevel();
    core.SetupObjectsEffectBonusWord();
    // The load may have failed, leaving nothing in play, and a resumed level does not get its bees
    // a second time.
    if (core.level.IsInPlay() && !core.levelData.IsResume)
        core.SetupBeesBooster();
}

void CoreLoading::SetCompleteAllLevels()
{
    // The exchange lets the flag, the stored mark and the popup through only once.
    if (std::exchange(core.IsFinishedLastedLv, true))
        return;
    Preferences::SetInt(PlayerPrefKey::CompletedAllLevels, 1);
    Port<ViewsPort>().OpenPopupMesEndGame();
}

void CoreLoading::AnimBackToHome()
{
    // Left during its entrance, the level must not start its tutorial over the home screen.
    tutorialWait.Stop();
    announcement.Stop();
    Port<GameplayScreenPort>().PlayBackToHome();
    // The entrance may still be scaling the wheel, so its tweens are ended before the shrinking to
    // 0.3 begins.
    Tweens::Kill(*core.Field().BoxParent);
    Tweens::Scale(*core.Field().BoxParent, 0.3f, 0.5f);
    if (core.IsMoleMode())
        core.Board().ActiveMole(false);
}

} // namespace quorvel
