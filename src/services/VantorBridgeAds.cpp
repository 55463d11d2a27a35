#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/AdsPlacement.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "services/VantorBridge.h"
#include "ui/screens/loading/UILoading.h"
#include "ui/tutorial/TutorialManager.h"

namespace quorvel {

using namespace Zentrel;

namespace {

bool IsDailyChallenge()
{
    return GameCore::Instance() && GameCore::Instance()->Mode() == GameMode::DailyChallenge;
}

void CountAdsABT(bool isColdStart)
{
    if (GameCore::Instance())
        GameCore::Instance()->ShowAdsABT(isColdStart);
}

void StartShopTutorialStep()
{
    if (TutorialManager::Instance())
        TutorialManager::Instance()->SetupTutorialStep5_Shop();
}

} // namespace

void VantorBridge::AddListenerAds()
{
    if (!orvaneApp || !orvaneApp->AdManager() || !orvaneApp->AdEvents())
        return;
    IAdManager& ads = *orvaneApp->AdManager();
    HostAdEvents& events = *orvaneApp->AdEvents();
    ServiceEvents& hub = ServiceE();

    hub.RequestBanner.Add(*this, [&ads] { ads.RequestBanner(); });
    hub.StopShowBanner.Add(*this, [&ads] { ads.DestroyBannerAd(); });
    hub.ShowBanner.Add(*this, [this, &ads] {
        bannerHidden = false;
        if (bannerLoaded)
            ads.ActiveBannerAd();
    });
    hub.HideBanner.Add(*this, [this, &ads] {
        bannerHidden = true;
        // Before the banner has loaded too, so that a banner that loads behind the shop stays hidden.
        ads.DeactiveBannerAd();
    });
    hub.RequestInterstitial.Add(*this, [&ads] { ads.RequestInterstitial(false); });
    hub.ShowInterstitial.Add(*this, [&ads] {
        StartShopTutorialStep();
        ads.ShowInterstitial(
            IsDailyChallenge() ? AdsPlacement::InterAPDC : AdsPlacement::InterAPNormal, [](bool) {}, false);
    });
    hub.ShowAdsColdStart.Add(*this, [this] {
        waitingForColdStart = true;
        ShowAdsColdStart();
    });
    hub.ShowAdsSoftLaunch.Add(*this, [&ads] {
        if (ads.IsSoftLaunchAdReady()) {
            CountAdsABT(false);
            ads.ShowAdSoftLaunch(
                AdsPlacement::InterSoftLaunch, [](bool) {}, false);
        } else {
            ads.RequestSoftLaunchAd(false);
        }
    });
    hub.ShowAdsBreak.Add(*this, [&ads] {
        if (ads.IsAdBreakReady()) {
            ads.ShowAdBreak(
                IsDailyChallenge() ? AdsPlacement::InterAdBreakAPDC : AdsPlacement::InterAdBreakAPNormal, [](bool) {},
                false);
            return;
        }
        // The break cannot wait for a load: it is called off, and the next one finds the ad.
        ads.RequestAdBreak(false);
        ServiceE().OnInterstitialFailedToDisplay();
    });
    hub.IsInterstitialReady.Add(*this, [&ads] { return ads.IsInterstitialReady(); });
    hub.IsSoftLaunchReady.Add(*this, [&ads] { return ads.IsSoftLaunchAdReady(); });
    hub.IsAdsBreakReady.Add(*this, [&ads] { return ads.IsAdBreakReady(); });
    hub.RequestRewardedVideo.Add(*this, [&ads] { ads.RequestRewardedAd(false); });
    hub.ShowRewardedVideo.Add(*this, [&ads](const std::string& placement) {
        Log::Error("ShowRewardedAd: " + placement);
        // The reward reaches the game through the earned event, not through this callback.
        ads.ShowRewardedAd(
            placement, [](const std::string&, double) {},
            [](bool closed) {
                Log::Error(std::string("result: ") + (closed ? "True" : "False") + " closed callback ");
            },
            false);
    });
    hub.IsRewardedAdsReady.Add(*this, [&ads] { return ads.IsRewardedAdLoaded(); });
    hub.TimeOutAdsColdStart.Add(*this, [this] { waitingForColdStart = false; });

    orvaneApp->OnAdSDKInitialized.Add(*this, [this] { HandleAdSDKInitialized(); });
    // The arm of the cold-start and soft-launch test may come with the remote values: its units are asked for then.
    orvaneApp->OnRemoteConfigsUpdated.Add(*this, [this] {
        if (adSDKStarted)
            RequestAdsAfterUse();
    });
    events.evtBannerAdRefresh.Add(*this, [this, &ads](const std::string&, const std::string&) {
        bannerLoaded = true;
        StartShopTutorialStep();
        if (!bannerHidden)
            ads.ActiveBannerAd();
    });
    events.evtInterstitialAdLoaded.Add(*this, [this, &ads](const std::string& unit, const std::string&) {
        if (waitingForColdStart && unit == ads.ColdsStartAdId()) {
            waitingForColdStart = false;
            UIWrapper::CloseUILoading(UILoadingType::COLD_START);
            if (ads.IsColdStartAdReady()) {
                waitingForColdStart = true;
                ShowAdsColdStart();
            }
        }
    });
    events.evtInterstitialAdClicked.Add(*this, [](const std::string&, const std::string&, const std::string& network) {
        ServiceE().OnInterstitialLeftApplication(network);
    });
    // A unit that fails to load waits for the next ask of the ads policy (an ads break or a soft launch that finds it
    // not ready), so that a network with no fill is not asked again as soon as it answers.
    events.evtInterstitialAdFailedToLoad.Add(*this,
                                             [](const std::string&) { ServiceE().OnInterstitialFailedToLoad(); });
    events.evtInterstitialAdFailedToDisplay.Add(*this, [this](const std::string& unit) {
        ServiceE().OnInterstitialFailedToDisplay();
        RequestAdsAfterUse();
    });
    events.evtInterstitialAdShow.Add(*this, [](const std::string&, const std::string&, const std::string& network) {
        ServiceE().OnInterstitialOpened(network);
    });
    events.evtInterstitialAdClosed.Add(*this, [this] {
        ServiceE().OnInterstitialClosed("");
        // The units of a cold start, a soft launch and an ad break are asked for again after every use.
        RequestAdsAfterUse();
    });
    events.evtRewardedAdLoaded.Add(
        *this, [](const std::string&, const std::string& network) { ServiceE().OnRewardVideoLoaded(network); });
    events.evtRewardedAdFailedToLoad.Add(*this, [](const std::string&) { ServiceE().OnRewardVideoFailedToLoad(); });
    events.evtRewardedAdUserEarned.Add(*this, [](const std::string&, const std::string&, const std::string& network) {
        ServiceE().OnRewardVideoRewarded(network, "", 0);
    });
    events.evtRewardedAdShow.Add(*this, [](const std::string&, const std::string&, const std::string& network) {
        ServiceE().OnRewardVideoOpened(network);
    });
    events.evtRewardedAdClosed.Add(*this, [] { ServiceE().OnRewardVideoClosed(""); });
    // A rewarded ad that fails to show ends as a close without a reward, so that whoever waits goes on.
    events.evtRewardedAdFailedToShow.Add(
        *this, [](const std::string&, const std::string&, const std::string&) { ServiceE().OnRewardVideoClosed(""); });
}

void VantorBridge::RemoveListenerAds()
{
    ServiceEvents& hub = ServiceE();
    for (auto* event : {&hub.RequestBanner, &hub.StopShowBanner, &hub.ShowBanner, &hub.HideBanner,
                        &hub.RequestInterstitial, &hub.ShowInterstitial, &hub.ShowAdsColdStart, &hub.ShowAdsSoftLaunch,
                        &hub.ShowAdsBreak, &hub.RequestRewardedVideo, &hub.TimeOutAdsColdStart})
        event->Remove(*this);
    hub.ShowRewardedVideo.Remove(*this);
    hub.IsInterstitialReady.Remove(*this);
    hub.IsSoftLaunchReady.Remove(*this);
    hub.IsAdsBreakReady.Remove(*this);
    hub.IsRewardedAdsReady.Remove(*this);
}

void VantorBridge::HandleAdSDKInitialized()
{
    adSDKStarted = true;
    ServiceE().MediationSDKInited();
    IAdManager* ads = orvaneApp ? orvaneApp->AdManager() : nullptr;
    if (!ads)
        return;
    const int option = Preferences::GetInt("RemoteABTAdsTypeKey");
    if (option == 1 || option == 3)
        ads->RequestColdStartAd(false);
    if (option == 2 || option == 3)
        ads->RequestSoftLaunchAd(false);
    ads->RequestAdBreak(false);
}

void VantorBridge::ShowAdsColdStart()
{
    IAdManager* ads = orvaneApp ? orvaneApp->AdManager() : nullptr;
    if (!ads || !ads->IsColdStartAdReady())
        return;
    waitingForColdStart = false;
    CountAdsABT(true);
    ads->ShowAdColdStart(
        AdsPlacement::InterColdStart, [](bool) {}, false);
    UIWrapper::CloseUILoading(UILoadingType::COLD_START);
}

void VantorBridge::RequestAdsAfterUse()
{
    IAdManager* ads = orvaneApp ? orvaneApp->AdManager() : nullptr;
    if (!ads)
        return;
    // Each of these units shows at most once per load: ask for the next one as soon as it is used or fails to show,
    // while its arm of the test is on. The manager never retries by itself.
    const int option = Preferences::GetInt("RemoteABTAdsTypeKey");
    if ((option == 1 || option == 3) && !ads->IsColdStartAdReady())
        ads->RequestColdStartAd(false);
    if ((option == 2 || option == 3) && !ads->IsSoftLaunchAdReady())
        ads->RequestSoftLaunchAd(false);
    if (!ads->IsAdBreakReady())
        ads->RequestAdBreak(false);
}

} // namespace quorvel
