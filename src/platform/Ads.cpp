#include "platform/Ads.h"

#include "engine/core/MainThread.h"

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

void AdNetwork::CreateBanner(const std::string& unitId, const std::string&)
{
    Report([unitId](AdNetworkListener& to) { to.OnAdLoadFailed(AdFormat::Banner, unitId, "No ad network"); });
}

void AdNetwork::RequestBid(AdFormat, const std::string&, std::function<void(bool, const std::string&)> answered)
{
    PostToNextFrame(*this, [answered = std::move(answered)] { answered(false, "No bidder"); });
}

void AdNetwork::Report(std::function<void(AdNetworkListener&)> report)
{
    PostToNextFrame(*this, [this, report = std::move(report)] {
        if (listener)
            report(*listener);
    });
}

} // namespace quorvel
