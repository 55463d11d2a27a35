/*
 * Drives VantorBridge from start-up through remote values, copied preferences, user properties and
 * ads, with scripted services in place of the real ones. A test installs its doubles in Platform()
 * and subscribes to ServiceE() first, then adds the bridge to the scene and moves frames or time
 * until the result shows on the hub, in Preferences or in what a double wrote down. The order
 * matters, because the bridge uses the platform's services and raises its first notices as it
 * starts. The platform outlives a test, so plain services are put back at the end.
 */
#include "services/VantorBridge.h"

#include "FakeHost.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/ServiceEvents.h"
#include "platform/Ads.h"
#include "platform/Platform.h"
#include "services/DefaultRemoteConfig.h"
#include "services/ads/IAdManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "support/EngineTest.h"

#include <fmt/format.h>

#include <map>
#include <set>

namespace quorvel {
namespace {

using Zentrel::ScriptedRemoteConfig;
using Fetched = RemoteConfig::Fetched;

class VantorBridgeTest : public EngineTest {
protected:
    ~VantorBridgeTest() override { Platform().remoteConfig = std::make_shared<RemoteConfig>(); }

    // The subscription comes before the bridge exists, so the notice for the defaults is counted
    // along with those for later fetches.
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
    // More failures than the test can use up, so no fetch succeeds by running out of scripted
    // answers.
    service->answers.assign(
        100, Fetched{.status = RemoteConfig::FetchStatus::Failure, .reason = RemoteConfig::FailureReason::Error});
    VantorBridge& bridge = Start();
    // Long enough for retries about a minute apart: three fetches fit, near 0, 60 and 120 seconds.
    // The cloud still counts as ready, because that needs only the defaults, while completion
    // needs a fetch that succeeded.
    RunFor(130);
    EXPECT_TRUE(bridge.IsReadyCloud());
    EXPECT_FALSE(bridge.FetchingIsCompleted());
    EXPECT_FALSE(bridge.IsFirstFetchCompleted());
    EXPECT_EQ(service->fetches, 3);
    EXPECT_EQ(fetched, 1) << "the defaults alone: a failed fetch changes nothing";
    // The game's own defaults stand behind every key.
    EXPECT_EQ(RemoteValue("decoration_leaderboard_enable").LongValue, 2);
    EXPECT_EQ(RemoteValue("ads_break_wait_time").LongValue, -1);
}

TEST_F(VantorBridgeTest, TheFirstStartCopiesTheOldKeysOnceAndKeepsThem)
{
    Preferences::SetString("KEY_FIRST_OPEN_DATE", "1704067200");
    // The counts are of today, so the analytics' own new-day check keeps them.
    const DateTime now = Time::Now();
    // The day has no leading zero but the month does: 5 March 2027 gives 5032027. The text has to
    // match the analytics' own form, or the counts would be taken for those of another day.
    const std::string today = fmt::format("{}{:02}{}", now.Day(), now.Month(), now.Year());
    Preferences::SetString("KEY_LAST_OPEN_DATE", today);
    Preferences::SetInt("KEY_SHOW_BANNER_NUMBER_TODAY", 4);
    Preferences::SetInt("KEY_SHOW_REWARDED_NUMBER_TODAY", 2);
    Preferences::SetFloat("KEY_BANNER_CUM_VALUE_USD", 0.25F);
    Preferences::SetFloat("KEY_AD_INTERSTITIAL_CUM_VALUE_USD", 1.5F);
    Preferences::SetFloat("KEY_AD_CUM_SUM_VALUE_USD", 1.75F);
    Start();
    EXPECT_EQ(Preferences::GetString(Zentrel::AnalyticsManager::KEY_FIRST_OPEN_DATE), "1704067200");
    EXPECT_EQ(Preferences::GetString("LAST_OPEN_DATE"), today);
    EXPECT_EQ(Preferences::GetInt("SHOW_BANNER_NUMBER_TODAY"), 4);
    // The fallback of -1 differs from the expected 0, so this passes only if the copy really wrote
    // the key. The rewarded value below is checked the same way.
    EXPECT_EQ(Preferences::GetInt("SHOW_INTERSTITIAL_NUMBER_TODAY", -1), 0) << "a missing old key gives its default";
    EXPECT_EQ(Preferences::GetInt("SHOW_REWARDED_NUMBER_TODAY"), 2);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("BANNER_AD_CUM_VALUE_USD"), 0.25F);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("INTERSTITIAL_AD_CUM_VALUE_USD"), 1.5F);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("REWARDED_AD_CUM_VALUE_USD", -1), 0);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("AD_CUM_SUM_VALUE_USD"), 1.75F);
    EXPECT_EQ(Preferences::GetInt("KEY_SHOW_BANNER_NUMBER_TODAY"), 4) << "the old keys stay";

    // Once the analytics keep a first open of their own, a later start copies nothing over their counts.
    Preferences::SetInt("SHOW_BANNER_NUMBER_TODAY", 9);
    // Differs from the old key's 1704067200, as the 9 differs from the old count of 4, so a second
    // copy would show in either value.
    Preferences::SetString(Zentrel::AnalyticsManager::KEY_FIRST_OPEN_DATE, "1704153600");
    Restart();
    Start();
    EXPECT_EQ(Preferences::GetInt("SHOW_BANNER_NUMBER_TODAY"), 9);
    EXPECT_EQ(Preferences::GetString(Zentrel::AnalyticsManager::KEY_FIRST_OPEN_DATE), "1704153600");
}

