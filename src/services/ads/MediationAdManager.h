#pragma once

#include "platform/Ads.h"
#include "services/ads/IAdManager.h"
#include "services/sdk/IMainAppService.h"

#include <map>
#include <memory>

namespace quorvel::Zentrel {

/// What the host hands the mediation manager, from the configuration file.
struct MediationAdSettings {
    std::string sdkKey;
    bool enablePaddingBanner = false;
    bool usingAdaptiveBanner = false;
    std::string bannerAdId;
    std::string interstitialAdId;
    std::string softlaunchAdId;
    std::string coldstartAdId;
    std::string adBreakId;
    std::string rewardedAdId;
    std::string headerBiddingAppId;
    bool isHeaderBiddingTestMode = false;
    bool isSetUserJourney = false;
    std::string userJourneyId;
    /// Opens the network's debugger as soon as the network has started.
    bool showMediationDebugger = false;
};

/// The screen as the banner is fitted to it.
struct BannerScreen {
    Vec2 pixels;
    /// In pixels from the bottom left; its lower edge is the strip at the bottom that the app leaves uncovered.
    Rect safeArea;
    /// Pixels per point.
    float density = 1;
    /// The standard banner's height in points on this screen.
    int defaultHeight = 50;
};

/// One full-screen unit.
struct VideoAdInfo {
    std::string AdUnitId;
    FullscreenAdState AdState = FullscreenAdState::Null;
    RoutineHandle RequestAdCoroutine;
    bool LoadedAdWithMutedSound = false;
    AdShownCallback OnAdClosed;
    int RetryAttempt = 0;
    bool AutoRetry = false;
    bool AutoPreload = false;
    bool IsRewarded = false;
    AdRewardCallback OnRewardedEarned;
};

/// The ad manager over the platform's ad network: one banner, the four interstitial units (normal, soft launch, cold
/// start, ad break) and the rewarded unit, each addressed by its unit id, with a header bid before the first
/// interstitial and the first rewarded load of a run.
class MediationAdManager : public IAdManager, public AdNetworkListener, public Lifetime {
public:
    MediationAdManager(MediationAdSettings settings, std::function<void()> onSDKInitialized,
                       IMainAppService& appService, std::shared_ptr<AdNetwork> network);
    ~MediationAdManager() override;

    std::string HeaderBiddingBannerSlotId;
    std::string HeaderBiddingInterstitialSlotId;
    std::string HeaderBiddingRewardedVideoSlotId;

    /// Opens the network's debugger, once the network has started; before, nothing.
    void ShowMediationDebugger();
    bool IsInitialized() const { return isInitialized; }
    const VideoAdInfo* Unit(const std::string& adUnitId) const;
    /// The banner's size in points, from the screen's width, the paddings and the height rule.
    Vec2 CalculateBannerSize() const;
    float BannerWidth() const { return bannerWidth; }
    /// Where the banner is fitted; the engine's screen unless set.
    void SetBannerScreen(std::function<BannerScreen()> source) { bannerScreenSource = std::move(source); }
    static BannerScreen CurrentBannerScreen();

