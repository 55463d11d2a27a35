/*
 * Checks which tokens are sent to the analytics service, and when. Each test stores counters in
 * Preferences, raises events on GameE and compares the tokens that TokenAnalytics kept. StartInit
 * must come before the events, since nothing is reported without it, and Destroy ends the
 * reporting.
 */
#include "services/analytics/AttributionServices.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "platform/Platform.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The tokens that reached the attribution service.
class TokenAnalytics : public Analytics {
public:
    void LogEvent(std::string_view, std::vector<AnalyticsParameter> parameters) override
    {
        // Both calls throw if an event comes without a first parameter or with one that is not
        // text, so such an event cannot pass unnoticed.
        tokens.push_back(std::get<std::string>(parameters.at(0).value));
    }
    std::vector<std::string> tokens;
};

class AttributionServicesTest : public EngineTest {
protected:
    AttributionServicesTest() { Platform().analytics = service; }
    // The platform is shared between tests, so a plain service is put back in place of the
    // recorder.
    ~AttributionServicesTest() override { Platform().analytics = std::make_shared<Analytics>(); }

    std::shared_ptr<TokenAnalytics> service = std::make_shared<TokenAnalytics>();
};

TEST_F(AttributionServicesTest, IsNeverStartedByTheGameAndReportsItsMilestonesWhenStarted)
{
    auto& attribution = Scene::Root().AddChild<AttributionServices>("AttributionServices");
    attribution.SetupConfig();
    EXPECT_EQ(attribution.AppToken(), "k7pm2xq8vdte");
    Preferences::SetString(PlayerPrefKey::DateFirstLaunch, Time::Now().ToString());
    GameE().OnPauseGame(true, 1250);
    EXPECT_THAT(service->tokens, IsEmpty()) << "nothing listens before StartInit";

    Preferences::SetInt(PlayerPrefKey::NumberOpenGame, 2);
    attribution.StartInit();
    // This token comes from StartInit itself, with the stored number of openings at 2, before any
    // event is raised.
    EXPECT_THAT(service->tokens, ElementsAre("n5kwzt"));
    service->tokens.clear();
    Preferences::SetInt(AttributionServices::engagement_second_key_attribution, 0);
    GameE().OnPauseGame(true, 1250);
    // One pause can pass several milestones: 1250 sends three tokens, and the stored progress
    // becomes 3.
    EXPECT_THAT(service->tokens, ElementsAre("c8zvnu", "d9kvlt", "x8rtbe"));
    EXPECT_EQ(Preferences::GetInt(AttributionServices::is_tracking_engagement_second_key_attribution), 3);

    attribution.Destroy();
    service->tokens.clear();
    GameE().OnPauseGame(true, 3000);
    EXPECT_THAT(service->tokens, IsEmpty());
}

TEST_F(AttributionServicesTest, FirstDayCoinsFollowTheGamesOwnCountOfCoinsEarned)
{
    auto& attribution = Scene::Root().AddChild<AttributionServices>("AttributionServices");
    Preferences::SetInt(PlayerPrefKey::LoyalUsers, 1);
    Preferences::SetString(PlayerPrefKey::DateFirstLaunch, Time::Now().ToString());
    attribution.StartInit();
    Preferences::SetInt("coin_earn_key", 1200);
    GameE().EarnCoin(5);
    EXPECT_THAT(service->tokens, ElementsAre("m6tqfa"));
    // The amount in the event is not added up. The game's stored 1200 is copied, although the
    // event said 5.
    EXPECT_EQ(Preferences::GetInt(AttributionServices::coin_earn_key_attribution), 1200);
    Preferences::SetInt("coin_earn_key", 1600);
    GameE().EarnCoin(5);
    // The count is still 1600, so the repeated event sends no second token.
    GameE().EarnCoin(5);
    EXPECT_THAT(service->tokens, ElementsAre("m6tqfa", "b4xrpz"));
    EXPECT_EQ(Preferences::GetInt(AttributionServices::is_tracking_coin_earn_key_attribution), 2);
    attribution.Destroy();
}

} // namespace
} // namespace quorvel
