#pragma once

#include "game/PlayField.h"
#include "game/hubs/XInt.h"
#include "game/play/CoreAdsBreak.h"
#include "game/play/CoreBees.h"
#include "game/play/CoreBoosters.h"
#include "game/play/CoreDaily.h"
#include "game/play/CoreEnding.h"
#include "game/play/CoreGuesses.h"
#include "game/play/CoreLoading.h"
#include "game/play/CoreSaving.h"
#include "game/play/LevelStatistic.h"
#include "game/play/rules/DayCounters.h"
#include "game/play/rules/RunningLevel.h"
#include "utils/singletons/Singleton.h"

namespace quorvel {

class LevelReader;
class UserProfile;

/// Why the shop offers an ad.
enum class WatchAdType { None, Shop_Out_Of_Coin, Shop_Open, ExtraRewards };

/// The play controller. This class starts the game, keeps the pause state and watches the calendar and the network;
/// each of its bases adds one duty.
class GameCore : public SingletonSingle<GameCore>,
                 public CoreLoading,
                 public CoreSaving,
                 public CoreGuesses,
                 public CoreBoosters,
                 public CoreBees,
                 public CoreEnding,
                 public CoreDaily,
                 public CoreAdsBreak,
                 public DayCounters {
public:
    GameCore(Ref<LevelReader> levels, Ref<UserProfile> profile, PlayField field);

    LevelReader& Levels() const;
    UserProfile& Profile() const;
    const PlayField& Field() const { return field; }
    ResultDisplay& Board() const;
    BoxGenerator& Wheel() const;
    SwipeInput& Swipe() const;

    /// The levels and the profile are loaded.
    bool Inited() const { return inited; }
    GameMode Mode() const { return gameMode; }
    GameState State() const { return state; }

    // The level plays only while nothing pauses it; see PauseGameWhenActive.
    XInt PauseGameCounter;
    void CountPauseGame() { ++PauseGameCounter.Value; }
    void CountResumeGame() { --PauseGameCounter.Value; }
    void PauseGame();
    void ResumeGame();
    /// A second lock keeps what the first one will put back.
    void OnlockInput();
    void OnReleaseInput();

    /// Prepared; empty while none is loaded.
    const WordLevelData& CurrentLevel() const { return level.currentLevel; }
    int PlayingLevel() const { return level.currentLevel.NumericLevel; }
    LevelPhase Phase() const { return level.phase; }
    const LevelStatistic& GetLevelStatistic() const { return levelData; }
    void OnUserWatchedAdsForHint() { levelData.Live().IsWatchAdsForHintUsed = true; }

    int GetHighestLevel() const;
    int GetHighestFinishedLevel() const;
    int GetCurrentChapter() const;
    int GetCurrentChapter(int customLevel) const;
    int GetHighestChapter() const;
    bool IsReplayLevel() const;
    bool IsMoleMode() const;
    /// The level's number in analytics; a daily challenge's is above 100000.
    int GetLevelTracking() const;

    // These lift a part of the board over the tutorial's veil, and put it back.
    void SetupTutorial(const std::string& word);
    void ResetTutorial(const std::string& word);
    void SetupTutorialChallengeWord();
    void ResetTutorialChallengeWord();
    void SetLayerButterFly();
    void ResetLayerButterFly();

    static InternetState GetInternetState();
    InternetState CurrentInternetState() const { return currentInternetState; }
    static void OnClaimedDailyReward();
    static void SetBackKeyHome(bool isActive);
    void CheckIDFAAfterATTFirstOpenGame() const;

    /// Every level has been finished.
    bool IsFinishedLastedLv = false;
    /// A level's tutorial and its LevelStart wait for this to clear.
    bool isMenuAnimationRunning = false;
    /// Until the player first leaves the home screen.
    bool IsSessionJustStarted = false;
    bool IsBackFromActionPhase = false;
    /// Skips the login reward on the next return home.
    bool IsNotShowDCReward = false;
    bool IsShowingDailyReward = false;
    bool IsShowRemoveAdsSale299 = false;
    /// Selects the newer thresholds and gifts.
    bool IsNewUserVersion1_8_0 = true;
    WatchAdsType CurrentWatchAdsType = WatchAdsType::None;
    WatchAdType CurrentWatchAdType = WatchAdType::None;
    // What a purchase is reported with.
    std::string ScreenIAPTracking;
    std::string PurchaseTriggerSources;

private:
    friend CoreBees;
    friend CoreBoosters;
    friend CoreDaily;
    friend CoreEnding;
    friend CoreGuesses;
    friend CoreLoading;
    friend CoreSaving;

    void OnRegistered() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override { LeaveForeground(); }
    void OnDestroyed() override { SaveOnce(); }

    Routine StartUp();
    void LoadFinishedAllLevels();
    void FollowPauseCounter();
    void WatchCalendar();
    void WatchNetwork();
    void OnBackToMainMenu();

    void LeaveForeground();
    void EnterForeground();
    void SaveOnce();
    Routine IESecondCounting();

    /// The statistics of the mode that the running level was loaded in.
    LevelStatistic::Counters Counters() { return levelData.Of(level.mode); }
    /// For both words of a crossing.
    void RecordLetterShown(LetterInfo letter);
    /// False for a daily challenge that midnight has overtaken.
    bool IsLevelOfToday() const { return !level.IsDaily() || level.day == DayDailyChallenge(); }

    Ref<LevelReader> levels;
    Ref<UserProfile> profile;
    PlayField field;

    RunningLevel level;
    LevelStatistic levelData;
    GameMode gameMode = GameMode::Classic;
    GameState state = GameState::Pause;
    InputType lastInput = InputType::None;
    InternetState currentInternetState = InternetState::NONE;
    DateTime today;
    float update1Sec = 0;
    /// Since the app came to the foreground; counted only on the day of its first launch.
    int sec = 0;
    RoutineHandle secondCounting;
    bool inited = false;
    bool alreadySaved = false;
};

} // namespace quorvel
