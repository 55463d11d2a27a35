#pragma once

#include "engine/core/Event.h"
#include "engine/data/OrderedMap.h"
#include "game/hubs/GameTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace quorvel {

class Sprite;
struct LevelStatistic;
namespace CustomUtils {
class CustomStopwatch;
}

using CloudRecords = OrderedMap<std::string, std::shared_ptr<IData>>;

/// The switchboard through which play, economy, live events, screens and analytics hear of one another.
///
///     GameE().OnGameWin.Add(*this, &Confetti::Throw);
///     GameE().OnGameWin();
struct GameEvents {
    using Text = const std::string&;

    GameEvents();
    ~GameEvents();

    /// Set once analytics has made all its subscriptions; what is tracked before that must be held back.
    bool InitedTracking = false;

    // Playing a level
    Event<int /*level*/> GameStart;
    Event<Text /*levelId*/, int /*level*/, bool /*isResume*/, GameMode> LevelStart;
    Event<Text /*word*/, bool /*isBonusWord*/> OnCorrectWord;
    /// The reason is 1 for a bonus word that was already found, 2 for what is no word.
    Event<int /*reason*/> OnFailWord;
    Event<> UseHint;
    Event<> OnGameWin;
    Event<const LevelStatistic&> GameOver;
    Event<const LevelStatistic&, bool /*isResume*/, bool /*isNewLevel*/> LevelEnd;
    Event<bool /*isPaused*/, int /*seconds*/> OnPauseGame;
    Event<> OnLockInput;
    Event<> OnReleaseInput;
    /// "BONUS_WORD" or "DICTIONARY_WORD".
    Event<Text /*wordType*/> OnViewDictionaryFrom;
    Event<int /*levelSetId*/, Text /*from*/, Text /*to*/, int /*timesChanged*/> OnABTLevelSetVariantChange;

    // The daily challenge
    Event<int /*level*/> DCGameStart;
    Event<const LevelStatistic&, bool /*completed*/> DCGameOver;
    Event<int /*numberOfStars*/> OnDailyChallengeWin;
    Event<> OnDailyChallengeDataChanged;
    Event<bool /*goingToPlay*/> OnDailyChallengeBack;
    Event<> OnDaillyChallengeGalleryOpen;
    Event<> OnDaillyChallengeGalleryClosed;

    // Coins and boosters
    Event<Text /*from*/, Text /*name*/, int /*value*/, int /*level*/, int /*chapter*/> VirtualCurrencyEarn;
    Event<Text /*name*/, int /*value*/, Text /*to*/, int /*level*/> VirtualCurrencySpend;
    Event<int /*number*/> EarnCoin;
    Event<ItemType, int /*number*/> ConsumeItem;
    Event<> OnChangeBoosterAmount;
    Event<> BeeNumberChanged;
    Event<> OnBtnAddBeeClick;
    Event<int /*inactiveDays*/> OnGetComebackGift;

    // The app and its screens
    Event<> AndroidQuitGame;
    Event<> OnNewDate;
    Event<InternetState> OnInternetStateChanged;
    Event<bool /*showAds*/> OnRefreshLayout;
    Event<> StartTranslateSceneStart;
    Event<> GoToActionPhase;
    Event<> OnUserGotoActionPhases;
    Event<> OnUserBackToMainMenu;
    Event<> OnBackToHomeAnimEnded;
    Event<> SetupHomeBG;
    Event<> SetupGameplayBG;
    Event<> OnGameOverOpen;
    Event<> OnButtonNextAnimEnded;
    Event<> OnGameOverClosed;
    Event<> OnEventButtonUpdated;
    Event<> ShareEndChapter;
    Event<> OnShowSurveyBtn;

    // Tutorials
    Event<> TutorialStart;
    Event<> TutorialComplete;
    Event<int /*stepNumber*/, Text /*stepName*/> TutorialStep;
    Event<int /*stepNumber*/, Text /*stepName*/> TutorialDailyStep;
    Event<int /*level*/, Text /*stepName*/> TutorialDynamicStep;

    // Analytics
    Event<Text /*screenId*/> ScreenView;
    Event<Text /*buttonId*/> ButtonTap;
    Event<int /*numberOfStars*/> GameRating;
    Event<int /*group*/, Text /*variant*/, Text /*action*/> PermissionTrackingiOS14;
    Event<Text /*processName*/, const CustomUtils::CustomStopwatch&> TrackingTimeElapsed;
    Event<Text /*productId*/, float /*price*/, float /*spentIn30Days*/> SpendingContext;

    // Login and cloud save
    Event<> OnLoginDone;
    Event<> BackendUpdateDataCloud;
    Event<> BackendSyncDataCloudDone;
    Event<const CloudRecords&> BackendCompareDataCloud;
    Event<> OnCloudDataChecked;
    Event<LoginType> TrackingSaveprogressSuccess;
    Event<> TrackingSaveprogressMulti;

    // Ads
    Event<Action /*afterAd*/> ShowInterstitialAds;
    Event<bool /*removed*/> OnRemoveAds;
    Event<> ShowAdsBreak;
    Event<Text /*adPlacement*/> ShowRewardedVideoAds;
    Event<> OnRewardedAdsOpen;
    Event<> OnRewardedAdsClosed;

    // The shop, offers and the piggy bank
    Event<> OnShopOpened;
    Event<> OnShopClosed;
    Event<std::int64_t /*secondsLeft*/> OnHasSaleInShop;
    Event<> CheckHasSaleInShop;
    Event<bool /*play*/> PlaySaleTagAnim;
    Event<> OnBuyHolidayOffer;
    Event<> PiggyBankLoaded;
    Event<> OnPiggyBankDataChanged;
    Event<Text /*piggyType*/, int /*piggyId*/> TrackingPiggyBankCollect;

