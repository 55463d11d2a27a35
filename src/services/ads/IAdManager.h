/*
 * Sets out what the game can ask of an ad manager. A full-screen ad is requested, then polled or
 * awaited until it has loaded or failed, then shown with a callback that tells how the show ended;
 * a request itself returns nothing. Methods that take an ad unit id address that unit, their
 * namesakes without one a unit the manager is configured with. The banner is requested once and
 * from then on hidden, shown, moved or destroyed.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/motion/Routine.h"
#include "services/ads/IAdEventsListener.h"

#include <functional>
#include <string>
#include <vector>

namespace quorvel::Zentrel {

/// The outcome of waiting for a full-screen unit.
enum class PollFullscreenAdErrorCode { Success = 0, NotRequested = 1, Failed = 2, Timeout = 3 };

/// Where one full-screen unit stands.
enum class FullscreenAdState { Null = 0, Loading = 1, LoadFailed = 2, Loaded = 3, Used = 4 };

using AdShownCallback = std::function<void(bool shown)>;
using AdRewardCallback = std::function<void(const std::string& rewardLabel, double amount)>;
using AdPollCallback = std::function<void(bool loaded, PollFullscreenAdErrorCode code)>;

/// The host's one ad manager. The game never retries or preloads through it (it passes false for both): the ads
/// policy asks for every load.
class IAdManager {
public:
    virtual ~IAdManager() = default;

    virtual IAdEventsListener* AdEventsListener() const = 0;
    // Held as a bare pointer; MediationAdManager checks it before each report, so null simply
    // silences the reports.
    virtual void SetAdEventsListener(IAdEventsListener* listener) = 0;
    virtual void CleanUp() = 0;
    virtual bool IsPlayingFullscreenlAds() const = 0;
    virtual const std::string& InterstitialAdId() const = 0;
    virtual const std::string& ColdsStartAdId() const = 0;
    virtual bool IsInterstitialAdLoaded() const = 0;
    virtual bool IsInterstitialAdFailedToLoad() const = 0;

    virtual const std::string& BannerAdId() const = 0;
    virtual const std::string& BannerPlacementId() const = 0;
    virtual void SetBannerPlacementId(const std::string& placement) = 0;
    virtual bool IsPaddingBannerSupported() const = 0;
    virtual bool IsUsingAdaptiveBanner() const = 0;
    virtual int PaddingBannerY() const = 0;
    virtual int PaddingBannerX() const = 0;
    virtual bool IsBannerAdActive() const = 0;
    /// Left and top edge, in pixels from the screen's left and bottom.
    virtual Vec2 BannerPositionInPixels() const = 0;
    // Raised once a rebuild has been asked for. BannerPositionInPixels changes later, when the new
    // view is created.
    Event<> OnBannerDidUpdateConfigs;

    virtual void SetTestDevices(std::vector<std::string> testDevices) = 0;
    virtual void RequestBanner() = 0;
    virtual void ActiveBannerAd() = 0;
    // Hiding can be undone with ActiveBannerAd; DestroyBannerAd cannot, as later requests are
    // turned away.
    virtual void DeactiveBannerAd() = 0;
    virtual void DestroyBannerAd() = 0;
    // Paddings are in density-independent units, not pixels. An empty id keeps the current one.
    virtual void RefreshBannerConfigs(const std::string& bannerAdId, int paddingX, int paddingY,
                                      bool useAdaptiveBanner) = 0;
    // The highest row, in pixels from the screen's bottom, that an adaptive banner may reach; 0
    // sets no limit.
    virtual void SetSafeTopAdaptiveBanner(float screenPosY) = 0;

    // A new id waits while the unit is loading, loaded or showing. An empty id drops a change that
    // still waits.
    virtual void RefreshInterstitialConfigs(const std::string& interstitialAdId) = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual bool IsSoftLaunchAdReady() = 0;
    virtual bool IsColdStartAdReady() = 0;
    virtual bool IsAdBreakReady() = 0;
    // With autoRetry the manager loads again by itself after a failure, with growing pauses.
    virtual void RequestInterstitial(bool autoRetry) = 0;
    virtual void RequestColdStartAd(bool autoRetry) = 0;
    virtual void RequestSoftLaunchAd(bool autoRetry) = 0;
    virtual void RequestAdBreak(bool autoRetry) = 0;
    // The callback gets true once a shown ad has closed and false when it could not be shown. With
    // autoPreLoad the unit is requested again after the show ends.
    virtual void ShowInterstitial(const std::string& placemendId, AdShownCallback cb, bool autoPreLoad) = 0;
    virtual void ShowAdBreak(const std::string& placemendId, AdShownCallback cb, bool autoPreLoad) = 0;
    virtual void ShowAdSoftLaunch(const std::string& placemendId, AdShownCallback cb, bool autoPreLoad) = 0;
    virtual void ShowAdColdStart(const std::string& placemendId, AdShownCallback cb, bool autoPreLoad) = 0;
    /// A timeout of 0 or less waits without limit.
    virtual Routine WaitForInterstitialAdLoadedAndCallback(AdPollCallback cb, float timeout) = 0;
    virtual void AskToReloadMutedInterstitialAd() = 0;
    virtual void RequestInterstitial(const std::string& adUnitId, bool autoRetry) = 0;
    virtual void ShowInterstitialAd(const std::string& adUnitId, const std::string& placemendId, AdShownCallback cb,
                                    bool autoPreload) = 0;
    virtual bool CheckInterstitialAdFailedToLoad(const std::string& adUnitId) const = 0;
    virtual bool CheckInterstitialAdLoaded(const std::string& adUnitId) const = 0;
    // The id is taken by value because a routine outlives the call that started it, and a
    // reference could dangle.
    virtual Routine WaitForInterstitialAdLoadedAndCallback(std::string adUnitId, AdPollCallback cb, float timeout) = 0;
    virtual void AskToReloadMutedInterstitialAd(const std::string& adUnitId) = 0;

    virtual void RequestRewardedAd(bool autoRetry) = 0;
    virtual void RequestRewardedAd(const std::string& adUnitId, bool autoRetry) = 0;
    // The two callbacks are independent: a player who leaves early gets cbClosed with true and no
    // cbRewardEarned.
    virtual void ShowRewardedAd(const std::string& placemendId, AdRewardCallback cbRewardEarned,
                                AdShownCallback cbClosed, bool autoPreLoad) = 0;
    virtual void ShowRewardedAd(const std::string& placemendId, const std::string& adUnitId,
                                AdRewardCallback cbRewardEarned, AdShownCallback cbClosed, bool autoPreLoad) = 0;
    virtual bool IsRewardedAdLoaded() const = 0;
    virtual bool IsRewardedAdLoaded(const std::string& adUnitId) const = 0;
    virtual Routine WaitForRewardedAdLoadedAndCallback(std::string adUnitId, AdPollCallback cb, float timeout) = 0;
};

} // namespace quorvel::Zentrel
