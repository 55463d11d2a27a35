// The ad callbacks of the service hub, attached when the table has been built.

#include "game/hubs/ServiceEvents.h"
#include "services/tracking/TrackingMgr.h"

#include <array>
#include <utility>

namespace quorvel {

// Turns an ad adapter's name into the short name sent to the analytics; a null pointer gives a
// fixed text instead of being read.
std::string TrackingMgr::GetAdsNetwork(const std::string* network)
{
    if (!network)
        return "Unknow network!";
    // The first fragment found names the network. The desktop's ads are the game's own.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> Networks{{
        {"HouseBannerAdapter", "house_banner"},
        {"HouseInterstitialAdapter", "house_interstitial"},
        {"HouseRewardedAdapter", "house_rewarded"},
        {"HouseCrossPromoAdapter", "house_cross_promo"},
        {"HouseTestAdapter", "house_test"},
        {"HouseAds", "house"},
    }};
    // A search anywhere in the text, so a name with a prefix or suffix matches too:
    // "x.HouseRewardedAdapter" gives "house_rewarded". The general "HouseAds" stands last, so a
    // text that also holds a longer fragment gets the more exact name.
    for (const auto& [fragment, name] : Networks)
        if (network->find(fragment) != std::string::npos)
            return std::string(name);
    // A network that is not in the table is sent under its own name, not lost.
    return *network;
}

void TrackingMgr::InitTrackingAds()
{
    AddGroup("Ads");
    // Only the group is made now; the hub is first touched when this runs.
    onAwake.push_back([this] { AdsAwake(); });
}

void TrackingMgr::AdsAwake()
{
    // The owner is taken by position, so the "Ads" group has to be the first in the list, and must
    // exist before this runs.
    Lifetime& owner = *groups.front().owner;
    ServiceEvents& hub = ServiceE();
    hub.OnBannerFailedToLoad.Add(owner, [] { Send("LoadBannerFailed"); });
    hub.OnInterstitialFailedToLoad.Add(owner, [] { Send("LoadInterstitialFailed"); });
    hub.OnInterstitialOpened.Add(owner, [](const std::string& network) {
        Send("ShowInterstitial", {{"ad_network", GetAdsNetwork(&network)}});
    });
    hub.OnRewardVideoFailedToLoad.Add(owner, [] { Send("LoadRewardedAdFailed"); });
    hub.OnBannerLeftApplication.Add(owner, [](const std::string& network) {
        Send("ClickBannerAds", {{"ad_network", GetAdsNetwork(&network)}});
    });
    hub.OnInterstitialLeftApplication.Add(owner, [](const std::string& network) {
        Send("ClickInterstitialAds", {{"ad_network", GetAdsNetwork(&network)}});
    });
    // Only the network is sent; the reward's text and number are left out.
    hub.OnRewardVideoRewarded.Add(owner, [](const std::string& network, const std::string&, double) {
        Send("CompleteRewardedAds", {{"ad_network", GetAdsNetwork(&network)}});
    });
    hub.OnTriggerAdsBreak.Add(owner, [] { Send("AD_BREAK_TRIGGER"); });
}

} // namespace quorvel