TEST_F(VantorBridgeTest, AFetchMakesItComplete)
{
    VantorBridge& bridge = Start();
    ASSERT_TRUE(RunUntil([&] { return bridge.FetchingIsCompleted(); }, 2));
    // One notice for the defaults and one for the fetch.
    EXPECT_EQ(fetched, 2);
}

TEST_F(VantorBridgeTest, TheSecondDefaultsGoOnlyToWhoeverTakesThem)
{
    auto& defaults = Scene::Root().AddChild<DefaultRemoteConfig>("DefaultRemoteConfig");
    // Nobody listens to the hand-over yet, so the component keeps waiting with its defaults still
    // to give.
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
    // A single hand-over of 48 entries. The component disables itself after it, so later frames do
    // not hand the map out again.
    EXPECT_THAT(handed, testing::ElementsAre(9 + 30 + 5 + 4));
    EXPECT_FALSE(defaults.IsEnabled());

    const auto levels = DefaultRemoteConfig::BuildDefaults().at("random_competition_levels").StringValue;
    EXPECT_TRUE(levels.starts_with("1171,1100,1385,1794,1642,"));
    EXPECT_TRUE(levels.ends_with(",682,1585,1705,1156"));
    std::set<int> distinct;
    // Walks the comma-separated list. For the last number find returns npos, which min turns into
    // the size; at then lands one past the end and the loop stops.
    for (std::size_t at = 0; at < levels.size();) {
        const std::size_t comma = std::min(levels.find(',', at), levels.size());
        const int level = std::stoi(levels.substr(at, comma - at));
        EXPECT_TRUE(level >= 436 && level <= 1804) << level;
        distinct.insert(level);
        at = comma + 1;
    }
    // A set drops repeats, so this counts the different levels in the list.
    EXPECT_EQ(distinct.size(), 296u);
}

/// The properties that reached the analytics service.
class PropertyAnalytics : public Analytics {
public:
    void SetUserProperty(std::string_view name, std::string_view value) override
    {
        // The views are copied into a string because the text behind them need not outlive the
        // call.
        properties.push_back(std::string(name) + "=" + std::string(value));
    }
    std::vector<std::string> properties;
};

