#include "services/VantorBridge.h"

#include "FakeHost.h"
#include "game/hubs/ServiceEvents.h"
#include "platform/Platform.h"
#include "services/DefaultRemoteConfig.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

using Zentrel::ScriptedRemoteConfig;
using Fetched = RemoteConfig::Fetched;

class VantorBridgeTest : public EngineTest {
protected:
    ~VantorBridgeTest() override { Platform().remoteConfig = std::make_shared<RemoteConfig>(); }

    VantorBridge& Start()
    {
        Platform().remoteConfig = service;
        ServiceE().OnRemoteConfigFetched.Add(owner, [this] { ++fetched; });
        return Scene::Root().AddChild<VantorBridge>("VantorBridge");
    }

    std::shared_ptr<ScriptedRemoteConfig> service = std::make_shared<ScriptedRemoteConfig>();
    int fetched = 0;
};

TEST_F(VantorBridgeTest, OfflineTheDefaultsAloneNeverCountAsFetched)
{
    service->answers.assign(
        100, Fetched{.status = RemoteConfig::FetchStatus::Failure, .reason = RemoteConfig::FailureReason::Error});
    VantorBridge& bridge = Start();
    RunFor(130);
    EXPECT_TRUE(bridge.IsReadyCloud());
    EXPECT_FALSE(bridge.FetchingIsCompleted());
    EXPECT_FALSE(bridge.IsFirstFetchCompleted());
    EXPECT_EQ(service->fetches, 3);
    EXPECT_EQ(fetched, 4) << "the defaults, then each failed fetch";
    // The game's own defaults stand behind every key.
    EXPECT_EQ(RemoteValue("decoration_leaderboard_enable").LongValue, 2);
    EXPECT_EQ(RemoteValue("ads_break_wait_time").LongValue, -1);
}

TEST_F(VantorBridgeTest, AFetchMakesItComplete)
{
    VantorBridge& bridge = Start();
    ASSERT_TRUE(RunUntil([&] { return bridge.FetchingIsCompleted(); }, 2));
    EXPECT_EQ(fetched, 2);
}

TEST_F(VantorBridgeTest, TheSecondDefaultsGoOnlyToWhoeverTakesThem)
{
    auto& defaults = Scene::Root().AddChild<DefaultRemoteConfig>("DefaultRemoteConfig");
    Step(3);
    EXPECT_TRUE(defaults.NeedAddDefault());
    std::vector<std::size_t> handed;
    ServiceE().FBAddDictionaryToDefault.Add(owner, [&](const OrderedMap<std::string, IConfigValue>& map) {
        handed.push_back(map.size());
        EXPECT_EQ(map.at("ab_health_check").LongValue, -1);
        EXPECT_EQ(map.at("weekend_deal_whale_sku").StringValue, "orvane.studio.wordgame.wkendwhale");
        EXPECT_FALSE(map.at("highly_churn").BooleanValue);
    });
    Step(3);
    EXPECT_THAT(handed, testing::ElementsAre(9 + 30 + 5 + 4));
    EXPECT_FALSE(defaults.IsEnabled());

    const auto levels = DefaultRemoteConfig::BuildDefaults().at("random_competition_levels").StringValue;
    EXPECT_TRUE(levels.starts_with("1171,1100,1385,1794,1642,"));
    EXPECT_TRUE(levels.ends_with(",682,1585,1705,1156"));
    std::set<int> distinct;
    for (std::size_t at = 0; at < levels.size();) {
        const std::size_t comma = std::min(levels.find(',', at), levels.size());
        const int level = std::stoi(levels.substr(at, comma - at));
        EXPECT_TRUE(level >= 436 && level <= 1804) << level;
        distinct.insert(level);
        at = comma + 1;
    }
    EXPECT_EQ(distinct.size(), 296u);
}

/// The properties that reached the analytics service.
class PropertyAnalytics : public Analytics {
public:
    void SetUserProperty(std::string_view name, std::string_view value) override
    {
        properties.push_back(std::string(name) + "=" + std::string(value));
    }
    std::vector<std::string> properties;
};

TEST_F(VantorBridgeTest, EveryUserPropertySetBeforeTheCloudIsReadyArrives)
{
    auto analytics = std::make_shared<PropertyAnalytics>();
    Platform().analytics = analytics;
    Start();
    ServiceE().SetUserProperty("Country", "DE");
    ServiceE().SetUserProperty("Experiment", "level_control");
    Step(3);
    EXPECT_THAT(analytics->properties, testing::IsSupersetOf({"Country=DE", "Experiment=level_control"}));
    Platform().analytics = std::make_shared<Analytics>();
}

} // namespace
} // namespace quorvel
