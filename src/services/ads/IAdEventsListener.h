/*
 * A set of pure virtual callbacks through which an ad manager tells its listener what happens to
 * banner, interstitial and rewarded ads. The reports of a full-screen ad follow its life: loading
 * starts, the ad loads or fails, it shows or fails to show, and a shown ad closes. Strings are
 * passed by reference, so an implementer that defers its work has to copy them first.
 */
#pragma once

#include <cstdint>
#include <string>

namespace quorvel::Zentrel {

/// What the ad manager reports of its ads, as they happen. The host turns each report into analytics and into its own
/// events; a report may come from any thread.
class IAdEventsListener {
public:
    // Lets an implementer be destroyed through a pointer to this interface.
    virtual ~IAdEventsListener() = default;

    // MediationAdManager sends this for each banner load that succeeds, so one banner can report
    // many times.
    virtual void OnBannerAdRefresh(const std::string& adPlacement, const std::string& adUnitId,
                                   const std::string& adNetwork, float estValueUSD) = 0;
    virtual void OnBannerAdFailedToLoad(const std::string& adUnitId, const std::string& errorMessage) = 0;
    virtual void OnBannerAdClicked(const std::string& adPlacement, const std::string& adUnitId,
                                   const std::string& adNetwork) = 0;
    // HostAdEvents reads value as millionths of the currency: 1500000 stands for 1.5. It passes
    // precision on unchanged.
    virtual void OnBannerAdPaid(const std::string& adPlacement, const std::string& adUnitId,
                                const std::string& adNetwork, std::int64_t value, const std::string& currencyCode,
                                int precision) = 0;
    // Sent when the load is about to go to the network, after any wait for its start or for a
    // retry, not when the game asks.
    virtual void OnInterstitialAdStartLoading(const std::string& adUnitId) = 0;
    virtual void OnInterstitialAdLoaded(const std::string& adUnitId, const std::string& adNetwork) = 0;
    virtual void OnInterstitialAdShow(const std::string& placementId, const std::string& adUnitId,
                                      const std::string& adNetwork, float estValueUSD) = 0;
    virtual void OnInterstitialAdClosed(const std::string& placementId, const std::string& adUnitId) = 0;
    virtual void OnInterstitialAdFailedToLoad(const std::string& adUnitId, const std::string& errorMessage) = 0;
    // Also sent when a show is refused because the ad is not ready, with no display attempted.
    virtual void OnInterstitialAdFailedToDisplay(const std::string& adUnitId, const std::string& errorMessage) = 0;
    virtual void OnInterstitialAdClicked(const std::string& placementId, const std::string& adUnitId,
                                         const std::string& adNetwork) = 0;
    virtual void OnInterstitialAdPaid(const std::string& placementId, const std::string& adUnitId,
                                      const std::string& adNetwork, std::int64_t value, const std::string& currencyCode,
                                      int precision) = 0;
    virtual void OnRewardedAdStartLoading(const std::string& adUnitId) = 0;
    virtual void OnRewardedAdLoaded(const std::string& adUnitId, const std::string& adNetwork) = 0;
    virtual void OnRewardedAdShow(const std::string& placementId, const std::string& adUnitId,
                                  const std::string& adNetwork) = 0;
    virtual void OnRewardedAdClosed(const std::string& placementId, const std::string& adUnitId) = 0;
    // Separate from the close report: an ad can close without it.
    virtual void OnRewardedAdUserEarned(const std::string& placementId, const std::string& adUnitId,
                                        const std::string& adNetwork, float estValueUSD) = 0;
    virtual void OnRewardedAdFailedToLoad(const std::string& adUnitId, const std::string& errorMessage) = 0;
    // The network name is empty when the show was refused before reaching the network.
    virtual void OnRewardedAdFailedToShow(const std::string& placementId, const std::string& adUnitId,
                                          const std::string& adNetwork) = 0;
    virtual void OnRewardedAdPaid(const std::string& adPlacement, const std::string& adUnitId,
                                  const std::string& adNetwork, std::int64_t value, const std::string& currencyCode,
                                  int precision) = 0;
    // Here revenue is in whole units, not millionths, and the network name comes ahead of unit and
    // placement.
    virtual void OnLogAdRevenue(double revenue, const std::string& networkName, const std::string& adUnitId,
                                const std::string& adPlacement, const std::string& adFormat) = 0;
};

} // namespace quorvel::Zentrel