    // IAdManager
    IAdEventsListener* AdEventsListener() const override { return listener; }
    void SetAdEventsListener(IAdEventsListener* value) override { listener = value; }
    void CleanUp() override;
    bool IsPlayingFullscreenlAds() const override { return isPlayingFullscreenAds; }
    const std::string& InterstitialAdId() const override { return interstitial->AdUnitId; }
    const std::string& ColdsStartAdId() const override { return coldStart->AdUnitId; }
    bool IsInterstitialAdLoaded() const override { return interstitial->AdState == FullscreenAdState::Loaded; }
    bool IsInterstitialAdFailedToLoad() const override
    {
        return interstitial->AdState == FullscreenAdState::LoadFailed;
    }
    const std::string& BannerAdId() const override { return bannerAdId; }
    const std::string& BannerPlacementId() const override { return bannerAdPlacement; }
    void SetBannerPlacementId(const std::string& placement) override { bannerAdPlacement = placement; }
    bool IsPaddingBannerSupported() const override { return true; }
    bool IsUsingAdaptiveBanner() const override { return isUsingAdaptiveBanner; }
    int PaddingBannerY() const override { return bannerPaddingY; }
    int PaddingBannerX() const override { return bannerPaddingX; }
    bool IsBannerAdActive() const override { return isBannerAdCreated && bannerAdLoaded; }
    Vec2 BannerPositionInPixels() const override { return bannerPosition; }
    void SetTestDevices(std::vector<std::string> devices) override { testDevices = std::move(devices); }
    const std::vector<std::string>& TestDevices() const { return testDevices; }
    void RequestBanner() override;
    void ActiveBannerAd() override;
    void DeactiveBannerAd() override;
    /// Hides the banner while the app runs slowly and shows it again after, unless the game has hidden it. Nothing
    /// subscribes it to the host's frame-rate verdict on this platform.
    void OnAppPerfChanged(bool lowPerf);
    /// The app's pause changes nothing of the banner here.
    void OnAppPaused(bool /*pausedStatus*/) {}
    void DestroyBannerAd() override;
    void RefreshBannerConfigs(const std::string& id, int paddingX, int paddingY, bool adaptive) override;
    void SetSafeTopAdaptiveBanner(float screenPosY) override;
    void RefreshInterstitialConfigs(const std::string& id) override;
    bool IsInterstitialReady() override { return IsReady(*interstitial); }
    bool IsSoftLaunchAdReady() override { return IsReady(*softLaunch); }
    bool IsColdStartAdReady() override { return IsReady(*coldStart); }
    bool IsAdBreakReady() override { return IsReady(*adBreak); }
    void RequestInterstitial(bool autoRetry) override { RequestInterstitial(interstitial->AdUnitId, autoRetry); }
    void RequestColdStartAd(bool autoRetry) override { RequestInterstitial(coldStart->AdUnitId, autoRetry); }
    void RequestSoftLaunchAd(bool autoRetry) override { RequestInterstitial(softLaunch->AdUnitId, autoRetry); }
    void RequestAdBreak(bool autoRetry) override { RequestInterstitial(adBreak->AdUnitId, autoRetry); }
    void ShowInterstitial(const std::string& placement, AdShownCallback cb, bool autoPreLoad) override;
    void ShowAdBreak(const std::string& placement, AdShownCallback cb, bool autoPreLoad) override;
    void ShowAdSoftLaunch(const std::string& placement, AdShownCallback cb, bool autoPreLoad) override;
    void ShowAdColdStart(const std::string& placement, AdShownCallback cb, bool autoPreLoad) override;
    Routine WaitForInterstitialAdLoadedAndCallback(AdPollCallback cb, float timeout) override;
    void AskToReloadMutedInterstitialAd() override { AskToReloadMutedInterstitialAd(interstitial->AdUnitId); }
    void RequestInterstitial(const std::string& adUnitId, bool autoRetry) override;
    void ShowInterstitialAd(const std::string& adUnitId, const std::string& placement, AdShownCallback cb,
                            bool autoPreload) override;
    bool CheckInterstitialAdFailedToLoad(const std::string& adUnitId) const override;
    bool CheckInterstitialAdLoaded(const std::string& adUnitId) const override;
    Routine WaitForInterstitialAdLoadedAndCallback(std::string adUnitId, AdPollCallback cb, float timeout) override;
    void AskToReloadMutedInterstitialAd(const std::string& adUnitId) override;
    void RequestRewardedAd(bool autoRetry) override { RequestRewardedAd(rewarded->AdUnitId, autoRetry); }
    void RequestRewardedAd(const std::string& adUnitId, bool autoRetry) override;
    void ShowRewardedAd(const std::string& placement, AdRewardCallback earned, AdShownCallback closed,
                        bool autoPreLoad) override;
    void ShowRewardedAd(const std::string& placement, const std::string& adUnitId, AdRewardCallback earned,
                        AdShownCallback closed, bool autoPreLoad) override;
    bool IsRewardedAdLoaded() const override { return IsRewardedAdLoaded(rewarded->AdUnitId); }
    bool IsRewardedAdLoaded(const std::string& adUnitId) const override;
    Routine WaitForRewardedAdLoadedAndCallback(std::string adUnitId, AdPollCallback cb, float timeout) override;

