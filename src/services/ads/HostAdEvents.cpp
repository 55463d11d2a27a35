/*
 * Turns the ad manager's reports into analytics entries and host events. A report copies its
 * arguments into a lambda and gives it to Post, which queues it on the main thread behind a check
 * that this object still lives; there the analytics entry, where the report has one, is written
 * before the matching event is raised. Paid reports end at analytics, and the revenue report goes
 * to an optional callback. The two ad numbers are shared by the reports of one ad and are read
 * inside the queued work, so a report sees the changes made by those queued before it.
 */
#include "services/ads/HostAdEvents.h"

#include "engine/core/Log.h"
#include "platform/Platform.h"

namespace quorvel::Zentrel {
namespace {

// Scales an amount counted in millionths down to whole units: 2500000 gives 2.5. The division is
// done in double because a float holds whole numbers exactly only up to 16777216; the result alone
// is narrowed.
float Millionths(std::int64_t value)
{
    return static_cast<float>(static_cast<double>(value) / 1'000'000.0);
}

} // namespace

HostAdEvents::HostAdEvents(IMainAppService& appService, AnalyticsManager& analytics)
    : interstitialAdNumber(analytics.InterstitialAdNumber()),
      rewardedAdNumber(analytics.RewardedAdNumber()),
      appService(appService),
      analytics(analytics)
{
    // The counts belong to a day, so the copies go stale when the date changes. The analytics
    // parameter hides the member of the same name and is not captured, hence this-> in the lambda.
    appService.SubscribeAppDateChanged(*this, [this] {
        this->interstitialAdNumber = this->analytics.InterstitialAdNumber();
        rewardedAdNumber = this->analytics.RewardedAdNumber();
    });
}

bool HostAdEvents::HasNetwork()
{
    return Platform().reachability->IsReachable();
}

void HostAdEvents::Post(std::function<void()> work)
{
    // The lambdas given to Post hold a bare this. The lifetime handle is taken now and tested just
    // before the work runs, so work still queued when this object goes away is dropped instead of
    // touching it.
    appService.RunOnMainThread([alive = Ref<const Lifetime>(*this), work = std::move(work)] {
        if (alive)
            work();
    });
}

void HostAdEvents::OnBannerAdRefresh(const std::string& placement, const std::string& unit, const std::string& network,
                                     float estValueUSD)
{
    // The strings are captured as copies: the references belong to the caller and need not outlive
    // this call, while the work runs later.
    Post([this, placement, unit, network, estValueUSD] {
        analytics.LogBIAdImpressionBanner(AdPlatform, placement, unit, network, estValueUSD);
        evtBannerAdRefresh(unit, network);
    });
}

void HostAdEvents::OnBannerAdFailedToLoad(const std::string& unit, const std::string& error)
{
    // Logged at once on the reporting thread, so this line can appear ahead of work that was
    // queued earlier.
    Log::Info("[OrvaneApp] The banner failed to load: " + error);
    Post([this, unit, error] {
        // The network is asked about when the queued work runs, not when the load failed. The
        // error text travels along just for analytics; the event carries the unit alone.
        if (HasNetwork())
            analytics.LogBIAdRequestFailed(AdPlatform, "banner", unit, error);
        evtBannerAdFailedToLoad(unit);
    });
}

void HostAdEvents::OnBannerAdClicked(const std::string& placement, const std::string& unit, const std::string& network)
{
    Post([this, placement, unit, network] {
        analytics.LogBIAdClickBanner(AdPlatform, placement, unit, network);
        evtBannerAdClicked(unit, network);
    });
}

void HostAdEvents::OnBannerAdPaid(const std::string& placement, const std::string& unit, const std::string& network,
                                  std::int64_t value, const std::string& currencyCode, int precision)
{
    // The default copy capture takes the strings and numbers used below by value. There is no
    // event for a paid report, so the work ends with analytics.
    Post([=, this] {
        analytics.LogBIAdValueBanner(AdPlatform, placement, unit, network, Millionths(value), currencyCode, precision);
    });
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
                                        const std::string& network, float estValueUSD)
{
    Post([this, placement, unit, network, estValueUSD] {
        // Show, click and paid reports read the same member, so an ad keeps one number from its
        // show until its close, unless the date changes in between.
        analytics.LogBIAdImpressionInterstitial(AdPlatform, placement, unit, network, interstitialAdNumber,
                                                estValueUSD);
        evtInterstitialAdShow(placement, unit, network);
    });
}

void HostAdEvents::OnInterstitialAdClosed(const std::string&, const std::string&)
{
    Post([this] {
        // Refreshed before the event, so that a subscriber reading interstitialAdNumber already
        // finds the new count.
        interstitialAdNumber = analytics.InterstitialAdNumber();
        evtInterstitialAdClosed();
    });
}

void HostAdEvents::OnInterstitialAdFailedToLoad(const std::string& unit, const std::string& error)
{
    Log::Info("[OrvaneApp] An interstitial failed to load: " + error);
    Post([this, unit, error] {
        if (HasNetwork())
            analytics.LogBIAdRequestFailed(AdPlatform, "interstitial", unit, error);
        evtInterstitialAdFailedToLoad(unit);
    });
}

void HostAdEvents::OnInterstitialAdFailedToDisplay(const std::string& unit, const std::string& error)
{
    Log::Info("[OrvaneApp] An interstitial failed to display: " + error);
    // The error goes to the log alone: a failed display has no analytics entry, unlike a failed
    // load.
    Post([this, unit] { evtInterstitialAdFailedToDisplay(unit); });
}

void HostAdEvents::OnInterstitialAdClicked(const std::string& placement, const std::string& unit,
                                           const std::string& network)
{
    Post([this, placement, unit, network] {
        analytics.LogBIAdClickInterstitial(AdPlatform, placement, unit, network, interstitialAdNumber);
        evtInterstitialAdClicked(placement, unit, network);
    });
}

void HostAdEvents::OnInterstitialAdPaid(const std::string& placement, const std::string& unit,
                                        const std::string& network, std::int64_t value, const std::string& currencyCode,
                                        int precision)
{
    Post([=, this] {
        analytics.LogBIAdValueInterstitial(AdPlatform, placement, unit, network, interstitialAdNumber,
                                           Millionths(value), currencyCode, precision);
    });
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
    // No impression is written here. For rewarded ads that happens in OnRewardedAdUserEarned, so
    // an ad left before its reward raises the show event without an impression entry.
    Post([this, placement, unit, network] { evtRewardedAdShow(placement, unit, network); });
}

void HostAdEvents::OnRewardedAdClosed(const std::string&, const std::string&)
{
    Post([this] {
        rewardedAdNumber = analytics.RewardedAdNumber();
        evtRewardedAdClosed();
    });
}

void HostAdEvents::OnRewardedAdUserEarned(const std::string& placement, const std::string& unit,
                                          const std::string& network, float estValueUSD)
{
    Post([this, placement, unit, network, estValueUSD] {
        // The impression of a rewarded ad is counted at the reward, with the estimated value that
        // the show report does not carry.
        analytics.LogBIAdImpressionRewarded(AdPlatform, placement, unit, network, rewardedAdNumber, estValueUSD);
        evtRewardedAdUserEarned(placement, unit, network);
    });
}

void HostAdEvents::OnRewardedAdFailedToLoad(const std::string& unit, const std::string& error)
{
    Log::Info("[OrvaneApp] A rewarded ad failed to load: " + error);
    Post([this, unit, error] {
        if (HasNetwork())
            analytics.LogBIAdRequestFailed(AdPlatform, "rewarded", unit, error);
        evtRewardedAdFailedToLoad(unit);
    });
}

void HostAdEvents::OnRewardedAdFailedToShow(const std::string& placement, const std::string& unit,
                                            const std::string& network)
{
    Post([this, placement, unit, network] { evtRewardedAdFailedToShow(placement, unit, network); });
}

void HostAdEvents::OnRewardedAdPaid(const std::string& placement, const std::string& unit, const std::string& network,
                                    std::int64_t value, const std::string& currencyCode, int precision)
{
    Post([=, this] {
        analytics.LogBIAdValueRewarded(AdPlatform, placement, unit, network, rewardedAdNumber, Millionths(value),
                                       currencyCode, precision);
    });
}

// The strings come as network, unit, placement, format, while the other reports go placement,
// unit, network. They share one type, so a swapped pair would still compile.
void HostAdEvents::OnLogAdRevenue(double revenue, const std::string& network, const std::string& unit,
                                  const std::string& placement, const std::string& format)
{
    Post([this, revenue, network, unit, placement, format] {
        // Tested when the work runs, so a callback set after construction is honoured. Calling an
        // empty std::function would throw.
        if (logAdRevenue)
            logAdRevenue(revenue, network, unit, placement, format);
    });
}

} // namespace quorvel::Zentrel
