/*
 * Checks where a remote value comes from: the table of defaults while no service listens, and the
 * service alone once one does.
 */
#include "game/hubs/RemoteConfig.h"

#include "game/hubs/ServiceEvents.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

using RemoteConfig = EngineTest;

TEST_F(RemoteConfig, WithNoServiceEachKeyHasItsDefault)
{
    EXPECT_EQ(RemoteValue("ads_break_wait_time").LongValue, -1);
    EXPECT_EQ(RemoteValue("time_wait_to_show_interstitial").LongValue, 60);
    EXPECT_EQ(RemoteValue("minimized_duration_to_show_soft_launch").DoubleValue, 180);
    EXPECT_TRUE(RemoteValue("decoration_leaderboard_enable").BooleanValue);
    EXPECT_EQ(RemoteValue("amount_of_free_bee").LongValue, 80);
    EXPECT_EQ(RemoteValue("user_survey_url").StringValue.substr(0, 8), "https://");
    // An unknown key reads as 0 and not as an error, so a misspelt key looks like a real zero.
    EXPECT_EQ(RemoteValue("no_such_key").LongValue, 0);
    // Pins the size and the first key of the table, so adding or removing a default means changing
    // this number.
    EXPECT_EQ(RemoteDefaults().size(), 23u);
    EXPECT_EQ(RemoteDefaults().begin()->first, "android_turn_off_loop_bundle");
}

TEST_F(RemoteConfig, AServiceAnswersForEveryKey)
{
    Lifetime service;
    ServiceE().FBGetRemoteConfigData.Add(
        service, [](const std::string& key) { return IConfigValue::Of(key == "ads_break_wait_time" ? 45 : 0); });
    EXPECT_EQ(RemoteValue("ads_break_wait_time").LongValue, 45);
    // The service's 0 wins over the default of 80: defaults are not used to fill in for an answer
    // that is zero.
    EXPECT_EQ(RemoteValue("amount_of_free_bee").LongValue, 0);
}

} // namespace
} // namespace quorvel