    // AdNetworkListener
    void OnNetworkStarted() override;
    void OnAdLoaded(AdFormat format, const AdInfo& info) override;
    void OnAdLoadFailed(AdFormat format, const std::string& unitId, const std::string& error) override;
    void OnAdDisplayed(AdFormat format, const AdInfo& info) override;
    void OnAdDisplayFailed(AdFormat format, const AdInfo& info, const std::string& error) override;
    void OnAdHidden(AdFormat format, const AdInfo& info) override;
    void OnAdClicked(AdFormat format, const AdInfo& info) override;
    void OnRewardEarned(const AdInfo& info, const std::string& label, int amount) override;
    void OnRevenuePaid(AdFormat format, const AdInfo& info) override;

private:
    std::shared_ptr<VideoAdInfo> AddUnit(const std::string& id, bool isRewarded);
    VideoAdInfo* Find(const std::string& id) const;
    bool IsReady(const VideoAdInfo& unit) const;
    void RequestUnit(const std::string& adUnitId, bool autoRetry, bool isRewarded);
    Routine CreateVideoAd(std::string adUnitId, float delay);
    void LoadAfterBid(std::string adUnitId, bool isRewarded);
    void ShowUnit(VideoAdInfo& unit, std::string& kindPlacement, const std::string& placement, AdShownCallback cb,
                  bool autoPreLoad);
    void ShowVideoAd(VideoAdInfo& unit, const std::string& placement, AdShownCallback cb);
    void PlayVideoAd(VideoAdInfo& unit, const std::string& placement, bool isMuted, AdShownCallback done);
    void EndShow(VideoAdInfo* unit, bool shown);
    Routine WaitFor(std::string adUnitId, AdPollCallback cb, float timeout);
    void InitHeaderBiddingSdk();
    Routine CreateBanner();
    /// Makes the banner again with the settings now stored, once any load under way has answered.
    void RebuildBanner();
    /// After a banner load answered: whether new settings waited for it, and the banner is being made again.
    bool RebuildBannerIfAsked();
    void CreateBannerView(float w, float h);
    void CreateBannerViewInSafeApplicationArea(float w, float h, float maxHeight);
    void SetBannerWidth(float width);
    bool IsPaddedBanner() const;
    BannerScreen FittedScreen() const { return bannerScreenSource ? bannerScreenSource() : CurrentBannerScreen(); }
    /// The screen's height that the banner may sit in, in pixels.
    static float UsableHeight(const BannerScreen& screen);
    Routine LazyResumeBanner();
    void ApplyPendingInterstitialId();
    bool IsBannerHidden() const { return bannerIsAskedToBeHidden || bannerIsHiddenByAppPerf; }

    IAdEventsListener* listener = nullptr;
    /// After CleanUp the network's reports are no longer heard, but for its start.
    bool isCleanedUp = false;
    bool showMediationDebugger = false;
    std::string bannerAdId;
    bool isBannerAdCreated = false;
    Vec2 bannerPosition;
    bool isPlayingFullscreenAds = false;
    std::string headerBiddingAppId;
    bool isHeaderBiddingTestMode = false;
    bool isInitialized = false;
    IMainAppService& appService;
    std::shared_ptr<AdNetwork> network;
    std::function<void()> onSDKInitialized;
    std::vector<std::string> testDevices;

    RoutineHandle requestBannerCoroutine;
    bool bannerRequestPending = false;
    /// New settings came while a load was under way: the banner is made again when that load answers.
    bool bannerRebuildPending = false;
    bool bannerAdLoaded = false;
    bool bannerDestroyed = false;
    std::string bannerAdPlacement;
    bool bannerIsAskedToBeHidden = false;
    bool bannerIsHiddenByAppPerf = false;
    bool isUsingAdaptiveBanner = false;
    bool isPaddingBannerAd = false;
    int bannerPaddingX = 0;
    int bannerPaddingY = 0;
    int safeBannerTopY = 0;

    std::string videoAdPlacementId = "null";
    std::string interstitialPlacementId = "null";
    std::string coldStartPlacementId = "null";
    std::string softLaunchPlacementId = "null";
    std::string adBreakPlacementId = "null";
    /// The placement of the interstitial now up, reported with its events.
    std::string currentInterstitialPlacement = "null";

    std::shared_ptr<VideoAdInfo> interstitial;
    std::shared_ptr<VideoAdInfo> softLaunch;
    std::shared_ptr<VideoAdInfo> coldStart;
    std::shared_ptr<VideoAdInfo> adBreak;
    std::shared_ptr<VideoAdInfo> rewarded;
    std::map<std::string, std::shared_ptr<VideoAdInfo>> allVideoAds;
    /// A new id for the normal unit, kept until the unit is idle: a unit that loads or shows keeps its id.
    std::string pendingInterstitialId;
    bool isFirstLoadInterstitialAd = true;
    bool isFirstLoadVideoInterstitialAd = true;
    float bannerWidth = 0;
    std::function<BannerScreen()> bannerScreenSource;
};

} // namespace quorvel::Zentrel
