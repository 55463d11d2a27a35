/*
 * Offers a free hint for a rewarded ad through a bubble that slides in during a level. The manager
 * loads its configuration from the cloud or a cached file, decides whether the player is targeted,
 * and then checks every frame whether a bubble is due. A press on the bubble comes back to
 * OnShowAds, and the reward arrives through the service hub, where the hint is credited, saved and
 * then shown. The flag isHintBubbleFlying holds back the next bubble until the current turn ends
 * through ResetBubbleFlying, which also restarts the wait. Nothing is offered until
 * LoadConfigCloud has succeeded.
 */
#include "monetization/ads/WatchAdsForHint.h"

#include "backend/cloud/GameWrapper.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/Tween.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "game/AdsPlacement.h"
#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/hubs/TrackingParameter.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"
#include "theme/Sprites.h"
#include "ui/kit/Kit.h"
#include "ui/rewards/UIPopupRewardAllGame.h"
#include "ui/screens/loading/UILoading.h"
#include "ui/screens/popups/PopupMessage.h"
#include "utils/files/LiveopsUtils.h"
#include "utils/tracking/GameSettingsTracking.h"

namespace quorvel {
namespace {

// Gives a plain pointer that is null while there is no GameCore, so callers test it before use.
// CheckBubble does not, because OnUpdate has tested it just before.
GameCore* Core()
{
    return GameCore::Instance() ? &*GameCore::Instance() : nullptr;
}

const char* TargetName(TargetUserType type)
{
    switch (type) {
    case TargetUserType::All: return "All";
    case TargetUserType::Free: return "Free";
    case TargetUserType::Paid: return "Paid";
    }
    // Reached by a number outside the named values; CheckTargetUser leaves such a target disabled.
    return "Unknown";
}

const char* SpendingName(SpendingType type)
{
    switch (type) {
    case SpendingType::Freeloader: return "Freeloader";
    case SpendingType::Minow: return "Minow";
    case SpendingType::Dolphin: return "Dolphin";
    case SpendingType::Whale: return "Whale";
    case SpendingType::Whale2: return "Whale2";
    }
    return "Unknown";
}

} // namespace

void WatchAdsForHintManager::OnRegistered()
{
    ServiceEvents& hub = ServiceE();
    GameEvents& game = GameE();
    hub.OnRewardVideoRewarded.Add(*this,
                                  [this](const std::string&, const std::string&, double) { OnFinishRewardAds(); });
    // A failed load ends the loading screen; the message still follows when the wait is over.
    hub.OnRewardVideoFailedToLoad.Add(*this, [this] {
        UIWrapper::CloseUILoading(UILoadingType::WA4H);
        ServiceE().OnRewardVideoLoaded.Remove(*this);
    });
    // A purchase can change the spending type, and with it whether the player is targeted. Before
    // the configuration is loaded there is nothing to judge by, and LoadConfigCloud makes the
    // check itself.
    hub.OnPurchaseCompleted.Add(*this, [this] {
        if (isLoadedConfig)
            CheckTargetUser();
    });
    game.LevelStart.Add(*this, [this](const std::string&, int, bool, GameMode levelMode) { OnLevelStart(levelMode); });
    game.OnNewDate.Add(*this, [this] { CheckResetDailyData(); });
    // Leaving for the menu, losing and winning all end the offer for the level in the same way.
    for (Event<>* ending : {&game.OnUserBackToMainMenu, &game.OnGameOverOpen, &game.OnGameWin})
        ending->Add(*this, [this] { Deactivate(); });
    game.OnPauseGame.Add(*this, [this](bool paused, int) { isPauseGame = paused; });
    RegisterConfigLoader(*this, "WatchAdsForHintManager", [this](bool) { LoadConfigCloud(); });
}

void WatchAdsForHintManager::OnDestroyed()
{
    // A duplicate leaves before it can save or touch the hubs.
    if (IsDuplicate())
        return;
    Save();
    ServiceEvents& hub = ServiceE();
    GameEvents& game = GameE();
    hub.OnRewardVideoRewarded.Remove(*this);
    hub.OnRewardVideoFailedToLoad.Remove(*this);
    hub.OnRewardVideoLoaded.Remove(*this);
    hub.OnPurchaseCompleted.Remove(*this);
    game.LevelStart.Remove(*this);
    game.OnNewDate.Remove(*this);
    game.OnUserBackToMainMenu.Remove(*this);
    game.OnGameOverOpen.Remove(*this);
    game.OnGameWin.Remove(*this);
    game.OnPauseGame.Remove(*this);
}

// Takes the configuration from the cloud, or from the cached file if the cloud gives nothing. A
// failure leaves isLoadedConfig false, so a later call tries again; after a success further calls
// return at once. A fetched text that cannot be read is an error and does not fall back to the
// cache.
void WatchAdsForHintManager::LoadConfigCloud()
{
    if (isLoadedConfig)
        return;
    const Ref<GameWrapper> wrapper = GameWrapper::Instance();
    const std::string fetched = wrapper ? wrapper->GetResultTitleDataFromCloud(GetKeyDataConfigCloud()) : "";
    if (!fetched.empty()) {
        Result<WatchAdsForHintDataConfig> read = FromJson<WatchAdsForHintDataConfig>(fetched);
        if (!read) {
            Log::Error("[WA4H] The configuration cannot be read: " + read.Message());
            isLoadConfigError = true;
            return;
        }
        config = *read;
        // The file is rewritten when the version differs: with 3 stored and 4 fetched both are
        // updated, with 4 and 4 the write is skipped. The fetched values are used either way.
        if (config.Version != Preferences::GetInt(VersionKey, -1)) {
            Preferences::SetInt(VersionKey, config.Version);
            LiveopsUtils::SaveDataToFile(fetched, ConfigFile);
        }
    } else {
        const std::optional<std::string> cached = LiveopsUtils::LoadDataFromFile(ConfigFile);
        Result<WatchAdsForHintDataConfig> read =
            cached ? FromJson<WatchAdsForHintDataConfig>(*cached)
                   : Result<WatchAdsForHintDataConfig>(Error{"No cached configuration"});
        if (!read) {
            isLoadConfigError = true;
            return;
        }
        config = *read;
    }
    isLoadConfigError = false;
    if (const std::optional<std::string> saved = LiveopsUtils::LoadDataFromFile(DataFile))
        if (Result<WatchAdsForHintData> read = FromJson<WatchAdsForHintData>(*saved))
            data = *read;
    // The day is checked after the saved count is read, since reading it later would bring back
    // yesterday's count.
    CheckResetDailyData();
    isLoadedConfig = true;
    CheckTargetUser();
}

// Sets IsEnabled from the configuration's switch and the player's spending type. Without a handler
// the player counts as a Freeloader, so a Free target includes them and a Paid target does not.
void WatchAdsForHintManager::CheckTargetUser()
{
    const SpendingType spending = ServiceE().GetCurrentUserSpendingType.HasHandlers()
                                      ? ServiceE().GetCurrentUserSpendingType()
                                      : SpendingType::Freeloader;
    Log::Info(std::string("[WA4H] TargetUser: ") + TargetName(config.TargetUser) +
              ", SpendingType: " + SpendingName(spending));
    bool targeted = false;
    switch (config.TargetUser) {
    case TargetUserType::All: targeted = true; break;
    case TargetUserType::Free: targeted = spending == SpendingType::Freeloader; break;
    case TargetUserType::Paid: targeted = spending != SpendingType::Freeloader; break;
    }
    IsEnabled = config.Enable && targeted;
}

void WatchAdsForHintManager::CheckResetDailyData()
{
    // Written and read in one fixed format, whatever the device's.
    const std::optional<DateTime> last = DateTime::Parse(data.LastActiveDate);
    // A date that cannot be parsed counts as another day, so the count starts again from zero.
    if (last && last->Date() == Time::Today())
        return;
    data.LastActiveDate = Time::Today().ToShortDateString();
    data.WatchAdsCount = 0;
    isDataChanged = true;
}

// Classic levels and daily challenges keep separate marks, so using the offer in one does not
// spend it in the other. Without a GameCore the answer is "used", which withholds the offer.
bool WatchAdsForHintManager::IsUsedInLevel() const
{
    const GameCore* core = Core();
    if (!core)
        return true;
    const LevelStatistic& statistic = core->GetLevelStatistic();
    return mode == GameMode::DailyChallenge ? statistic.DCIsWatchAdsForHintUsed : statistic.IsWatchAdsForHintUsed;
}

void WatchAdsForHintManager::OnLevelStart(GameMode levelMode)
{
    // The mode is set first because IsUsedInLevel reads it to choose the mark.
    mode = levelMode;
    IsWatchAdForHintActivated = false;
    isHintBubbleFlying = false;
    isWatchAdsForHintAvailableForLevel = !IsUsedInLevel();
}

void WatchAdsForHintManager::Deactivate()
{
    // Cleared before the reset, so that ResetBubbleFlying hides the bubble without starting
    // another countdown.
    isWatchAdsForHintAvailableForLevel = false;
    ResetBubbleFlying();
}

void WatchAdsForHintManager::OnUpdate()
{
    const GameCore* core = Core();
    if (!isLoadedConfig || isLoadConfigError || !core ||
        core->GetHighestLevel() < GameSettings::LEVEL_SHOW_INTERSTITIAL)
        return;
    if (isShowLoading) {
        timeCount += Time::Delta();
        if (timeCount > LoadingTimeout) {
            timeCount = 0;
            // Ends the wait before the message opens, so the next frame does not open it again.
            EndLoading();
            UIWrapper::OpenPopupMessage(GameSettings::FAILED_TO_LOAD_ADS);
        }
    }
    CheckBubble();
}

// Runs in two stages. The level's played time must first reach WaitTimeFromStartLevel; then a
// countdown of WaitTimeForNewAnswer runs in real time. With 60 and 30, the countdown starts at 60
// seconds played and the bubble comes about 30 seconds later. A pause, or a bubble still in its
// turn, stops the countdown where it is.
void WatchAdsForHintManager::CheckBubble()
{
    if (isHintBubbleFlying || !IsEnabled || !isWatchAdsForHintAvailableForLevel || isPauseGame)
        return;
    const LevelStatistic& statistic = Core()->GetLevelStatistic();
    const float played = mode == GameMode::DailyChallenge ? statistic.DCTimeSpent : statistic.TimeSpent;
    if (!IsWatchAdForHintActivated) {
        if (played >= static_cast<float>(config.WaitTimeFromStartLevel)) {
            IsWatchAdForHintActivated = true;
            watchAdsForHintCountDown = static_cast<float>(config.WaitTimeForNewAnswer);
            Log::Info("Watch ad for hint activated!");
        }
        return;
    }
    if (watchAdsForHintCountDown <= 0) {
        // The mark is read again here because the offer may have been used since the level
        // started.
        isWatchAdsForHintAvailableForLevel = !IsUsedInLevel();
        // With a maximum of 3, counts of 0 to 2 let the bubble out. At the maximum the countdown
        // stays at or below zero, so a new day's reset lets the bubble out without another wait.
        if (!isWatchAdsForHintAvailableForLevel || data.WatchAdsCount >= config.MaxClaimableHints)
            return;
        SetButtonCountdown();
        if (ServiceE().TrackEvent.HasHandlers())
            ServiceE().TrackEvent("trigger_bubble_ads", {TrackingParameter("level", Core()->GetLevelTracking())});
        Log::Info("Show hint bubble!");
        return;
    }
    watchAdsForHintCountDown -= Time::RealDelta();
}

void WatchAdsForHintManager::SetButtonCountdown()
{
    // Holds CheckBubble back until the turn ends.
    isHintBubbleFlying = true;
    if (bubble)
        bubble->Countdown(WhileAlive(*this, [this] { ResetBubbleFlying(); }));
}

// Ends the bubble's turn. The turn's own timer, Deactivate and the reward can all lead here; the
// first one clears the flag and the later ones return. If the offer still stands, the full wait
// starts again from this moment.
void WatchAdsForHintManager::ResetBubbleFlying()
{
    if (!isHintBubbleFlying)
        return;
    isHintBubbleFlying = false;
    if (IsEnabled && IsWatchAdForHintActivated && isWatchAdsForHintAvailableForLevel) {
        watchAdsForHintCountDown = static_cast<float>(config.WaitTimeForNewAnswer);
        Log::Info("Reset watch ad for hint countdown!");
    }
    if (bubble)
        bubble->Hide();
}

void WatchAdsForHintManager::OnShowAds()
{
    if (bubble)
        bubble->Hide();
    if (!Platform().reachability->IsReachable()) {
        UIWrapper::ShowNoInternetConnectionPopup();
        return;
    }
    // A ready ad is shown at once. Otherwise one is requested and the loading screen covers the
    // wait, which OnAdsLoaded or the timeout in OnUpdate ends; the player then has to press again.
    if (ServiceE().IsRewardedAdsReady.HasHandlers() && ServiceE().IsRewardedAdsReady()) {
        GameE().ShowRewardedVideoAds(AdsPlacement::RewardWatchAdsForHint);
    } else {
        ServiceE().RequestRewardedVideo();
        UIWrapper::OpenUILoading(UILoadingType::WA4H, false, false, 2);
        // Removed first, so repeated presses leave a single handler.
        ServiceE().OnRewardVideoLoaded.Remove(*this);
        ServiceE().OnRewardVideoLoaded.Add(*this, [this](const std::string&) { OnAdsLoaded(); });
        isShowLoading = true;
        timeCount = 0;
    }
    if (GameCore* core = Core())
        core->CurrentWatchAdsType = WatchAdsType::Watch_Ads_For_Hint;
}

void WatchAdsForHintManager::OnAdsLoaded()
{
    // The ad came: the failure message no longer follows.
    EndLoading();
}

void WatchAdsForHintManager::EndLoading()
{
    UIWrapper::CloseUILoading(UILoadingType::WA4H);
    ServiceE().OnRewardVideoLoaded.Remove(*this);
    isShowLoading = false;
    timeCount = 0;
}

void WatchAdsForHintManager::OnFinishRewardAds()
{
    GameCore* core = Core();
    // PopupRewardedAds hears the same reward event; the type set in OnShowAds decides which of the
    // two pays.
    if (!core || core->CurrentWatchAdsType != WatchAdsType::Watch_Ads_For_Hint)
        return;
    if (bubble)
        bubble->Hide();
    core->OnUserWatchedAdsForHint();
    ++data.WatchAdsCount;
    isDataChanged = true;
    Log::Info("Hint bubble ads watched time(s) = " + std::to_string(data.WatchAdsCount));
    // The hint is the player's from here: it is saved now, and shown a second later.
    ++core->Profile().NumberHintFree();
    Save();
    Saves::RequestCheckpoint();
    Tweens::After(*this, 1, [this] {
        // Looked up again rather than captured, since the pointer from a second ago may no longer
        // be valid.
        GameCore* now = Core();
        if (GameE().VirtualCurrencyEarn.HasHandlers() && now)
            GameE().VirtualCurrencyEarn(GameSettingsTracking::WatchAdsForHint, GameSettingsTracking::Hint, 1,
                                        now->GetLevelTracking(), -1);
        UIWrapper::OpenUIPopupRewardsAllGame(RewardFrom::WatchAdsForHint,
                                             {Reward{.Type = RewardType::HINT, .Number = 1}}, "FREE HINT!",
                                             [] { GameE().OnChangeBoosterAmount(); });
        ResetBubbleFlying();
    });
}

void WatchAdsForHintManager::Save()
{
    // The mark is cleared before the write and set again if the write throws, so the next call
    // tries once more. With no change, nothing is written.
    if (!std::exchange(isDataChanged, false))
        return;
    try {
        LiveopsUtils::SaveDataToFile(ToJson(data), DataFile);
    } catch (const std::exception& error) {
        isDataChanged = true;
        Log::Error(std::string("[WA4H] The day's count is not saved: ") + error.what());
    }
}

void WatchAdsForHintManager::OnAppPause(bool paused)
{
    // A paused mobile app can be ended without a quit call, so this may be the last chance to
    // write.
    if (paused)
        Save();
}

void WatchAdsForHintManager::OnAppQuit()
{
    Save();
}

// The bubble ------------------------------------------------------------------------------------------------------

FeatureButton& UIButtonWA4H::Build(SceneObject& object, ButtonHost)
{
    // The component sits on the object itself while its content starts hidden, so Countdown can
    // bring the content out later.
    auto& bubble = object.Add<UIButtonWA4H>();
    object.Add<LinearLayout>(LayoutOptions{});
    (kit::Column(kit::IconButton{.name = "HintBubble",
                                 .icon = theme::Emoji::Hint(),
                                 .caption = "Free",
                                 .style = kit::Rewarding,
                                 .onClick = [&bubble] { bubble.OnHintBubbleClicked(); }},
                 kit::ProgressBar{.into = &bubble.progressSlider, .fraction = 1, .size = {132, 24}}) |
     kit::Into(&bubble.content) | kit::Hidden())
        .Build(object);
    return bubble;
}

void UIButtonWA4H::OnCreated()
{
    // The resting place is recorded before any slide; both slides are measured from it, so
    // repeated turns do not drift.
    basePosX = content->LocalPosition().x;
    if (const Ref<WatchAdsForHintManager> manager = WatchAdsForHintManager::Instance())
        manager->SetButton(*this);
}

// The bubble starts 300 units to the right of its resting place: with a base of 100 it slides from
// 400 to 100 in a second. After a short pause the bar runs from full to empty over 8 seconds, so 6
// seconds left shows 0.75.
void UIButtonWA4H::Countdown(Action done)
{
    constexpr float SlideSeconds = 1;
    constexpr float PauseSeconds = 0.2F;
    // Stops an earlier slide-out along with its delayed deactivation, which would otherwise switch
    // off the new bubble.
    Tweens::Kill(*this);
    Tweens::Kill(turnEnd);
    content->SetActive(true);
    content->SetLocalPosition({basePosX + hideXOffset, content->LocalPosition().y});
    progressSlider->SetFraction(1);
    Tweens::NewSequence(*this)
        .Append(Tweens::MoveLocalX(*content, basePosX, SlideSeconds))
        .AppendInterval(PauseSeconds)
        .Append(Tweens::Value(*this, ShowSeconds, 0, ShowSeconds,
                              [this](float value) { progressSlider->SetFraction(value / ShowSeconds); }));
    // The turn lasts 1 + 0.2 + 8 + 0.2 = 9.4 seconds. Its timer belongs to turnEnd rather than to
    // this object, so the Kill in Hide does not cancel it.
    Tweens::After(turnEnd, SlideSeconds + PauseSeconds + ShowSeconds + PauseSeconds, std::move(done));
}

void UIButtonWA4H::Hide()
{
    Tweens::Kill(*this);
    // Content that is already off needs no slide. During a slide-out it is still on, so another
    // call starts the slide again from where it stands.
    if (!content->IsActiveSelf())
        return;
    Tweens::MoveLocalX(*content, basePosX + hideXOffset, 1).SetId(*this);
    // Waits as long as the slide, so the bubble is out of its place before it is switched off.
    Tweens::After(*this, 1, [this] { content->SetActive(false); });
}

void UIButtonWA4H::OnHintBubbleClicked()
{
    if (const Ref<WatchAdsForHintManager> manager = WatchAdsForHintManager::Instance())
        manager->OnShowAds();
}

} // namespace quorvel
