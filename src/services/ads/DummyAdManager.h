/*
 * Fulfils the ad manager interface with fixed answers, so callers need no special case for a build
 * or device without ads. Requests do nothing, readiness checks say no, shows go through Refuse,
 * and waits report failure through their callback. What callers configure, such as ids, padding
 * and the listener, is stored and can be read back. The one signal that it raises by itself is the
 * change of banner settings.
 */
#pragma once

#include "services/ads/IAdManager.h"

namespace quorvel::Zentrel {

/// An ad manager with no ads: it loads nothing, every show ends at once with false, and it never calls its listener.
class DummyAdManager : public IAdManager {
public:
    // The last flag is accepted and not kept, as there is no banner to hide.
    DummyAdManager(bool enablePaddingBanner, bool usingAdaptiveBanner, std::string bannerAdId,
                   std::string interstitialAdId, bool hideBannerAdWhenAppPaused);

    IAdEventsListener* AdEventsListener() const override { return listener; }
    // A plain pointer that this class never deletes: the caller must keep the listener alive for
    // as long as the getter may hand it out.
    void SetAdEventsListener(IAdEventsListener* value) override { listener = value; }
    void CleanUp() override {}
    bool IsPlayingFullscreenlAds() const override { return false; }
    const std::string& InterstitialAdId() const override { return interstitialAdId; }
    const std::string& ColdsStartAdId() const override { return coldStartAdId; }
    bool IsInterstitialAdLoaded() const override { return false; }
    // True from the start, before any request, so that a caller who polls for "loaded or failed"
    // ends at once instead of waiting for a load.
    bool IsInterstitialAdFailedToLoad() const override { return true; }
    const std::string& BannerAdId() const override { return bannerAdId; }
    const std::string& BannerPlacementId() const override { return bannerPlacementId; }
    void SetBannerPlacementId(const std::string& placement) override { bannerPlacementId = placement; }
    // Padding counts as supported because RefreshBannerConfigs stores it and the two getters below
    // return it.
    bool IsPaddingBannerSupported() const override { return true; }
    bool IsUsingAdaptiveBanner() const override { return usingAdaptiveBanner; }
    int PaddingBannerY() const override { return paddingY; }
    int PaddingBannerX() const override { return paddingX; }
    bool IsBannerAdActive() const override { return false; }
    Vec2 BannerPositionInPixels() const override { return {}; }
    void SetTestDevices(std::vector<std::string>) override {}
    void RequestBanner() override {}
    void ActiveBannerAd() override {}
    void DeactiveBannerAd() override {}
    void DestroyBannerAd() override {}
    void RefreshBannerConfigs(const std::string& id, int x, int y, bool adaptive) override;
    // The offset is dropped, but the change is announced on each call, even for a repeated value;
    // RefreshBannerConfigs stays silent when nothing differs.
    void SetSafeTopAdaptiveBanner(float) override { OnBannerDidUpdateConfigs(); }
    void RefreshInterstitialConfigs(const std::string& id) override { interstitialAdId = id; }
    bool IsInterstitialReady() override { return false; }
    bool IsSoftLaunchAdReady() override { return false; }
    bool IsColdStartAdReady() override { return false; }
    // With this manager behind the bridge, an ads break finds no ad, makes a request that does
    // nothing and is called off through OnInterstitialFailedToDisplay.
    bool IsAdBreakReady() override { return false; }
    void RequestInterstitial(bool) override {}
    void RequestColdStartAd(bool) override {}
    void RequestSoftLaunchAd(bool) override {}
    void RequestAdBreak(bool) override {}
    // The callback runs before this call returns, so a caller must have its own state in order
    // before it asks for a show.
    void ShowInterstitial(const std::string&, AdShownCallback cb, bool) override { Refuse(cb); }
    void ShowAdBreak(const std::string&, AdShownCallback cb, bool) override { Refuse(cb); }
    void ShowAdSoftLaunch(const std::string&, AdShownCallback cb, bool) override { Refuse(cb); }
    void ShowAdColdStart(const std::string&, AdShownCallback cb, bool) override { Refuse(cb); }
    // The timeout plays no part: failure is reported without waiting for it.
    Routine WaitForInterstitialAdLoadedAndCallback(AdPollCallback cb, float timeout) override;
    void AskToReloadMutedInterstitialAd() override {}
    void RequestInterstitial(const std::string&, bool) override {}
    void ShowInterstitialAd(const std::string&, const std::string&, AdShownCallback cb, bool) override { Refuse(cb); }
    bool CheckInterstitialAdFailedToLoad(const std::string&) const override { return true; }
    bool CheckInterstitialAdLoaded(const std::string&) const override { return false; }
    Routine WaitForInterstitialAdLoadedAndCallback(std::string, AdPollCallback cb, float timeout) override;
    void AskToReloadMutedInterstitialAd(const std::string&) override {}
    void RequestRewardedAd(bool) override {}
    void RequestRewardedAd(const std::string&, bool) override {}
    // The reward callback is never called; the closed callback alone gets its false, so no reward
    // can be granted without an ad.
    void ShowRewardedAd(const std::string&, AdRewardCallback, AdShownCallback closed, bool) override { Refuse(closed); }
    void ShowRewardedAd(const std::string&, const std::string&, AdRewardCallback, AdShownCallback closed, bool) override
    {
        Refuse(closed);
    }
    bool IsRewardedAdLoaded() const override { return false; }
    bool IsRewardedAdLoaded(const std::string&) const override { return false; }
    Routine WaitForRewardedAdLoadedAndCallback(std::string, AdPollCallback cb, float timeout) override;

private:
    // The common end of the show methods: one call with false, made at once. An empty callback is
    // allowed and skipped.
    static void Refuse(const AdShownCallback& cb)
    {
        if (cb)
            cb(false);
    }

    IAdEventsListener* listener = nullptr;
    [[maybe_unused]] bool enablePaddingBanner;
    // Has no default here, so the constructor must set it; RefreshBannerConfigs compares against
    // it from its first call.
    bool usingAdaptiveBanner;
    std::string bannerAdId;
    std::string interstitialAdId;
    std::string coldStartAdId;
    std::string bannerPlacementId;
    // Starting at zero, a first refresh with 0, 0 and the same mode and id counts as no change.
    int paddingX = 0;
    int paddingY = 0;
};

} // namespace quorvel::Zentrel