TEST_F(VantorBridgeTest, EveryUserPropertySetBeforeTheCloudIsReadyArrives)
{
    // Installed before the bridge starts, so it is the service in place when the held properties
    // are passed on.
    auto analytics = std::make_shared<PropertyAnalytics>();
    Platform().analytics = analytics;
    Start();
    ServiceE().SetUserProperty("Country", "DE");
    ServiceE().SetUserProperty("Experiment", "level_control");
    Step(3);
    // A superset is enough, since start-up may set properties of its own beside these two.
    EXPECT_THAT(analytics->properties, testing::IsSupersetOf({"Country=DE", "Experiment=level_control"}));
    Platform().analytics = std::make_shared<Analytics>();
}

/// An ad network that fills the loads it is asked for, as many as the test allows of a unit, and writes down what it
/// is asked to show.
class ScriptedAds : public AdNetwork {
public:
    void Load(AdFormat format, const std::string& unitId) override
    {
        // The count is tested and then lowered. With 1 left the first load is filled and leaves 0,
        // and the next one fails; a unit set to 0 fails from the start and goes on failing. The
        // first half of the condition keeps units without an entry out of the count.
        if (const auto left = fills.find(unitId); left != fills.end() && left->second-- <= 0)
            return Report([format, unitId](AdNetworkListener& to) { to.OnAdLoadFailed(format, unitId, "No fill"); });
        Report([this, format, unitId](AdNetworkListener& to) {
            // The unit becomes ready in the same report that tells the listener, so IsReady and
            // OnAdLoaded agree.
            ready.insert(unitId);
            to.OnAdLoaded(format, {.unitId = unitId, .networkName = "HouseAds"});
        });
    }
    bool IsReady(const std::string& unitId) const override { return ready.contains(unitId); }
    void Show(AdFormat format, const std::string& unitId, const std::string& placement) override
    {
        shows.push_back(unitId + " at " + placement);
        // A load is good for one show: the unit has to be loaded again before it is ready again.
        ready.erase(unitId);
        const AdInfo info{.unitId = unitId, .networkName = "HouseRewardedAdapter", .placement = placement};
        Report([format, info](AdNetworkListener& to) {
            to.OnAdDisplayed(format, info);
            // The reward comes between display and hiding, and only for the rewarded format.
            if (format == AdFormat::Rewarded)
                to.OnRewardEarned(info, "coins", 25);
            to.OnAdHidden(format, info);
        });
    }

    std::vector<std::string> shows;
    std::set<std::string> ready;
    /// Loads of a unit that are still filled; a unit not named here is filled every time.
    std::map<std::string, int> fills;
};

class VantorBridgeAdsTest : public VantorBridgeTest {
protected:
    ~VantorBridgeAdsTest() override { Platform().ads = std::make_shared<AdNetwork>(); }

    /// The bridge once the ad layer has started, with the start-up arm of the ads test that the policy stored.
    VantorBridge& StartWithArm(int arm)
    {
        Preferences::SetInt(PlayerPrefKey::RemoteABTAdsTypeKey, arm);
        Platform().ads = ads;
        ServiceE().MediationSDKInited.Add(owner, [this] { ++sdkStarted; });
        VantorBridge& bridge = Start();
        bridge.Host()->AdEvents()->evtInterstitialAdStartLoading.Add(
            owner, [this](const std::string& unit) { requested.push_back(unit); });
        EXPECT_TRUE(RunUntil([this] { return sdkStarted > 0; }, 2));
        RunFor(1);
        return bridge;
    }

    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    int sdkStarted = 0;
    /// The interstitial units that the bridge asked for, in order.
    std::vector<std::string> requested;
};

