#pragma once

#include "engine/core/Event.h"
#include "services/ads/IAdEventsListener.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/sdk/IMainAppService.h"

#include <functional>

namespace quorvel::Zentrel {

/// The host's ear on its ad manager: it relays each report through an event of the same kind, always through the
/// host's one main-thread queue, so that reports reach the game in the order they were made (a close never overtakes
/// its open). Failed loads are relayed offline too: the game must hear of them to ask again.
class HostAdEvents : public IAdEventsListener, public Lifetime {
public:
    using Text = const std::string&;

    static constexpr const char* AdPlatform = "max";

    HostAdEvents(IMainAppService& appService, AnalyticsManager& analytics);

    /// The host's copies of today's counts, taken at start, after each date change and when an ad of that kind closes.
    int interstitialAdNumber = 0;
    int rewardedAdNumber = 0;

    Event<Text /*unit*/, Text /*network*/> evtBannerAdRefresh;
    Event<Text /*unit*/> evtBannerAdFailedToLoad;
    Event<Text /*unit*/, Text /*network*/> evtBannerAdClicked;
    Event<Text /*unit*/> evtInterstitialAdStartLoading;
    Event<Text /*unit*/, Text /*network*/> evtInterstitialAdLoaded;
    Event<Text /*placement*/, Text /*unit*/, Text /*network*/> evtInterstitialAdShow;
    Event<> evtInterstitialAdClosed;
    Event<Text /*unit*/> evtInterstitialAdFailedToLoad;
    Event<Text /*unit*/> evtInterstitialAdFailedToDisplay;
    Event<Text /*placement*/, Text /*unit*/, Text /*network*/> evtInterstitialAdClicked;
    Event<Text /*unit*/> evtRewardedAdStartLoading;
    Event<Text /*unit*/, Text /*network*/> evtRewardedAdLoaded;
    Event<Text /*placement*/, Text /*unit*/, Text /*network*/> evtRewardedAdShow;
    Event<> evtRewardedAdClosed;
    Event<Text /*placement*/, Text /*unit*/, Text /*network*/> evtRewardedAdUserEarned;
    Event<Text /*unit*/> evtRewardedAdFailedToLoad;
    Event<Text /*placement*/, Text /*unit*/, Text /*network*/> evtRewardedAdFailedToShow;

    void OnBannerAdRefresh(const std::string& placement, const std::string& unit, const std::string& network,
                           float estValueUSD) override;
    void OnBannerAdFailedToLoad(const std::string& unit, const std::string& error) override;
    void OnBannerAdClicked(const std::string& placement, const std::string& unit, const std::string& network) override;
    void OnBannerAdPaid(const std::string& placement, const std::string& unit, const std::string& network,
                        std::int64_t value, const std::string& currencyCode, int precision) override;
    void OnInterstitialAdStartLoading(const std::string& unit) override;
    void OnInterstitialAdLoaded(const std::string& unit, const std::string& network) override;
    void OnInterstitialAdShow(const std::string& placement, const std::string& unit, const std::string& network,
                              float estValueUSD) override;
    void OnInterstitialAdClosed(const std::string& placement, const std::string& unit) override;
    void OnInterstitialAdFailedToLoad(const std::string& unit, const std::string& error) override;
    void OnInterstitialAdFailedToDisplay(const std::string& unit, const std::string& error) override;
    void OnInterstitialAdClicked(const std::string& placement, const std::string& unit,
                                 const std::string& network) override;
    void OnInterstitialAdPaid(const std::string& placement, const std::string& unit, const std::string& network,
                              std::int64_t value, const std::string& currencyCode, int precision) override;
    void OnRewardedAdStartLoading(const std::string& unit) override;
    void OnRewardedAdLoaded(const std::string& unit, const std::string& network) override;
    void OnRewardedAdShow(const std::string& placement, const std::string& unit, const std::string& network) override;
    void OnRewardedAdClosed(const std::string& placement, const std::string& unit) override;
    void OnRewardedAdUserEarned(const std::string& placement, const std::string& unit, const std::string& network,
                                float estValueUSD) override;
    void OnRewardedAdFailedToLoad(const std::string& unit, const std::string& error) override;
    void OnRewardedAdFailedToShow(const std::string& placement, const std::string& unit,
                                  const std::string& network) override;
    void OnRewardedAdPaid(const std::string& placement, const std::string& unit, const std::string& network,
                          std::int64_t value, const std::string& currencyCode, int precision) override;
    void OnLogAdRevenue(double revenue, const std::string& network, const std::string& unit,
                        const std::string& placement, const std::string& format) override;

    /// Analytics of ad revenue, when the configuration asks for it.
    std::function<void(double, const std::string&, const std::string&, const std::string&, const std::string&)>
        logAdRevenue;

private:
    void Post(std::function<void()> work);
    /// Failed loads reach analytics only while there is a network; the game hears of them either way.
    static bool HasNetwork();

    IMainAppService& appService;
    AnalyticsManager& analytics;
};

} // namespace quorvel::Zentrel
