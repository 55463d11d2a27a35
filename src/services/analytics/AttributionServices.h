#pragma once

#include "engine/scene/Component.h"
#include "game/hubs/ServiceEvents.h"

#include <string>

namespace quorvel {

/// Reports a fixed set of milestones to the attribution service: the loyal user, finished games, first-day play time
/// and coins, purchases and ad revenue. The game does not start it: the SDK host starts the attribution service
/// itself. On the desktop the attribution service is the game's own analytics intake.
class AttributionServices : public Component {
public:
    static constexpr auto coin_earn_key_attribution = "coin_earn_key_attribution";
    static constexpr auto is_tracking_coin_earn_key_attribution = "is_tracking_coin_earn_key_attribution";
    static constexpr auto engagement_second_key_attribution = "engagement_second_key_attribution";
    static constexpr auto is_tracking_engagement_second_key_attribution =
        "is_tracking_engagement_second_key_attribution";

    /// The app's token, a setting in assets/services/attribution.json.
    void SetupConfig();
    void StartInit();
    void Destroy();

    static bool IsServiceAvailable();
    void TrackEventNoParam(const std::string& token);
    void LogRevenue(const std::string& productId, float revenue, const std::string& currency,
                    const std::string& transactionId);
    void TrackAdRevenue(const AdRevenue& revenue);

    const std::string& AppToken() const { return appToken; }

private:
    void TrackLoyalUsers();
    void OnGameOverOpened();
    void OnHandleEarnCoin(int amount);
    void HandleEngagementSecond(int seconds);

    std::string appToken;
    std::unique_ptr<Lifetime> tracking;
};

} // namespace quorvel