TEST_F(VantorBridgeAdsTest, TheArmOfTheTestPreloadsColdStartThenSoftLaunchThenTheBreak)
{
    // Arm 1 adds the cold start, arm 2 the soft launch and arm 3 both, in that order; the break is
    // loaded last in all four.
    const struct {
        int arm;
        std::vector<std::string> loads;
    } cases[] = {
        {0, {"house-ad-break"}},
        {1, {"house-cold-start", "house-ad-break"}},
        {2, {"house-soft-launch", "house-ad-break"}},
        {3, {"house-cold-start", "house-soft-launch", "house-ad-break"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.arm);
        // A new network for each arm, so no unit is still ready from the arm before. StartWithArm
        // installs whatever ads points to, so this must come first.
        ads = std::make_shared<ScriptedAds>();
        sdkStarted = 0;
        requested.clear();
        StartWithArm(each.arm);
        EXPECT_EQ(requested, each.loads);
        EXPECT_EQ(sdkStarted, 1);
        Restart();
    }
}

TEST_F(VantorBridgeAdsTest, AColdStartIsShownOnceWhenItComesInTimeAndNeverAfterTheTimeOut)
{
    // No fill for the cold start, so the preload of arm 1 fails and the request to show finds
    // nothing ready.
    ads->fills["house-cold-start"] = 0;
    VantorBridge& bridge = StartWithArm(1);
    Zentrel::IAdManager& manager = *bridge.Host()->AdManager();
    ServiceE().ShowAdsColdStart();
    RunFor(1);
    EXPECT_THAT(ads->shows, testing::IsEmpty()) << "not loaded: it waits";

    // It loads while the bridge waits: shown at once, and only once.
    ads->fills["house-cold-start"] = 1;
    // The load itself triggers the show, as the earlier request is still waiting. Only one fill
    // was allowed, so the unit is not ready when it is asked for again below.
    manager.RequestColdStartAd(false);
    RunFor(1);
    EXPECT_THAT(ads->shows, testing::ElementsAre("house-cold-start at inter_coldstart"));

    // Asked again before it has loaded: the time-out ends the wait, and the load that comes after it shows nothing.
    ads->shows.clear();
    ServiceE().ShowAdsColdStart();
    ServiceE().TimeOutAdsColdStart();
    // With no entries left, the next load is filled. The ad being ready but not shown proves that
    // the time-out ended the wait, not that the load failed.
    ads->fills.clear();
    manager.RequestColdStartAd(false);
    RunFor(1);
    EXPECT_TRUE(manager.IsColdStartAdReady());
    EXPECT_THAT(ads->shows, testing::IsEmpty());
}

TEST_F(VantorBridgeAdsTest, ARewardReachesTheGameWithoutItsTypeOrAmountAndOtherUnitsLoadingChangeNothing)
{
    // Keeps the bridge waiting for a cold start that does not come, so that another unit can load
    // in the meantime.
    ads->fills["house-cold-start"] = 0;
    StartWithArm(1);
    ServiceE().ShowAdsColdStart();
    RunFor(1);
    // The level-end unit loads while the bridge waits for the cold start: it is not shown in its place.
    ServiceE().RequestInterstitial();
    RunFor(1);
    EXPECT_TRUE(ServiceE().IsInterstitialReady());
    EXPECT_THAT(ads->shows, testing::IsEmpty());

    std::vector<std::string> rewards;
    ServiceE().OnRewardVideoRewarded.Add(owner,
                                         [&](const std::string& network, const std::string& type, double amount) {
                                             rewards.push_back(network + "|" + type + "|" + std::to_string(amount));
                                         });
    ServiceE().RequestRewardedVideo();
    RunFor(1);
    ASSERT_TRUE(ServiceE().IsRewardedAdsReady());
    ServiceE().ShowRewardedVideo("reward_coin");
    RunFor(1);
    EXPECT_THAT(ads->shows, testing::ElementsAre("house-rewarded at reward_coin"));
    // The network double reports 25 coins, but the game receives an empty type and an amount of 0,
    // which to_string writes with six decimals. Only the adapter's name comes through.
    EXPECT_THAT(rewards, testing::ElementsAre("HouseRewardedAdapter||0.000000"));
}

} // namespace
} // namespace quorvel
