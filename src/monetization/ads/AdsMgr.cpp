/*
 * Decides when banners, interstitials, rewarded videos, ad breaks and start-up ads may show, and
 * drives them through the hubs returned by GameE and ServiceE. OnStart restores stored values and
 * subscribes; OnUpdate runs down the load timers and cooldowns, where a value of zero or less
 * means idle. Normal, ad-break and soft-launch interstitials share one set of opened, closed and
 * failed handlers, so isAdsBreak and isShowingSoftLaunch must be set before the ad is requested to
 * route its outcome. isTriggeringAds marks a pause caused by an ad, which keeps OnAppPause from
 * counting it as time away.
 */
#include "monetization/ads/AdsMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/GameSettings.h"
#include "game/board/ResultDisplay.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "monetization/ads/PopupAdsBreakLoading.h"
#include "platform/Platform.h"
#include "ui/coins/CoinEffect.h"
#include "ui/screens/gameplay/TopNotify.h"
#include "ui/screens/loading/UILoading.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/screens/startup/UILoadingEntrance.h"
#include "ui/sound/SoundManager.h"
#include "utils/tracking/GameSettingsTracking.h"

#include <fmt/format.h>

#include <cmath>

namespace quorvel {
namespace {

constexpr const char* CooldownKey = "RemoteConfigTimeWaitToShowInterstitial";
// Delay in seconds before a prompt load. It has to be above zero, because OnUpdate takes a timer
// of zero as idle and would never send the request.
constexpr float RetrySoon = 0.05F;

GameCore* Core()
{
    return GameCore::Instance() ? &*GameCore::Instance() : nullptr;
}

// Doubles the delay in seconds with each failure in a row and stops at the sixth: one failure
// gives 2, three give 8, six or more give 64. The counters return to zero when an ad of their kind
// closes.
float BackOff(int failures)
{
    return std::pow(2.0F, static_cast<float>(std::min(6, failures)));
}

bool Ask(const Query<bool>& query)
{
    return query.HasHandlers() && query();
}

std::int64_t RemoteLong(const char* key)
{
    return ServiceE().FBGetRemoteConfigData.HasHandlers() ? ServiceE().FBGetRemoteConfigData(key).LongValue : 0;
}

const char* ArmName(ABTAdsType type)
{
    switch (type) {
    case ABTAdsType::None: return "None";
    case ABTAdsType::Inter_Cold_Start: return "Inter_Cold_Start";
    case ABTAdsType::Inter_Soft_Launch: return "Inter_Soft_Launch";
    case ABTAdsType::Inter_Both_SoftLauch_ColdStart: return "Inter_Both_SoftLauch_ColdStart";
    }
    return "None";
}

} // namespace

// The removal flag must be read before AddListener, which decides from it whether to follow
// interstitial events. The stored settings are those of an earlier fetch and serve until
// HandleFetchedRemoteConfigDone brings new ones.
void AdsMgr::OnStart()
{
    timeWaitBetween2Interstitial =
        static_cast<float>(Preferences::GetInt(CooldownKey, GameSettings::TIME_WAIT_TO_SHOW_INTERSTITIAL));
    isRemoveAds = Preferences::GetInt(RemoveAdsKey) == 1;
    GameSettings::IS_REMOVED_AD = isRemoveAds;
    AddListener();
    loadInterstitialTimer = 10;
    ReadCachedValues();
}

void AdsMgr::OnDestroyed()
{
    RemoveListener();
}

void AdsMgr::AddListener()
{
    GameEvents& game = GameE();
    ServiceEvents& hub = ServiceE();
    game.ShowInterstitialAds.Add(*this, [this](Action callback) { ShowInterstitialAds(std::move(callback)); });
    game.ShowRewardedVideoAds.Add(*this, [this](const std::string& placement) { ShowRewardedVideoAds(placement); });
    game.OnShopOpened.Add(*this, [] { ServiceE().HideBanner(); });
    game.OnShopClosed.Add(*this, [this] { ShowBannerIfAllowed(); });
    game.OnBattlePassOpened.Add(*this, [] { ServiceE().HideBanner(); });
    game.OnBattlePassClosed.Add(*this, [this] { ShowBannerIfAllowed(); });
    // Covers the moment the player starts the banner level afresh. Resumed levels and later
    // sessions are served by RequestBannerIfAllowed, which goes by the highest level once the
    // mediation is up.
    game.LevelStart.Add(*this, [this](const std::string&, int level, bool isResume, GameMode mode) {
        if (mode == GameMode::Classic && !isResume && level == GameSettings::LEVEL_SHOW_BANNERADS && !isRemoveAds)
            ServiceE().RequestBanner();
    });
    game.ShowAdsBreak.Add(*this, [this] { ShowAdsBreak(); });
    // Read once, at start: with ads already removed none of these handlers is attached, while a
    // purchase later in the session leaves them in place, so an ad already under way still gets
    // its close handled.
    if (!isRemoveAds) {
        hub.OnInterstitialOpened.Add(*this, [this](const std::string&) {
            PauseWhenOpenAd();
            OnInterstitialOpened();
        });
        hub.OnInterstitialClosed.Add(*this, [this](const std::string&) {
            OnInterstitialClosed();
            UnpauseWhenClose();
        });
        hub.OnInterstitialFailedToLoad.Add(*this, [this] { OnInterstitialFailedToLoad(); });
        hub.OnInterstitialFailedToDisplay.Add(*this, [this] { OnInterstitialFailedToDisplay(); });
    }
    hub.OnRewardVideoOpened.Add(*this, [this](const std::string&) { PauseWhenOpenAd(); });
    hub.OnRewardVideoFailedToLoad.Add(*this, [this] { OnRewardedVideoFailedToLoad(); });
    hub.OnRewardVideoClosed.Add(*this, [this](const std::string&) {
        OnRewardedVideoClosed();
        UnpauseWhenClose();
    });
    hub.IsOverWaitTimeToShowRewardedAds.Add(*this, [this] { return IsOverTimeWaitToShowRewardedAds(); });
    hub.OnRemoteConfigFetched.Add(*this, [this] { HandleFetchedRemoteConfigDone(); });
    hub.StartPurchaseItem.Add(*this, [this] { StartPurchaseItem(); });
    hub.MediationSDKInited.Add(*this, [this] { HandleMediationInited(); });
    if (hub.GetPackages.HasHandlers())
        packages = hub.GetPackages();
    hub.OnRestoreIAPSucceeded.Add(*this, [this](const std::string& sku) { OnRestorePurchasedSuccess(sku); });
    hub.OnPurchaseSucceeded.Add(*this, [this](const std::string& sku) { OnPurchaseSucceedRemoveAds(sku); });
    hub.OnRemovedAdsOldSku.Add(*this, [this] { HandleRemoveAdsOldSku(); });
}

// Mirrors AddListener and removes the interstitial handlers too, whether or not they were added. A
// handler added there needs its line here, since most of the lambdas capture this component.
void AdsMgr::RemoveListener()
{
    GameEvents& game = GameE();
    ServiceEvents& hub = ServiceE();
    game.ShowInterstitialAds.Remove(*this);
    game.ShowRewardedVideoAds.Remove(*this);
    game.OnShopOpened.Remove(*this);
    game.OnShopClosed.Remove(*this);
    game.OnBattlePassOpened.Remove(*this);
    game.OnBattlePassClosed.Remove(*this);
    game.LevelStart.Remove(*this);
    game.ShowAdsBreak.Remove(*this);
    hub.OnInterstitialOpened.Remove(*this);
    hub.OnInterstitialClosed.Remove(*this);
    hub.OnInterstitialFailedToLoad.Remove(*this);
    hub.OnInterstitialFailedToDisplay.Remove(*this);
    hub.OnRewardVideoOpened.Remove(*this);
    hub.OnRewardVideoFailedToLoad.Remove(*this);
    hub.OnRewardVideoClosed.Remove(*this);
    hub.IsOverWaitTimeToShowRewardedAds.Remove(*this);
    hub.OnRemoteConfigFetched.Remove(*this);
    hub.StartPurchaseItem.Remove(*this);
    hub.MediationSDKInited.Remove(*this);
    hub.OnRestoreIAPSucceeded.Remove(*this);
    hub.OnPurchaseSucceeded.Remove(*this);
    hub.OnRemovedAdsOldSku.Remove(*this);
}

int AdsMgr::HighestLevel() const
{
    return Core() ? Core()->GetHighestLevel() : 0;
}

bool AdsMgr::IsAdOnScreen() const
{
    return IsWatchingAds;
}

// Start-up and remote values ---------------------------------------------------------------------------------------

void AdsMgr::InitAdsAfterMediationInited()
{
    // Rewarded videos stay available after ads are removed, so their timer is armed outside the
    // condition.
    if (!isRemoveAds) {
        RequestBannerIfAllowed();
        loadInterstitialTimer = RetrySoon;
    }
    loadRewardedVideoTimer = RetrySoon;
}

// Sets its flags before CheckShowColdStart, which acts only when both this and the remote fetch
// have happened. The two may come in either order, and whichever is second makes the check.
void AdsMgr::HandleMediationInited()
{
    InitAdsAfterMediationInited();
    _mediationInited = true;
    _waitingForCheckColdStart = true;
    if (const Ref<UILoadingEntrance> entrance = UILoadingEntrance::Instance())
        entrance->StartStopwatch_LoadFirstInter();
    CheckShowColdStart();
}

void AdsMgr::HandleFetchedRemoteConfigDone()
{
    if (ServiceE().FBGetRemoteConfigData.HasHandlers()) {
        const double cooldown = ServiceE().FBGetRemoteConfigData("time_wait_to_show_interstitial").DoubleValue;
        // A remote value of zero or less keeps the present cooldown. The stored copy drops the
        // fraction while this session keeps it: 45.5 is used as 45.5 now and read back as 45 at
        // the next start.
        if (cooldown > 0) {
            Preferences::SetInt(CooldownKey, static_cast<int>(cooldown));
            timeWaitBetween2Interstitial = static_cast<float>(cooldown);
        }
    }
    HandleFetchedSoftLaunchColdStartDone();
    HandleFetchedRemoteConfigAdsBreakDone();
    if (const Ref<UILoadingEntrance> entrance = UILoadingEntrance::Instance())
        entrance->EndStopwatch_CloudFetch();
    _remoteConfigFetched = true;
    CheckShowColdStart();
}

void AdsMgr::ReadCachedValues()
{
    abtAdsType = static_cast<ABTAdsType>(Preferences::GetInt("RemoteABTAdsTypeKey"));
    capAdsColdStartPerDay = Preferences::GetInt("RemoteAdsColdStartCapKey");
    capAdsSoftLaunchPerDay = Preferences::GetInt("RemoteAdsSoftLaunchCapKey");
    minGameToShowSoftLaunchAds = Preferences::GetInt("RemoteNumberGameShowSoftLaunchAdsKey");
    timeWaitToShowSoftLaunchAds = Preferences::GetInt("RemoteTimeWaitToShowSoftLaunchAdsKey",
                                                      GameSettings::TIME_WAIT_TO_SHOW_INTERSTITIAL_PAUSE_GAME);
    timeoutLoadingColdStart = static_cast<float>(
        Preferences::GetInt("RemoteTimeoutLoadingColdStartKey", GameSettings::TIMEOUT_LOADING_ADS_COLD_START));
}

void AdsMgr::HandleFetchedSoftLaunchColdStartDone()
{
    // Writes to the preferences only on a change, and updates the field in the same step so that
    // both agree. The enum and the float timeout pass through a local int, because the helper
    // takes its field as int&.
    const auto take = [](const char* key, const char* preference, int& field) {
        const int value = static_cast<int>(RemoteLong(key));
        if (value != field) {
            field = value;
            Preferences::SetInt(preference, value);
        }
    };
    int arm = static_cast<int>(abtAdsType);
    take("abt_ads_option", "RemoteABTAdsTypeKey", arm);
    abtAdsType = static_cast<ABTAdsType>(arm);
    take("cold_start_frequency_cap_per_day", "RemoteAdsColdStartCapKey", capAdsColdStartPerDay);
    take("soft_launch_frequency_cap_per_day", "RemoteAdsSoftLaunchCapKey", capAdsSoftLaunchPerDay);
    take("games_to_show_soft_launch", "RemoteNumberGameShowSoftLaunchAdsKey", minGameToShowSoftLaunchAds);
    take("minimized_duration_to_show_soft_launch", "RemoteTimeWaitToShowSoftLaunchAdsKey", timeWaitToShowSoftLaunchAds);
    int timeout = static_cast<int>(timeoutLoadingColdStart);
    take("timeout_loading_ads_cold_start", "RemoteTimeoutLoadingColdStartKey", timeout);
    timeoutLoadingColdStart = static_cast<float>(timeout);
    Log::Info(fmt::format("[AdsMgr] ABTAdsType: {} | capAdsColdStartPerDay: {} | capAdsSoftLaunchPerDay: {} | "
                          "minGameToShowSoftLaunchAds: {} | timeWaitToShowSoftLaunchAds: {} | "
                          "timeoutLoadingColdStart: {}",
                          ArmName(abtAdsType), capAdsColdStartPerDay, capAdsSoftLaunchPerDay,
                          minGameToShowSoftLaunchAds, timeWaitToShowSoftLaunchAds, timeoutLoadingColdStart));
    static constexpr const char* Experiments[] = {"cssl_control", "android_coldstart_new", "android_softlaunch_new",
                                                  "android_softlaunch_coldstart_new"};
    // The names are indexed by the arm's number, so their order has to follow ABTAdsType: arm 2
    // sends android_softlaunch_new. A remote number outside the enum, say 7, sends no property and
    // matches neither the cold-start nor the soft-launch test.
    const int index = static_cast<int>(abtAdsType);
    if (index >= 0 && index <= 3 && ServiceE().SetUserProperty.HasHandlers())
        ServiceE().SetUserProperty("experiment_id", Experiments[index]);
}

void AdsMgr::HandleFetchedRemoteConfigAdsBreakDone()
{
    Log::Info("[ABT Adbreak] HandleFetchedRemoteConfigAdsBreakDone");
    const int wait = static_cast<int>(RemoteLong("ads_break_wait_time"));
    CoreAdsBreak::WAIT_TIME = wait;
    Log::Info(fmt::format("[ABT Adbreak] wait time: {}", wait));
    if (!ServiceE().SetUserProperty.HasHandlers())
        return;
    const char* name = wait == 0     ? "adbreak_control"
                       : wait == 60  ? "adbreak_60_new"
                       : wait == 90  ? "adbreak_90_new"
                       : wait == 180 ? "adbreak_180_new"
                                     : nullptr;
    if (!name) {
        Log::Info("[ABT Adbreak] user properties: default - no ABT");
        return;
    }
    ServiceE().SetUserProperty("experiment_id", name);
    Log::Info(std::string("[ABT Adbreak] user properties: ") + name);
}

// Every frame ------------------------------------------------------------------------------------------------------

void AdsMgr::OnUpdate()
{
    // Load timers and cooldowns run on real time. A load timer counts while above zero and fires
    // in the frame in which it reaches or passes zero; after that it rests until it is armed
    // again.
    const float delta = Time::RealDelta();
    if (loadInterstitialTimer > 0) {
        loadInterstitialTimer -= delta;
        if (loadInterstitialTimer <= 0) {
            if (ServiceE().RequestInterstitial.HasHandlers() && !IsAdOnScreen())
                ServiceE().RequestInterstitial();
            else
                loadInterstitialTimer = RetrySoon;
        }
    }
    if (loadRewardedVideoTimer > 0) {
        loadRewardedVideoTimer -= delta;
        if (loadRewardedVideoTimer <= 0)
            ServiceE().RequestRewardedVideo();
    }
    if (waitTimeShowInterstitial > 0)
        waitTimeShowInterstitial -= delta;
    if (waitTimeShowRewardedAds > 0)
        waitTimeShowRewardedAds -= delta;
    if (isLoadingShowAds) {
        countTimeLoadingSoftLaunchAds += Time::Delta();
        // The panel has waited past its limit, which is timeoutLoadingColdStart for a cold start
        // and one second for a soft launch. Only a cold start is also reported to the ad service
        // as timed out.
        if (countTimeLoadingSoftLaunchAds > timeLoadingAds) {
            const bool coldStart = isLoadingColdStart;
            EndLoadingAdsPanel();
            if (coldStart)
                ServiceE().TimeOutAdsColdStart();
        }
    }
}

// The banner -------------------------------------------------------------------------------------------------------

void AdsMgr::RequestBannerIfAllowed()
{
    if (!isRemoveAds && HighestLevel() >= GameSettings::LEVEL_SHOW_BANNERADS)
        ServiceE().RequestBanner();
}

void AdsMgr::ShowBannerIfAllowed()
{
    if (!isRemoveAds && HighestLevel() >= GameSettings::LEVEL_SHOW_BANNERADS)
        ServiceE().ShowBanner();
}

// Interstitials ----------------------------------------------------------------------------------------------------

bool AdsMgr::IsCanShowAds() const
{
    if (isRemoveAds)
        return false;
    if (HighestLevel() < GameSettings::LEVEL_SHOW_INTERSTITIAL || waitTimeShowInterstitial > 0)
        return false;
    if (!Platform().reachability->IsReachable())
        return false;
    // This query changes state: it uses up the flag left by a break that closed with
    // IsAllWordIsShow2 true, so one request is refused and the next can pass. The flag is tested
    // last, so a refusal for level, cooldown or network leaves it standing.
    if (CoreAdsBreak::TriggerAdsBreakInLastWord) {
        CoreAdsBreak::TriggerAdsBreakInLastWord = false;
        return false;
    }
    return true;
}

bool AdsMgr::IsCanShowInterstitialGO() const
{
    const ServiceEvents& hub = ServiceE();
    // IsCanShowAds comes first and may use up its flag even when no interstitial is ready.
    // Handlers are tested before IsInterstitialReady is called, and an open ad-break notice also
    // blocks, since its own ad is about to follow.
    return IsCanShowAds() && hub.ShowInterstitial.HasHandlers() && hub.IsInterstitialReady.HasHandlers() &&
           !IsAdOnScreen() && hub.IsInterstitialReady() && !isOpeningAdsBreakNotification;
}

void AdsMgr::ShowInterstitialAds(Action callback)
{
    // The callback is stored and the flag raised before the request, so a failure reported within
    // the call finds both. The cooldown counts from the request, not from the close.
    interstitialCloseCallback = std::move(callback);
    isTriggeringAds = true;
    ServiceE().ShowInterstitial();
    waitTimeShowInterstitial = timeWaitBetween2Interstitial;
    Log::Info("[AdsMgr] Show Normal Interstitial!");
}

void AdsMgr::OnInterstitialOpened()
{
    if (isAdsBreak)
        ServiceE().OnTriggerAdsBreak();
}

void AdsMgr::OnInterstitialClosed()
{
    // A close ends the run of failures, so the back-off starts over and the next ad is loaded.
    // What follows depends on which kind of interstitial was open; the break and the soft launch
    // return early and leave a stored callback alone.
    interstitialRequestFailedCounter = 0;
    loadInterstitialTimer = RetrySoon;
    UIWrapper::CloseUILoading(UILoadingType::ADS_MGR);
    GameCore* core = Core();
    if (isAdsBreak) {
        if (core && CoreAdsBreak::IsInAP)
            core->StartAdsBreakTimer(false);
        isAdsBreak = false;
        waitTimeShowInterstitial = timeWaitBetween2Interstitial;
        ++showTimes;
        // When the break closes with the words already shown, the level's end is near, and this
        // flag makes IsCanShowAds turn down one interstitial so that two do not follow each other.
        CoreAdsBreak::TriggerAdsBreakInLastWord = core && core->Board().IsAllWordIsShow2();
        const int coins = adsBreakRewardVaue;
        if (Ref<CoinEffect> effect = CoinEffect::Instance())
            effect->StartGroupCoinFly({}, coins);
        // Paid at once rather than when the first coin lands, so that nothing is lost if the game quits meanwhile.
        if (core)
            core->Profile().AddCoin(coins, GameSettingsTracking::AdsBreak, "", -1, -1, true);
        Log::Info("[AdsMgr] Close AdsBreak Interstitial!");
        return;
    }
    if (isShowingSoftLaunch) {
        if (core && CoreAdsBreak::IsInAP)
            core->StartAdsBreakTimer(false);
        isShowingSoftLaunch = false;
        waitTimeShowInterstitial = timeWaitBetween2Interstitial;
        Log::Info("[AdsMgr] Close SoftLaunch Interstitial!");
        return;
    }
    // The member is emptied before the call, so the callback runs once and may itself store a new
    // one by asking for another interstitial.
    if (Action callback = std::exchange(interstitialCloseCallback, {}))
        callback();
    Log::Info("[AdsMgr] Close Normal Interstitial!");
}

void AdsMgr::OnInterstitialFailedToLoad()
{
    ++interstitialRequestFailedCounter;
    loadInterstitialTimer = BackOff(interstitialRequestFailedCounter);
    UIWrapper::CloseUILoading(UILoadingType::ADS_MGR);
    // An ad break is raised only with its ad ready, and the ad service then either shows that ad or reports that it
    // failed to display. A failed load is therefore another unit's (reloaded behind the break's ad) and leaves the
    // break alone: dropping it would let its ad close as a normal interstitial, without its coins.
    Log::Info("[AdsMgr] Interstitial failed to load!");
}

void AdsMgr::OnInterstitialFailedToDisplay()
{
    // No ad opened, so a pause from here on counts as the player leaving. Each kind then undoes
    // its own state: the break restarts its timer, the soft launch drops its panel, and a normal
    // one runs its callback, so that the flow waiting for the ad goes on without it.
    isTriggeringAds = false;
    loadInterstitialTimer = RetrySoon;
    if (isAdsBreak) {
        CoreAdsBreak::HasShownAdsBreak = false;
        if (GameCore* core = Core())
            core->StartAdsBreakTimer(false);
        isAdsBreak = false;
        Log::Info("[AdsMgr] Failed to display Ads Break Interstitial!");
        return;
    }
    if (isShowingSoftLaunch) {
        isShowingSoftLaunch = false;
        // The loading panel in front of it goes too.
        EndLoadingAdsPanel();
        UIWrapper::CloseUILoading(UILoadingType::ADS_MGR);
        Log::Info("[AdsMgr] Failed to display SoftLaunch Interstitial!");
        return;
    }
    if (Action callback = std::exchange(interstitialCloseCallback, {}))
        callback();
    Log::Info("[AdsMgr] Failed to display Normal Interstitial!");
}

Routine AdsMgr::IELoadingTimeout(Action callback)
{
    // Fifteen checks have fourteen one-second waits between them, so with no ad the screen stays
    // for about 14 seconds before the callback runs.
    constexpr int Checks = 15;
    UIWrapper::OpenUILoading(UILoadingType::ADS_MGR, false, false, 2);
    for (int check = 0; check < Checks; ++check) {
        if (check > 0)
            co_await WaitRealSeconds{1};
        if (Ask(ServiceE().IsInterstitialReady)) {
            ServiceE().ShowInterstitial();
            waitTimeShowInterstitial = timeWaitBetween2Interstitial;
            co_return;
        }
    }
    UIWrapper::CloseUILoading(UILoadingType::ADS_MGR);
    if (!callback)
        co_return;
    callback();
    if (GameCore* core = Core())
        core->NextLevel(false);
}

void AdsMgr::PauseWhenOpenAd()
{
    IsWatchingAds = true;
    if (Ref<SoundManager> sound = SoundManager::Instance())
        sound->PauseSoundShowAds();
}

void AdsMgr::UnpauseWhenClose()
{
    IsWatchingAds = false;
    if (Ref<SoundManager> sound = SoundManager::Instance())
        sound->UnPauseShowAds();
}

// Rewarded ads -----------------------------------------------------------------------------------------------------

void AdsMgr::ShowRewardedVideoAds(const std::string& placement)
{
    ServiceEvents& hub = ServiceE();
    if (!hub.IsRewardedAdsReady.HasHandlers() || !hub.ShowRewardedVideo.HasHandlers()) {
        Log::Info("DEBUG_ADSMGR Ads Service is not available");
        return;
    }
    if (!hub.IsRewardedAdsReady()) {
        UIWrapper::OpenPopupNoAdAvailable();
        return;
    }
    waitTimeShowInterstitial = timeWaitBetween2Interstitial;
    waitTimeShowRewardedAds = static_cast<float>(GameSettings::TIME_WAIT_TO_SHOW_REWAREDED_ADS);
    isTriggeringAds = true;
    // The video takes the place of an announced break. Clearing the flag makes a late
    // OnAdsBreakNoticeDone return without opening the break's overlay.
    if (isOpeningAdsBreakNotification) {
        if (Ref<TopNotify> notify = UIWrapper::GetTopNotify())
            notify->CloseView(false);
        isOpeningAdsBreakNotification = false;
        CoreAdsBreak::HasShownAdsBreak = false;
    }
    hub.ShowRewardedVideo(placement);
    if (GameCore* core = Core(); core && CoreAdsBreak::IsInAP)
        core->StopAdsBreakTimer(true);
}

bool AdsMgr::IsOverTimeWaitToShowRewardedAds() const
{
    return waitTimeShowRewardedAds <= 0;
}

void AdsMgr::OnRewardedVideoFailedToLoad()
{
    ++rewardedVideoRequestFailedCounter;
    loadRewardedVideoTimer = BackOff(rewardedVideoRequestFailedCounter);
}

void AdsMgr::OnRewardedVideoClosed()
{
    rewardedVideoRequestFailedCounter = 0;
    loadRewardedVideoTimer = RetrySoon;
    // Tells a notice still counting down that a video was watched, so that OnAdsBreakNoticeDone
    // calls the break off. ShowAdsBreak clears it when it raises the next notice.
    CoreAdsBreak::HasWatchRwdAd = true;
    if (GameCore* core = Core())
        core->StartAdsBreakTimer(false);
    Log::Info("[AdsMgr] Start AdsBreak timer after RV closed");
}

// Removing ads -----------------------------------------------------------------------------------------------------

bool AdsMgr::RemovesAds(const std::string& sku) const
{
    return std::ranges::any_of(packages, [&](const ShopItemData& item) { return item.SKU == sku && item.RemovesAds; });
}

void AdsMgr::RemoveAdsByPurchase()
{
    // A purchase, a restore and the old SKU all lead here, so a repeat must do nothing. The choice
    // is stored first and OnRemoveAds is raised last, when both flags already say that ads are
    // gone.
    if (isRemoveAds)
        return;
    Preferences::SetInt(RemoveAdsKey, 1);
    isRemoveAds = true;
    ServiceE().StopShowBanner();
    GameSettings::IS_REMOVED_AD = true;
    GameE().OnRemoveAds(true);
}

void AdsMgr::StartPurchaseItem()
{
    // The return from the store's sheet is no soft launch.
    isUnpauseFromIAPSuccess = true;
}

void AdsMgr::HandleRemoveAdsOldSku()
{
    RemoveAdsByPurchase();
}

void AdsMgr::OnPurchaseSucceedRemoveAds(const std::string& sku)
{
    isUnpauseFromIAPSuccess = true;
    if (packages.empty() && ServiceE().GetPackages.HasHandlers())
        packages = ServiceE().GetPackages();
    if (RemovesAds(sku))
        RemoveAdsByPurchase();
}

void AdsMgr::OnRestorePurchasedSuccess(const std::string& sku)
{
    if (Preferences::GetInt(RemoveAdsKey) != 1) {
        if (packages.empty() && ServiceE().GetPackages.HasHandlers())
            packages = ServiceE().GetPackages();
        if (!RemovesAds(sku))
            return;
        RemoveAdsByPurchase();
    }
    UIWrapper::OpenPopupRestorePurchasedSuccess();
}

// The ad break -----------------------------------------------------------------------------------------------------

bool AdsMgr::IsShowingAdsBreak() const
{
    // The first flag covers the notice and the loading overlay, the second the ad itself until it
    // closes or fails to display, so the level's end sees one unbroken break.
    return isOpeningAdsBreakNotification || isAdsBreak;
}

void AdsMgr::StopAdsBreak()
{
    CoreAdsBreak::HasShownAdsBreak = false;
    if (GameCore* core = Core())
        core->StartAdsBreakTimer(false);
}

void AdsMgr::ShowAdsBreak()
{
    // These gates are tested apart from IsCanShowAds: a break ignores the interstitial cooldown
    // and does not use up the last-word flag.
    if (isRemoveAds || HighestLevel() < GameSettings::LEVEL_SHOW_INTERSTITIAL ||
        !Platform().reachability->IsReachable()) {
        StopAdsBreak();
        return;
    }
    Log::Info("[AdsMgr] AdsBreak is going to be shown!");
    const ServiceEvents& hub = ServiceE();
    if (!hub.ShowAdsBreak.HasHandlers() || !hub.IsAdsBreakReady.HasHandlers() || IsAdOnScreen()) {
        Log::Info("[AdsMgr] AdsBreak can not be shown, perhaps watching some ads!");
        StopAdsBreak();
        return;
    }
    if (!hub.IsAdsBreakReady()) {
        Log::Info("[AdsMgr] AdsBreak not ready!");
        StopAdsBreak();
        return;
    }
    Log::Info("[AdsMgr] AdsBreak is ready!");
    CoreAdsBreak::HasWatchRwdAd = false;
    isOpeningAdsBreakNotification = true;
    UIWrapper::ShowTopNotify(NotifContent::AdsBreak, WhileAlive(*this, [this] { OnAdsBreakNoticeDone(); }));
}

void AdsMgr::OnAdsBreakNoticeDone()
{
    if (!isOpeningAdsBreakNotification)
        return;
    if (CoreAdsBreak::HasWatchRwdAd) {
        CoreAdsBreak::HasShownAdsBreak = false;
        CoreAdsBreak::HasWatchRwdAd = false;
        isOpeningAdsBreakNotification = false;
        return;
    }
    // The ad may have gone while the notice counted down: then the break is called off, and the timer starts over.
    if (!Ask(ServiceE().IsAdsBreakReady)) {
        Log::Info("[AdsMgr] AdsBreak not ready!");
        isOpeningAdsBreakNotification = false;
        StopAdsBreak();
        return;
    }
    // showTimes starts at 1 and goes up when a break closes, so the fourth and eighth breaks, at 4
    // and 8, draw from the higher range. The amount is kept in a member because the overlay is
    // handed it now and OnInterstitialClosed pays it later.
    adsBreakRewardVaue = showTimes % 4 == 0 ? Random().Range(3, 6) : Random().Range(2, 4);
    UIWrapper::OpenAdsBreakLoading(adsBreakRewardVaue, WhileAlive(*this, [this] { OnAdsBreakOverlayDone(); }));
}

void AdsMgr::OnAdsBreakOverlayDone()
{
    isOpeningAdsBreakNotification = false;
    // Asked again: an ad that went meanwhile would never open nor close, and the level's end would wait for it.
    if (!Ask(ServiceE().IsAdsBreakReady)) {
        Log::Info("[AdsMgr] AdsBreak not ready!");
        StopAdsBreak();
        return;
    }
    Log::Info("[ABT Adbreak] OnTriggerAdsBreak");
    // Raised before the request so that the opened, closed and failed events are treated as the
    // break's.
    isAdsBreak = true;
    // Set first: an ad service that cannot show the ad says so within the call, and that clears it again.
    isTriggeringAds = true;
    ServiceE().ShowAdsBreak();
    Log::Info("[AdsMgr] Show AdsBreak!");
}

// Cold start and soft launch ---------------------------------------------------------------------------------------

bool AdsMgr::IsCanShowColdStart() const
{
    const GameCore* core = Core();
    const int shown = core ? core->TotalAdsCapColdStartPerDay : 0;
    // The arm and the cap are tested first, so IsCanShowAds, with its one-time flag, is asked only
    // when a cold start is possible. A cap of 2 lets the ad show at counts 0 and 1; a cap of 0
    // turns it off.
    return (abtAdsType == ABTAdsType::Inter_Cold_Start || abtAdsType == ABTAdsType::Inter_Both_SoftLauch_ColdStart) &&
           shown < capAdsColdStartPerDay && IsCanShowAds() && !IsAdOnScreen();
}

void AdsMgr::CheckShowColdStart()
{
    if (!_mediationInited || !_remoteConfigFetched || !_waitingForCheckColdStart)
        return;
    // Cleared whatever the outcome, so one start of the mediation gives one check, and a later
    // remote fetch cannot bring a cold-start ad into the middle of play.
    _waitingForCheckColdStart = false;
    if (const Ref<UILoadingEntrance> entrance = UILoadingEntrance::Instance())
        entrance->EndStopwatch_StartLoadColdStart();
    if (IsCanShowColdStart()) {
        ShowLoadingAdsPanel(true);
        ServiceE().ShowAdsColdStart();
    }
}

void AdsMgr::ShowLoadingAdsPanel(bool isColdStart)
{
    timeLoadingAds = isColdStart ? timeoutLoadingColdStart : 1;
    isLoadingColdStart = isColdStart;
    isLoadingShowAds = true;
    if (isColdStart)
        UIWrapper::OpenUILoading(UILoadingType::COLD_START, false, true, timeoutLoadingColdStart);
    else
        UIWrapper::OpenUILoading(UILoadingType::ADS_MGR, false, false, 2);
    countTimeLoadingSoftLaunchAds = 0;
}

void AdsMgr::EndLoadingAdsPanel()
{
    isLoadingShowAds = false;
    UIWrapper::CloseUILoading(UILoadingType::COLD_START);
    countTimeLoadingSoftLaunchAds = 0;
}

bool AdsMgr::IsShowSoftLaunchAds(double seconds) const
{
    const GameCore* core = Core();
    const int shown = core ? core->TotalAdsCapSoftLaunchPerDay : 0;
    const int played = core ? core->TotalGamePlayedInSession : 0;
    // The time away must be above the limit, while the games played may equal their minimum: with
    // limits of 180 seconds and 3 games, 180 seconds away is refused, and 181 seconds after 3
    // games passes.
    return shown < capAdsSoftLaunchPerDay &&
           (abtAdsType == ABTAdsType::Inter_Soft_Launch || abtAdsType == ABTAdsType::Inter_Both_SoftLauch_ColdStart) &&
           seconds > timeWaitToShowSoftLaunchAds && played >= minGameToShowSoftLaunchAds;
}

void AdsMgr::OnAppPause(bool paused)
{
    if (paused) {
        // A pause caused by an ad leaves no start time, so the time spent in the ad is not
        // measured as time away.
        if (!isTriggeringAds) {
            timeShowInterstitialPauseGame = Time::Now();
            pausedAt = true;
        }
        return;
    }
    // A return from a purchase uses up its flag and skips the soft launch. Otherwise pausedAt
    // shows that the start time belongs to this pause. Both pausedAt and isTriggeringAds are
    // cleared on each resume, so the next pause is judged afresh.
    if (isUnpauseFromIAPSuccess) {
        isUnpauseFromIAPSuccess = false;
    } else if (!isTriggeringAds && pausedAt) {
        const double seconds = (Time::Now() - timeShowInterstitialPauseGame).TotalSeconds();
        if (IsShowSoftLaunchAds(seconds)) {
            showAdsSoftLaunchCoroutine.Stop();
            showAdsSoftLaunchCoroutine = StartRoutine(ShowAdsSoftLaunch());
        }
    }
    pausedAt = false;
    isTriggeringAds = false;
}

Routine AdsMgr::ShowAdsSoftLaunch()
{
    co_await WaitSeconds{0};
    // IsShowSoftLaunchAds settled the arm, the cap, the time away and the games; the general gates
    // and the ad's readiness are tested here, before the panel covers the game.
    if (!IsCanShowAds() || IsAdOnScreen())
        co_return;
    if (!Ask(ServiceE().IsSoftLaunchReady)) {
        Log::Info("[AdsMgr] Soft Launch Interstitial not ready!");
        co_return;
    }
    ShowLoadingAdsPanel(false);
    if (ServiceE().ShowAdsSoftLaunch.HasHandlers()) {
        // Set before the request because the shared handlers read it to tell this ad from a normal
        // one. A break timer stopped for the ad is started again by the close handler.
        isShowingSoftLaunch = true;
        if (GameCore* core = Core(); core && CoreAdsBreak::IsInAP)
            core->StopAdsBreakTimer(false);
        ServiceE().ShowAdsSoftLaunch();
        Log::Info("[AdsMgr] Show Soft Launch Interstitial!");
    }
}

} // namespace quorvel