    // Daily quests and the login reward
    Event<int /*questId*/, int /*setId*/> StartQuest;
    Event<int /*questId*/, int /*setId*/> EndQuest;
    Event<int /*questId*/, int /*setId*/, Text /*date*/> EndQuestNoClaim;
    Event<float /*fraction*/> UpdateMissionProgressBar;
    Event<> MissionUpdateStats;
    Event<> ChangeStatusMissionItem;
    Event<> InitMissionDone;
    Event<> ResetMission;
    Event<Text /*rewardId*/> COLLECT_30DAY_REWARD;
    Event<Text /*rewardId*/, int /*streakCount*/> COLLECT_DAILY_REWARD;

    // Notifications
    Event<int /*result*/> PushNotificationResult;
    Event<int /*level*/> Tracking_SOFT_PN_SHOW;
    Event<int /*level*/> Tracking_SOFT_PN_ALLOW;
    Event<int /*level*/, int /*allowed*/, int /*changeCount*/> Tracking_PN_PERMISSION;
    Event<Text /*notificationId*/, int /*deliveryTime*/> Tracking_PN_SENT;
    Event<Text /*notificationId*/, int /*deliveryTime*/> Tracking_PN_DELIVERED;
    Event<Text /*notificationId*/, int /*deliveryTime*/, int /*openTime*/> Tracking_PN_OPEN;

    // Decoration and leaderboards
    Event<DecorTutorialStep> TutorialDecorationStep;
    Event<int /*productId*/, DecorGroup, int /*price*/> BuyDecoration;
    Event<> DecorationInitDone;
    Event<Text /*eventId*/, int /*fromSalePopup*/> TrackingStartDecorEvent;
    Event<const Sprite&> OnChangedBackground;
    Event<bool /*hide*/> OnChangedBackgroundGreen;
    Event<const Sprite&> OnChangedTile;
    Event<const Sprite&> OnChangedAvatar;
    Event<> OnLeaderboardTutorial;

    // The weekly event
    Event<Text /*eventName*/> WeeklyEventStart;
    Event<Text /*eventProgress*/> WeeklyEventProgress;
    Event<Text /*eventName*/> WeeklyEventComplete;
    Event<Text /*eventName*/> WeeklyEventReset;
    Event<Text /*eventName*/, int /*numberOfTokens*/> WeeklyEventV2Complete;
    Event<Text /*eventName*/, int /*numberOfTokens*/> WeeklyEventV2Reset;
    Event<Text /*eventName*/, int /*level*/, int /*tokensCollected*/> WeeklyEventV2Item;
    Event<> OnChangeBlockMilestone;

    // The tournament
    Event<> TournamentLoaded;
    Event<> OnTournamentStateChanged;
    Event<> OnTournamentDataChanged;
    Event<> OnTournamentTutorialTriggeredFirstTime;
    Event<> TrackingTournamentStart;
    Event<int /*score*/, int /*rank*/> TrackingTournamentComplete;
    Event<int /*numberOfOpenings*/, Text /*id*/> TrackingOpenTournamentScreen;
    Event<int /*score*/, Text /*id*/> TrackingProgressTournament;
    Event<int /*rank*/, Text /*id*/> TrackingEndTournamentRank;

    // The word race
    Event<> OnWordRaceLoaded;
    Event<> OnWordRaceStateChanged;
    Event<> OnWordRaceDataChanged;
    Event<SocialEventType> OnTriggerNewSocialEvent;
    Event<Text /*eventName*/> SocialEventStart;
    Event<Text /*eventProgress*/> SocialEventProgress;
    Event<Text /*eventName*/, int /*rank*/, int /*levelCount*/> SocialEventComplete;
    Event<Text /*eventName*/, int /*rank*/> SocialEventReward;

    // Teams
    Event<> OnTeamJoin;
    Event<> OnTeamCreate;
    /// "give_help", "collect_hint" or "send_message".
    Event<Text /*activity*/> OnTeamActivities;
    Event<int /*level*/, Text /*stepName*/> OnTeamTutorial;
    Event<> OnTeamUIClosed;

    // The team tournament
    Event<> OnTeamTournamentStateChanged;
    Event<> OnTeamTournamentDataChanged;
    Event<int /*step*/> OnTeamTournamentTutorialStepDone;
    Event<> OnClickTeamTournamentTooltip;
    Event<> TrackingTeamTournamentStart;
    Event<Text /*teamId*/, int /*collectedItems*/, int /*teamCollectedItems*/, int /*memberRank*/, int /*teamRank*/>
        TrackingTeamTournamentComplete;
    Event<int /*numberOfOpenings*/, Text /*id*/> TrackingOpenTeamTournamentScreen;
    Event<Text /*teamId*/, int /*score*/, Text /*id*/> TrackingProgressTeamTournamentTeams;
    Event<int /*score*/, Text /*id*/> TrackingProgressTeamTournamentMembers;
    Event<Text /*teamId*/, int /*teamRank*/, int /*memberRank*/, Text /*id*/> TrackingEndTeamTournamentRank;

    // The battle pass
    Event<> OnBattlePassOpened;
    Event<> OnBattlePassClosed;
    Event<Text /*passId*/, Text /*stageId*/, bool /*premium*/, int /*daysSinceFirstCollection*/> TrackingCollectPass;
};

/// The run's one hub.
GameEvents& GameE();

} // namespace quorvel
