#pragma once

#include "engine/core/Lifetime.h"
#include "engine/scene/Component.h"
#include "events/ports/RewardedAdsPort.h"

#include <optional>
#include <vector>

namespace quorvel {

/// The rewarded ads of the event screens, on the game's road for a rewarded offer: the request names what the ad is
/// for in `GameCore::CurrentWatchAdsType` and asks the ads policy for it; the reward counts only while that is still
/// the request's own kind, and the close answers the request, once. One ad shows at a time, so a second request ends
/// the first unpaid.
class EventRewardedAds final : public Component, public RewardedAdsPort {
public:
    bool IsRewardedAdReady(const std::string& placement) const override;
    void LoadRewardedAd(const Lifetime& owner, std::function<void(bool isLoaded)> answered) override;
    void ShowRewardedAd(const Lifetime& owner, WatchAdsType type, const std::string& placement,
                        const std::string& screenName, std::function<void(bool isRewarded)> done) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Request {
        Ref<const Lifetime> owner;
        WatchAdsType type = WatchAdsType::None;
        std::function<void(bool)> done;
        bool rewarded = false;
    };

    struct Load {
        Ref<const Lifetime> owner;
        std::function<void(bool)> answered;
    };

    void Answer(bool rewarded);
    void AnswerLoads(bool isLoaded);

    std::optional<Request> request;
    std::vector<Load> loads;
};

} // namespace quorvel
