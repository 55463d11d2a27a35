/*
 * Carries ad requests from the game's hub to an ad network, and the network's reports back to the
 * hub. Init restores the stored figures, starts the network and then binds the hub's slots. A
 * request that comes before the network has started leaves a flag, and OnNetworkStarted sends it
 * on. The callbacks raise hub events, keep counts and revenue sums in preferences, and send
 * tracking events when handlers are attached. Flags shared between the methods record waiting
 * requests, a cold start ad still owed, and whether the banner is loaded or hidden.
 */
#include "monetization/ads/MediationAdService.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/AdsPlacement.h"
#include "game/hubs/TrackingParameter.h"
#include "game/play/GameCore.h"
#include "ui/screens/loading/UILoading.h"
#include "ui/screens/startup/UILoadingEntrance.h"
#include "ui/tutorial/TutorialManager.h"

#include <fmt/format.h>

namespace quorvel::Services {
namespace {

// The most bytes of an error text sent with bi_ad_request_failed: a text of 250 is cut to its
// first 100, a shorter one goes whole. The hub's own failure events get the full text.
constexpr std::size_t ErrorLength = 100;

// Chooses the placement name for the interstitial and the ad break. Without a GameCore it answers
// false, so the normal placement is used.
bool IsDailyChallenge()
{
    return GameCore::Instance() && GameCore::Instance()->Mode() == GameMode::DailyChallenge;
}

void ShopTutorialStep()
{
    if (TutorialManager::Instance())
        TutorialManager::Instance()->SetupTutorialStep5_Shop();
}

// Called just before Show, once the unit is known to be ready, so an attempt that finds no ad is
// not passed to GameCore.
void CountAdsABT(bool isColdStart)
{
    if (GameCore::Instance())
        GameCore::Instance()->ShowAdsABT(isColdStart);
}

// Hub events and tracking get "unknown" rather than an empty network name.
std::string Network(const AdInfo& info)
{
    return info.networkName.empty() ? "unknown" : info.networkName;
}

} // namespace

MediationAdService::MediationAdService(std::shared_ptr<AdNetwork> network, MediationAdServiceSettings settings)
    : network(std::move(network)), ids(std::move(settings))
{}

MediationAdService::~MediationAdService()
{
    // Inside a destructor this runs the Dispose of this class, whatever the object was built as.
    // It is needed because the hub's handlers capture this.
    Dispose();
}

IService* MediationAdService::Init(const SettingDef& settings, ServiceEvents& events)
{
    def = settings;
    serviceE = &events;
    network->SetDataProcessingOptions({});
    CheckToUpdateNewDateData();
    network->StartBidder(ids.headerBiddingAppId, false);
    // The user's id goes to the network only; it is never logged.
    if (const std::string userId = Preferences::GetString("UserIDKey"); !userId.empty())
        network->SetUserId(userId);
    // The network can call back from here on, so the hub pointer and the restored counts must be
    // in place before it; Count would otherwise add to zeros and store the result.
    network->Start(*this);
    turnOnAdaptiveBanner = Preferences::GetInt("RemoteConfigTurnOnAdaptiveBannerKey") > 0;
    // Bound last, so that no hub request runs before the banner setting above has been read.
    BindHub();
    return this;
}

void MediationAdService::Dispose()
{
    // Stands before the guard, so it runs even if Init never did, and again from the destructor
    // after an explicit Dispose; the network's Stop has to accept a repeat.
    network->Stop();
    if (!serviceE || !bound)
        return;
    bound = false;
    ServiceEvents& hub = *serviceE;
    // These events share one type and fit in one list; the ones removed singly below take an
    // argument or return a value. A slot added in BindHub needs its removal here too.
    for (auto* event :
         {&hub.RequestBanner, &hub.StopShowBanner, &hub.ShowBanner, &hub.HideBanner, &hub.RequestInterstitial,
          &hub.ShowInterstitial, &hub.ShowAdsColdStart, &hub.ShowAdsSoftLaunch, &hub.ShowAdsBreak,
          &hub.RequestRewardedVideo, &hub.OnRemoteConfigFetched, &hub.TimeOutAdsColdStart})
        event->Remove(*this);
    hub.ShowRewardedVideo.Remove(*this);
    hub.IsInterstitialReady.Remove(*this);
    hub.IsAdsBreakReady.Remove(*this);
    hub.IsSoftLaunchReady.Remove(*this);
    hub.IsRewardedAdsReady.Remove(*this);
}

// Restores the counts and sums, and starts the counts at zero when the stored date differs from
// today. It compares for inequality only, so a clock set back also counts as a new day.
void MediationAdService::CheckToUpdateNewDateData()
{
    const DateTime today = Time::Now();
    // Only the month is padded: 5 March 2024 gives "5032024" and 15 March 2024 gives "15032024".
    // Changing the format makes the stored key differ once and resets the day's counts.
    const std::string key = fmt::format("{0}{1:02}{2}", today.Day(), today.Month(), today.Year());
    if (key != Preferences::GetString(KEY_LAST_OPEN_DATE)) {
        Preferences::SetString(KEY_LAST_OPEN_DATE, key);
        for (const char* counter : {KEY_SHOW_BANNER_NUMBER_TODAY, KEY_SHOW_INTERSTITIAL_NUMBER_TODAY,
                                    KEY_SHOW_REWARDED_NUMBER_TODAY, KEY_SHOW_APP_OPEN_ADS_NUMBER_TODAY})
            Preferences::SetInt(counter, 0);
        _adBannerNumber = _adInterstitialNumber = _rewardedAdNumber = 0;
    } else {
        _adBannerNumber = Preferences::GetInt(KEY_SHOW_BANNER_NUMBER_TODAY);
        _adInterstitialNumber = Preferences::GetInt(KEY_SHOW_INTERSTITIAL_NUMBER_TODAY);
        _rewardedAdNumber = Preferences::GetInt(KEY_SHOW_REWARDED_NUMBER_TODAY);
    }
    // The revenue sums are read in both cases, since they run on across days; only the counts
    // belong to a day.
    _adBannerCumValueUsd = Preferences::GetFloat(KEY_BANNER_CUM_VALUE_USD);
    _adInterstitialCumValueUsd = Preferences::GetFloat(KEY_AD_INTERSTITIAL_CUM_VALUE_USD);
    _rewardedAdCumValueUsd = Preferences::GetFloat(KEY_REWARDED_AD_CUM_VALUE_USD);
    _adCumSumValueUSD = Preferences::GetFloat(KEY_AD_CUM_SUM_VALUE_USD);
}

void MediationAdService::BindHub()
{
    ServiceEvents& hub = *serviceE;
    bound = true;
    hub.RequestBanner.Add(*this, [this] { RequestBanner(); });
    hub.StopShowBanner.Add(*this, [this] { network->DestroyBanner(); });
    // Show and hide are both ignored until a banner has loaded. A hide that comes earlier leaves
    // isHidingBanner false, so the first load still shows the banner.
    hub.ShowBanner.Add(*this, [this] {
        if (!isLoadedBanner)
            return;
        isHidingBanner = false;
        network->SetBannerVisible(true);
    });
    hub.HideBanner.Add(*this, [this] {
        if (!isLoadedBanner)
            return;
        isHidingBanner = true;
        network->SetBannerVisible(false);
    });
    hub.RequestInterstitial.Add(*this, [this] { RequestInterstitial(); });
    hub.ShowInterstitial.Add(*this, [this] { ShowInterstitial(); });
    hub.ShowAdsColdStart.Add(*this, [this] { ShowColdStart(); });
    hub.ShowAdsSoftLaunch.Add(*this, [this] { ShowSoftLaunch(); });
    hub.ShowAdsBreak.Add(*this, [this] { ShowAdBreak(); });
    hub.IsInterstitialReady.Add(*this, [this] { return IsReady(ids.interstitialAdId); });
    hub.IsAdsBreakReady.Add(*this, [this] { return IsReady(ids.adBreakAdId); });
    hub.IsSoftLaunchReady.Add(*this, [this] { return IsReady(ids.softLaunchAdId); });
    hub.RequestRewardedVideo.Add(*this, [this] { RequestRewarded(); });
    hub.ShowRewardedVideo.Add(*this, [this](const std::string& placement) { ShowRewarded(placement); });
    hub.IsRewardedAdsReady.Add(*this, [this] { return IsReady(ids.rewardedAdId); });
    hub.OnRemoteConfigFetched.Add(*this, [this] {
        // With no handler there is nothing to ask for values, so the settings read earlier stay in
        // force.
        if (!serviceE->FBGetRemoteConfigData.HasHandlers())
            return;
        turnOnAdaptiveBanner = serviceE->FBGetRemoteConfigData("turn_on_adaptive_banner").DoubleValue > 0;
        // Stored so that the next Init starts with this choice before any fetch has finished.
        Preferences::SetInt("RemoteConfigTurnOnAdaptiveBannerKey", turnOnAdaptiveBanner ? 1 : 0);
        abTestAdsOption = static_cast<ABTAdsType>(serviceE->FBGetRemoteConfigData("abt_ads_option").LongValue);
    });
    // An ad that loads after the time-out finds the flag down, and OnAdLoaded does not open it.
    hub.TimeOutAdsColdStart.Add(*this, [this] { isWaitToShowAdsColStart = false; });
}

void MediationAdService::OnNetworkStarted()
{
    // Must come before the requests below: they test it, and would otherwise only raise their
    // waiting flags again.
    started = true;
    network->SetMuted(true);
    LoadABTAds();
    if (waitToRequestBanner)
        RequestBanner();
    if (waitToRequestInterstitial)
        RequestInterstitial();
    if (waitToRequestRewardedAds)
        RequestRewarded();
    // Raised last, so its handlers find the network started and the waiting requests already
    // passed on.
    if (serviceE)
        serviceE->MediationSDKInited();
}

// Preloads the interstitials of the stored test option, skipping a unit that is already ready.
// Option 3 loads both the cold start and the soft launch unit; a stored number outside the enum,
// such as 7, matches no case and loads nothing.
void MediationAdService::LoadABTAds()
{
    abTestAdsOption = static_cast<ABTAdsType>(Preferences::GetInt("RemoteABTAdsTypeKey"));
    const auto load = [this](const std::string& unit) {
        if (!network->IsReady(unit))
            network->Load(AdFormat::Interstitial, unit);
    };
    switch (abTestAdsOption) {
    case ABTAdsType::Inter_Cold_Start: load(ids.coldStartAdId); break;
    case ABTAdsType::Inter_Both_SoftLauch_ColdStart:
        load(ids.coldStartAdId);
        load(ids.softLaunchAdId);
        break;
    case ABTAdsType::Inter_Soft_Launch: load(ids.softLaunchAdId); break;
    case ABTAdsType::None: break;
    }
}

// Requests and shows ------------------------------------------------------------------------------------------------

void MediationAdService::RequestBanner()
{
    if (!started) {
        waitToRequestBanner = true;
        return;
    }
    // The bid's result is ignored: the banner is created whether or not the bid succeeded.
    network->RequestBid(AdFormat::Banner, ids.bannerSlotId,
                        [this, alive = Ref<const Lifetime>(*this)](bool, const std::string&) {
                            // The answer may come after the service is gone, so alive is tested
                            // before any member is touched. The adaptive setting is read now, not
                            // when the bid was asked for, so a remote config fetched in between
                            // counts.
                            if (alive)
                                network->CreateBanner(ids.bannerAdId, AdsPlacement::BannerAll,
                                                      BannerLayout{.adaptive = turnOnAdaptiveBanner});
                        });
    waitToRequestBanner = false;
}

void MediationAdService::RequestInterstitial()
{
    if (!started) {
        waitToRequestInterstitial = true;
        return;
    }
    const auto loadBoth = [this] {
        network->Load(AdFormat::Interstitial, ids.interstitialAdId);
        network->Load(AdFormat::Interstitial, ids.adBreakAdId);
    };
    // Only the first request goes through a bid. The exchange lowers the flag at once, so a second
    // request made while the bid is pending loads both units directly.
    if (std::exchange(IsFirstLoadInterAmazon, false))
        network->RequestBid(AdFormat::Interstitial, ids.interstitialVideoSlotId,
                            [loadBoth, alive = Ref<const Lifetime>(*this)](bool, const std::string&) {
                                // As with the banner, a failed bid still leads to the load; only a
                                // destroyed service stops it.
                                if (alive)
                                    loadBoth();
                            });
    else
        loadBoth();
    waitToRequestInterstitial = false;
}

void MediationAdService::RequestRewarded()
{
    if (!started) {
        waitToRequestRewardedAds = true;
        return;
    }
    network->Load(AdFormat::Rewarded, ids.rewardedAdId);
    waitToRequestRewardedAds = false;
}

void MediationAdService::ShowInterstitial()
{
    network->Show(AdFormat::Interstitial, ids.interstitialAdId,
                  IsDailyChallenge() ? AdsPlacement::InterAPDC : AdsPlacement::InterAPNormal);
    // Runs whether or not an ad came up, since Show's outcome is not known here.
    ShopTutorialStep();
}

// Shows the ad if it is ready, and otherwise leaves the waiting flag up so that OnAdLoaded can
// show it later. It starts no load itself; LoadABTAds does that for the options that use this
// unit.
void MediationAdService::ShowColdStart()
{
    isWaitToShowAdsColStart = true;
    if (!network->IsReady(ids.coldStartAdId))
        return;
    CountAdsABT(true);
    isWaitToShowAdsColStart = false;
    network->Show(AdFormat::Interstitial, ids.coldStartAdId, AdsPlacement::InterColdStart);
    UIWrapper::CloseUILoading(UILoadingType::COLD_START);
}

// A unit that is not ready is only loaded, not shown afterwards: no flag is kept for it, unlike
// the cold start.
void MediationAdService::ShowSoftLaunch()
{
    if (!network->IsReady(ids.softLaunchAdId)) {
        network->Load(AdFormat::Interstitial, ids.softLaunchAdId);
        return;
    }
    CountAdsABT(false);
    network->Show(AdFormat::Interstitial, ids.softLaunchAdId, AdsPlacement::InterSoftLaunch);
}

void MediationAdService::ShowAdBreak()
{
    if (network->IsReady(ids.adBreakAdId)) {
        network->Show(AdFormat::Interstitial, ids.adBreakAdId,
                      IsDailyChallenge() ? AdsPlacement::InterAdBreakAPDC : AdsPlacement::InterAdBreakAPNormal);
        return;
    }
    // The break cannot wait for a load: it is called off, and the next one finds the ad.
    network->Load(AdFormat::Interstitial, ids.adBreakAdId);
    // Tells whoever waits on the break that no ad is coming.
    if (serviceE)
        serviceE->OnInterstitialFailedToDisplay();
}

// Starts a new attempt: the placement is kept for the retry in OnAdDisplayFailed, and the failure
// count returns to zero so that the new ad has its own retry.
void MediationAdService::ShowRewarded(const std::string& placement)
{
    currentRewardedAdsPlacement = placement;
    rewardedDisplayFailures = 0;
    network->Show(AdFormat::Rewarded, ids.rewardedAdId, placement);
}

// What the network reports ------------------------------------------------------------------------------------------

void MediationAdService::OnAdLoaded(AdFormat format, const AdInfo& info)
{
    if (!serviceE)
        return;
    switch (format) {
    case AdFormat::Banner:
        serviceE->OnBannerLoaded(info.unitId);
        isLoadedBanner = true;
        ShopTutorialStep();
        // A banner is counted when it loads, an interstitial when it is displayed, and a rewarded
        // ad when its reward is earned.
        Count(_adBannerNumber, KEY_SHOW_BANNER_NUMBER_TODAY, _adBannerCumValueUsd, KEY_BANNER_CUM_VALUE_USD, info);
        // A banner that loads while hidden must stay hidden until ShowBanner.
        if (!isHidingBanner)
            network->SetBannerVisible(true);
        break;
    case AdFormat::Interstitial:
        if (const Ref<UILoadingEntrance> entrance = UILoadingEntrance::Instance())
            entrance->EndStopwatch_LoadFirstInter();
        // Only the awaited cold start unit opens on loading; other interstitials wait for their
        // own show request.
        if (info.unitId == ids.coldStartAdId && isWaitToShowAdsColStart) {
            isWaitToShowAdsColStart = false;
            UIWrapper::CloseUILoading(UILoadingType::COLD_START);
            // ShowColdStart raises the waiting flag again if the unit is not ready, so it is
            // called only when it is. The loading screen has been closed by then in either case.
            if (network->IsReady(ids.coldStartAdId))
                ShowColdStart();
        }
        break;
    case AdFormat::Rewarded: serviceE->OnRewardVideoLoaded(Network(info)); break;
    }
}

// Each format raises its own failure event, then the general one with the unit and full error,
// then the tracking event. No new load is started here.
void MediationAdService::OnAdLoadFailed(AdFormat format, const std::string& unitId, const std::string& error)
{
    if (!serviceE)
        return;
    switch (format) {
    case AdFormat::Banner:
        serviceE->OnBannerFailedToLoad();
        serviceE->OnAdsFailedToLoad(unitId, error, "banner");
        TrackRequestFailed(unitId, "banner", error);
        break;
    case AdFormat::Interstitial:
        serviceE->OnInterstitialFailedToLoad();
        serviceE->OnAdsFailedToLoad(unitId, error, "interstitial");
        TrackRequestFailed(unitId, "interstitial", error);
        break;
    case AdFormat::Rewarded:
        serviceE->OnRewardVideoFailedToLoad();
        serviceE->OnAdsFailedToLoad(unitId, error, "rewarded");
        TrackRequestFailed(unitId, "rewarded", error);
        break;
    }
}

void MediationAdService::OnAdDisplayed(AdFormat format, const AdInfo& info)
{
    if (!serviceE)
        return;
    if (format == AdFormat::Interstitial) {
        serviceE->OnInterstitialOpened(Network(info));
        Count(_adInterstitialNumber, KEY_SHOW_INTERSTITIAL_NUMBER_TODAY, _adInterstitialCumValueUsd,
              KEY_AD_INTERSTITIAL_CUM_VALUE_USD, info);
    } else if (format == AdFormat::Rewarded) {
        serviceE->OnRewardVideoOpened(Network(info));
    }
}

// Interstitials are reported at once, while a rewarded ad gets one retry. Failures count 1, then
// 2: the first shows it again, the second ends the attempt. A banner's failure is ignored.
void MediationAdService::OnAdDisplayFailed(AdFormat format, const AdInfo& info, const std::string&)
{
    if (!serviceE)
        return;
    if (format == AdFormat::Interstitial) {
        serviceE->OnInterstitialFailedToDisplay();
        return;
    }
    if (format != AdFormat::Rewarded)
        return;
    // Once more at once; after a second failure the ad ends as a close without a reward, and another is loaded.
    if (++rewardedDisplayFailures == 1) {
        // Goes straight to the network, because ShowRewarded would zero the failure count and a
        // failing ad would be retried without end.
        network->Show(AdFormat::Rewarded, ids.rewardedAdId, currentRewardedAdsPlacement);
        return;
    }
    rewardedDisplayFailures = 0;
    serviceE->OnRewardVideoClosed(Network(info));
    network->Load(AdFormat::Rewarded, ids.rewardedAdId);
}

void MediationAdService::OnAdHidden(AdFormat format, const AdInfo& info)
{
    if (!serviceE)
        return;
    if (format == AdFormat::Interstitial) {
        serviceE->OnInterstitialClosed(Network(info));
        // Any interstitial's closing is the cue to refill the soft launch unit, if the option uses
        // it and none is ready.
        if ((abTestAdsOption == ABTAdsType::Inter_Soft_Launch ||
             abTestAdsOption == ABTAdsType::Inter_Both_SoftLauch_ColdStart) &&
            !network->IsReady(ids.softLaunchAdId))
            network->Load(AdFormat::Interstitial, ids.softLaunchAdId);
    } else if (format == AdFormat::Rewarded) {
        serviceE->OnRewardVideoClosed(Network(info));
    }
}

void MediationAdService::OnAdClicked(AdFormat format, const AdInfo& info)
{
    if (!serviceE)
        return;
    // This local hides the member of the same name; within this method network is the name text,
    // not the ad network.
    const std::string network = Network(info);
    switch (format) {
    case AdFormat::Banner:
        serviceE->OnBannerLeftApplication(network);
        serviceE->OnAdsLeftApplication(info.unitId, network, "banner");
        TrackClick(info, "banner", _adBannerNumber, "null");
        break;
    case AdFormat::Interstitial:
        serviceE->OnInterstitialLeftApplication(network);
        serviceE->OnAdsLeftApplication(info.unitId, network, "interstitial");
        // The unit id decides the placement: soft launch and cold start have names of their own,
        // and other units, such as the ad break, send the text "null".
        TrackClick(info, "interstitial", _adInterstitialNumber,
                   info.unitId == ids.softLaunchAdId  ? "inter_soft_launch"
                   : info.unitId == ids.coldStartAdId ? "inter_cold_start"
                                                      : "null");
        break;
    case AdFormat::Rewarded:
        serviceE->OnRewardVideoLeftApplication(network);
        serviceE->OnAdsLeftApplication(info.unitId, network, "rewarded");
        break;
    }
}

void MediationAdService::OnRewardEarned(const AdInfo& info, const std::string& label, int amount)
{
    if (!serviceE)
        return;
    serviceE->OnRewardVideoRewarded(Network(info), label, static_cast<double>(amount));
    Count(_rewardedAdNumber, KEY_SHOW_REWARDED_NUMBER_TODAY, _rewardedAdCumValueUsd, KEY_REWARDED_AD_CUM_VALUE_USD,
          info);
}

void MediationAdService::OnRevenuePaid(AdFormat, const AdInfo& info)
{
    // Attribution below depends on this test as well, so without tracking handlers neither report
    // goes out. The stored sums are not touched here; Count adds to them.
    if (!serviceE || !CanTrack())
        return;
    serviceE->TrackEvent("ad_impression",
                         {TrackingParameter("ad_platform", std::string("house")),
                          TrackingParameter("ad_source", Network(info)), TrackingParameter("ad_unit_name", info.unitId),
                          TrackingParameter("ad_format", info.format),
                          TrackingParameter("value", static_cast<float>(info.revenue)),
                          TrackingParameter("currency", std::string("USD"))});
    // Passes the revenue on as the network gave it, while the event above narrows it to float.
    serviceE->OnTrackAdRevenueAttribution(AdRevenue{
        .Revenue = info.revenue, .NetworkName = Network(info), .AdUnitId = info.unitId, .Placement = info.placement});
}

// Counting and tracking ---------------------------------------------------------------------------------------------

void MediationAdService::Count(int& count, const char* countKey, float& revenue, const char* revenueKey,
                               const AdInfo& info)
{
    // With a count of 4 and a revenue of 0.5, the count becomes 5 and both the format's sum and
    // the overall sum grow by 0.5. All three are stored at once, so they survive the app being
    // closed.
    ++count;
    revenue += static_cast<float>(info.revenue);
    _adCumSumValueUSD += static_cast<float>(info.revenue);
    Preferences::SetInt(countKey, count);
    Preferences::SetFloat(revenueKey, revenue);
    Preferences::SetFloat(KEY_AD_CUM_SUM_VALUE_USD, _adCumSumValueUSD);
}

// Needs a non-null serviceE; the callbacks test it before they get here. Both events must have
// handlers, even though only TrackEvent is raised in this class.
bool MediationAdService::CanTrack() const
{
    return serviceE->TrackEvent.HasHandlers() && serviceE->TrackEventNoParam.HasHandlers();
}

void MediationAdService::TrackRequestFailed(const std::string& unitId, const std::string& format,
                                            const std::string& error)
{
    if (!CanTrack())
        return;
    serviceE->TrackEvent("bi_ad_request_failed",
                         {TrackingParameter("ad_platform", _adPlatform),
                          TrackingParameter("ad_platform_unit_id", unitId), TrackingParameter("ad_format", format),
                          TrackingParameter("error_message", error.substr(0, ErrorLength))});
}

// The number is the format's count for the day at the time of the click, so several clicks on one
// ad carry the same number.
void MediationAdService::TrackClick(const AdInfo& info, const std::string& format, int number,
                                    const std::string& placement)
{
    if (!CanTrack())
        return;
    serviceE->TrackEvent("bi_ad_click",
                         {TrackingParameter("ad_platform", _adPlatform), TrackingParameter("ad_source", Network(info)),
                          TrackingParameter("ad_platform_unit_id", info.unitId), TrackingParameter("ad_format", format),
                          TrackingParameter("ad_number", number), TrackingParameter("ad_placement", placement)});
}

} // namespace quorvel::Services
