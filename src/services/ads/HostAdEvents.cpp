#include "services/ads/HostAdEvents.h"

#include "engine/core/Log.h"

namespace quorvel::Zentrel {

void HostAdEvents::Post(std::function<void()> work)
{
    appService.RunOnMainThread([alive = Ref<const Lifetime>(*this), work = std::move(work)] {
        if (alive)
            work();
    });
}

void HostAdEvents::OnBannerAdRefresh(const std::string&, const std::string& unit, const std::string& network, float)
{
    Post([this, unit, network] { evtBannerAdRefresh(unit, network); });
}

void HostAdEvents::OnBannerAdFailedToLoad(const std::string& unit, const std::string& error)
{
    Log::Info("[OrvaneApp] The banner failed to load: " + error);
    Post([this, unit] { evtBannerAdFailedToLoad(unit); });
}

void HostAdEvents::OnBannerAdClicked(const std::string&, const std::string& unit, const std::string& network)
{
    Post([this, unit, network] { evtBannerAdClicked(unit, network); });
}

void HostAdEvents::OnInterstitialAdStartLoading(const std::string& unit)
{
    Post([this, unit] { evtInterstitialAdStartLoading(unit); });
}

void HostAdEvents::OnInterstitialAdLoaded(const std::string& unit, const std::string& network)
{
    Post([this, unit, network] { evtInterstitialAdLoaded(unit, network); });
}

void HostAdEvents::OnInterstitialAdShow(const std::string& placement, const std::string& unit,
                                        const std::string& network, float)
{
    Post([this, placement, unit, network] { evtInterstitialAdShow(placement, unit, network); });
}

void HostAdEvents::OnInterstitialAdClosed(const std::string&, const std::string&)
{
    Post([this] {
        if (interstitialCountToday)
            interstitialAdNumber = interstitialCountToday();
        evtInterstitialAdClosed();
    });
}

void HostAdEvents::OnInterstitialAdFailedToLoad(const std::string& unit, const std::string& error)
{
    Log::Info("[OrvaneApp] An interstitial failed to load: " + error);
    Post([this, unit] { evtInterstitialAdFailedToLoad(unit); });
}

void HostAdEvents::OnInterstitialAdFailedToDisplay(const std::string& unit, const std::string& error)
{
    Log::Info("[OrvaneApp] An interstitial failed to display: " + error);
    Post([this, unit] { evtInterstitialAdFailedToDisplay(unit); });
}

void HostAdEvents::OnInterstitialAdClicked(const std::string& placement, const std::string& unit,
                                           const std::string& network)
{
    Post([this, placement, unit, network] { evtInterstitialAdClicked(placement, unit, network); });
}

void HostAdEvents::OnRewardedAdStartLoading(const std::string& unit)
{
    Post([this, unit] { evtRewardedAdStartLoading(unit); });
}

void HostAdEvents::OnRewardedAdLoaded(const std::string& unit, const std::string& network)
{
    Post([this, unit, network] { evtRewardedAdLoaded(unit, network); });
}

void HostAdEvents::OnRewardedAdShow(const std::string& placement, const std::string& unit, const std::string& network)
{
    Post([this, placement, unit, network] { evtRewardedAdShow(placement, unit, network); });
}

void HostAdEvents::OnRewardedAdClosed(const std::string&, const std::string&)
{
    Post([this] {
        if (rewardedCountToday)
            rewardedAdNumber = rewardedCountToday();
        evtRewardedAdClosed();
    });
}

void HostAdEvents::OnRewardedAdUserEarned(const std::string& placement, const std::string& unit,
                                          const std::string& network, float)
{
    Post([this, placement, unit, network] { evtRewardedAdUserEarned(placement, unit, network); });
}

void HostAdEvents::OnRewardedAdFailedToLoad(const std::string& unit, const std::string& error)
{
    Log::Info("[OrvaneApp] A rewarded ad failed to load: " + error);
    Post([this, unit] { evtRewardedAdFailedToLoad(unit); });
}

void HostAdEvents::OnRewardedAdFailedToShow(const std::string& placement, const std::string& unit,
                                            const std::string& network)
{
    Post([this, placement, unit, network] { evtRewardedAdFailedToShow(placement, unit, network); });
}

void HostAdEvents::OnLogAdRevenue(double revenue, const std::string& network, const std::string& unit,
                                  const std::string& placement, const std::string& format)
{
    Post([this, revenue, network, unit, placement, format] {
        if (logAdRevenue)
            logAdRevenue(revenue, network, unit, placement, format);
    });
}

} // namespace quorvel::Zentrel
