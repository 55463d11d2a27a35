/*
 * Runs the play controller from registration through start-up and the frame updates to leaving the
 * app. StartUp waits for the levels and the profile, then sets inited, without which OnUpdate does
 * nothing. Each frame turns the pause counter into PauseGame or ResumeGame and looks for a new
 * date; the network is checked about once a second. Leaving the foreground and being destroyed
 * both end in SaveOnce, whose flag is cleared when the app comes back.
 */
#include "game/play/GameCore.h"

#include "engine/core/ScreenSleep.h"
#include "engine/core/Time.h"
#include "engine/input/InputHold.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "game/GameSettings.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/BackendPort.h"
#include "game/ports/BattlePassPort.h"
#include "game/ports/CloudSavePort.h"
#include "game/ports/DailyRewardPort.h"
#include "game/ports/OffersPort.h"
#include "game/profile/UserProfile.h"
#include "game/wheel/SwipeInput.h"
#include "utils/timing/PerformanceUtils.h"

namespace quorvel {

// Bases are built before members, so a base constructor may keep the reference to this object but
// must not read level, profile or field through it.
GameCore::GameCore(Ref<LevelReader> levels, Ref<UserProfile> profile, PlayField field)
    : CoreLoading(*this),
      CoreSaving(*this),
      CoreGuesses(*this),
      CoreBoosters(*this),
      CoreBees(*this),
      CoreEnding(*this),
      CoreDaily(*this),
      CoreAdsBreak(*this),
      levels(std::move(levels)),
      profile(std::move(profile)),
      field(std::move(field))
{}

void GameCore::OnRegistered()
{
    Time::SetTargetFrameRate(60);
    PauseGameCounter.Value = 0;
    GameE().OnLockInput.Add(*this, &GameCore::OnlockInput);
    GameE().OnReleaseInput.Add(*this, &GameCore::OnReleaseInput);
    GameE().OnUserBackToMainMenu.Add(*this, &GameCore::OnBackToMainMenu);
    Saves::AddStep(*this, [this] { SaveRunningLevel(); });
    CheckTotalGamePlayedPerDay(Time::Today());
    // The clock in hand is the stored one until a level starts it, so that leaving the game before any level writes
    // back what the last session kept rather than nothing.
    adsBreak = AdsBreakClock::Load();
    IsSessionJustStarted = true;
}

void GameCore::OnStart()
{
    StartRoutine(StartUp());
}

// The hold is a local of the coroutine, so it lasts across the waits and ends with the routine.
Routine GameCore::StartUp()
{
    // Until the game is ready. The start-up screen holds taps for longer, while it shows.
    const InputHold starting(*this, "start-up");
    co_await levels->Init([this] { return profile->IsNeverPlayed; });
    co_await WaitUntil{[this] { return levels->Inited() && profile->Inited(); }};

    // Date and network state are set before inited lets OnUpdate run. The network state starts as
    // NONE, which GetInternetState does not return, so the first check would otherwise report a
    // change.
    today = Time::Today();
    currentInternetState = GetInternetState();
    CheckDailyChallengeToday();
    inited = true;
    SetBackKeyHome(false);
    SetBackKeyHome(true);
    LoadFinishedAllLevels();

    Port<BattlePassPort>().LoadConfigCache();
    Port<DailyRewardPort>().LoadConfigCache();
    Port<OffersPort>().LoadMonetizationConfigCloud(false);
    Port<BackendPort>().ShouldCallBackLoginDeviceDone();
}

void GameCore::LoadFinishedAllLevels()
{
    // With a GetMaxLevel() of 501 the last level is 500. A highest level of 480 then clears the
    // flag, even one set when there were fewer levels. At 500 the stored flag stays as it is
    // unless the quit check below holds.
    const int lastLevel = levels->GetMaxLevel() - 1;
    if (profile->HighestLevel() < lastLevel) {
        Preferences::SetInt(PlayerPrefKey::CompletedAllLevels, 0);
    } else if (profile->IsQuitInGameOver() && profile->CurrentLevel() >= lastLevel) {
        // The last level was paid, but its Next button never pressed. With no level after it, it would pay again.
        Preferences::SetInt(PlayerPrefKey::CompletedAllLevels, 1);
    }
    IsFinishedLastedLv = Preferences::GetInt(PlayerPrefKey::CompletedAllLevels) > 0;
}

void GameCore::OnUpdate()
{
    if (!inited)
        return;
    FollowPauseCounter();
    WatchCalendar();
    WatchNetwork();
}

// Since this is a count, pauses may overlap: with two pausing objects the level resumes only after
// both have gone. The state starts as Pause, so the first frame with a count of 0 goes through
// ResumeGame.
void GameCore::FollowPauseCounter()
{
    if (PauseGameCounter.Value == 0) {
        if (state == GameState::Pause)
            ResumeGame();
        levelData.Live().TimeSpent += Time::RealDelta();
    } else if (state == GameState::Playing) {
        PauseGame();
    }
}

void GameCore::WatchCalendar()
{
    // The exchange stores the new date as it compares the old one, so each change of date is
    // handled once.
    if (const DateTime now = Time::Today(); std::exchange(today, now) == now)
        return;
    IsDoneDailyChallengeToday = false;
    CheckDailyChallengeToday();
    GameE().OnNewDate();
}

void GameCore::WatchNetwork()
{
    if (!CustomUtils::PerformanceUtils::IsCanUpdate1Second(update1Sec))
        return;
    if (const InternetState now = GetInternetState(); std::exchange(currentInternetState, now) != now)
        GameE().OnInternetStateChanged(now);
}

void GameCore::ResumeGame()
{
    state = GameState::Playing;
    Swipe().SetEnabled(true);
    KeepScreenAwake = true;
    Swipe().ResetDisplayInstantly();
    CheckGameWin();
    GameE().OnPauseGame(false, 0);
}

void GameCore::PauseGame()
{
    state = GameState::Pause;
    Swipe().SetEnabled(false);
    KeepScreenAwake = false;
    // The level is thus already stored when a pause begins, as long as it is under way and owns
    // its save.
    SaveRunningLevel();
    GameE().OnPauseGame(true, 0);
}

void GameCore::OnlockInput()
{
    // Without this return a second lock would put Locked into lastInput, and the release would
    // restore that. Locks are not counted, so one release ends them all.
    if (GameSettings::InputLocked == InputType::Locked)
        return;
    lastInput = GameSettings::InputLocked;
    GameSettings::InputLocked = InputType::Locked;
}

void GameCore::OnReleaseInput()
{
    GameSettings::InputLocked = lastInput;
}

void GameCore::OnBackToMainMenu()
{
    if (!IsNotShowDCReward && IsBackFromActionPhase && profile->HasDaillyReward())
        Port<DailyRewardPort>().CheckForOpenDailyRewardV2();
    // Both flags serve a single return and are cleared whether or not the reward was opened.
    IsNotShowDCReward = false;
    IsBackFromActionPhase = false;
}

void GameCore::OnAppPause(bool paused)
{
    if (paused)
        LeaveForeground();
    else
        EnterForeground();
}

void GameCore::LeaveForeground()
{
    Preferences::SetString(PlayerPrefKey::LastSessionDay, Time::Now().ToString());
    adsBreak.Save();
    secondCounting.Stop();
    GameE().OnPauseGame(true, sec);
    SaveOnce();
}

void GameCore::SaveOnce()
{
    // The exchange stands last so that a call before start-up is done does not use up the one
    // save.
    if (!inited || !profile || std::exchange(alreadySaved, true))
        return;
    SaveRunningLevel();
    SaveFoundBonusWords();
}

void GameCore::EnterForeground()
{
    alreadySaved = false;
    // Without a readable date nothing is counted. After a first launch at 10:00, a return at 09:00
    // the next day still counts seconds and one at 11:00 does not.
    const auto firstLaunch = DateTime::Parse(Preferences::GetString(PlayerPrefKey::DateFirstLaunch));
    if (firstLaunch && Time::Now() - *firstLaunch < TimeSpan::FromHours(24))
        secondCounting = StartRoutine(IESecondCounting());
    GameE().OnPauseGame(false, 0);
}

Routine GameCore::IESecondCounting()
{
    // Has no end of its own; LeaveForeground stops it and then reports the value it reached.
    for (sec = 0;; ++sec)
        co_await WaitRealSeconds{1};
}

} // namespace quorvel
