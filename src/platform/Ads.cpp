/*
 * Plays a network without ads: requests are answered with failures, posted to the next frame so
 * that the caller has returned before its listener runs. Start has to come first, since Report
 * drops its message when there is no listener.
 */
#include "platform/Ads.h"

#include "engine/core/MainThread.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

void AdNetwork::Start(AdNetworkListener& started)
{
    Listen(started);
    Report([](AdNetworkListener& to) { to.OnNetworkStarted(); });
}

void AdNetwork::Load(AdFormat format, const std::string& unitId)
{
    Report([format, unitId](AdNetworkListener& to) { to.OnAdLoadFailed(format, unitId, "No ad network"); });
}

void AdNetwork::Show(AdFormat format, const std::string& unitId, const std::string& placement)
{
    AdInfo info{.unitId = unitId, .placement = placement};
    Report([format, info](AdNetworkListener& to) { to.OnAdDisplayFailed(format, info, "No ad network"); });
}

void AdNetwork::CreateBanner(const std::string& unitId, const std::string&, const BannerLayout&)
{
    Report([unitId](AdNetworkListener& to) { to.OnAdLoadFailed(AdFormat::Banner, unitId, "No ad network"); });
}

// A width of 400 gives 60; 320 gives 48, raised to 50; from 600 on the height stays 90.
float AdNetwork::AdaptiveBannerHeight(float width) const
{
    // A strip about a sixth as high as it is wide, within the heights networks use for phones.
    return std::clamp(std::round(width * 0.15F), 50.0F, 90.0F);
}

void AdNetwork::RequestBid(AdFormat, const std::string&, std::function<void(bool, const std::string&)> answered)
{
    // Bypasses Report, so a bid is answered even when no listener is set.
    PostToNextFrame(*this, [answered = std::move(answered)] { answered(false, "No bidder"); });
}

void AdNetwork::Report(std::function<void(AdNetworkListener&)> report)
{
    PostToNextFrame(*this, [this, report = std::move(report)] {
        // Tested when the report runs, so a Stop after the call still silences it.
        if (listener)
            report(*listener);
    });
}

} // namespace quorvel
