#include "services/tracking/TrackingMgr.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The table with a recording service behind the hub: each event as "NAME a=1 b=x".
class TrackingMgrTest : public EngineTest {
protected:
    void BindService()
    {
        ServiceE().TrackEvent.Add(owner, [this](const std::string& name, const std::vector<TrackingParameter>& list) {
            std::string line = name + (list.empty() ? " []" : "");
            for (const TrackingParameter& parameter : list)
                line += " " + parameter.ID + "=" + parameter.GetValueAsString();
            sent.push_back(line);
        });
        ServiceE().TrackEventNoParam.Add(owner, [this](const std::string& name) { sent.push_back(name); });
        ServiceE().SetUserProperty.Add(owner, [this](const std::string& name, const std::string& value) {
            properties.push_back(name + "=" + value);
        });
    }

    TrackingMgr& Make() { return Scene::Root().AddChild<TrackingMgr>("TrackingMgr"); }

    std::vector<std::string> sent;
    std::vector<std::string> properties;
};

TEST_F(TrackingMgrTest, SendsOnlyWhileTheServiceIsBoundAndStopsWithTheTable)
{
    TrackingMgr& table = Make();
    EXPECT_TRUE(GameE().InitedTracking);
    GameE().GameStart(3);
    EXPECT_THAT(sent, IsEmpty());
    EXPECT_THAT(properties, IsEmpty());

    BindService();
    int others = 0;
    GameE().GameStart.Add(owner, [&](int) { ++others; });
    GameE().GameStart(3);
    GameE().ScreenView("scr_home");
    GameE().ButtonTap("btn_play");
    GameE().GameRating(4);
    GameE().OnShowSurveyBtn();
    GameE().TrackingSaveprogressMulti();
    GameE().Tracking_PN_PERMISSION(5, 7, 2);
    GameE().PermissionTrackingiOS14(2, "B", "show");
    EXPECT_THAT(sent, ElementsAre("START_GAME level=3", "screen_view screen_name=scr_home screen_class=scr_home",
                                  "select_content content_type=btn_play", "RATING RATE=IDs_star4", "ENABLE_SURVEY []",
                                  "SAVE_PROGRESS_MULTI", "PN_PERMISSION level=1 pn_allow=1 pn_change_count=2",
                                  "AB_Group2_VariantB action=show"));

    table.Object().Destroy();
    Step();
    EXPECT_FALSE(GameE().InitedTracking);
    sent.clear();
    GameE().GameStart(4);
    EXPECT_THAT(sent, IsEmpty());
    EXPECT_EQ(others, 2) << "the other subscribers stay";
}

TEST_F(TrackingMgrTest, SetsTheCountryWhenTheServiceIsThere)
{
    BindService();
    Make();
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0].substr(0, 8), "Country=");
    EXPECT_EQ(properties[0].size(), 10u) << properties[0];
}

TEST_F(TrackingMgrTest, FirstDayCoinsAndPlayTime)
{
    BindService();
    Make();
    Preferences::SetString(PlayerPrefKey::DateFirstLaunch, Time::Now().ToString());
    GameE().EarnCoin(2000);
    EXPECT_THAT(sent, ElementsAre("d0_965Coins_Earned", "d0_1000Coins_Earned", "d0_1500Coins_Earned"));
    EXPECT_EQ(Preferences::GetInt("is_tracking_coin_earn_key"), 3);
    sent.clear();
    GameE().EarnCoin(100);
    EXPECT_THAT(sent, IsEmpty());

    GameE().OnPauseGame(true, 950);
    EXPECT_THAT(sent, ElementsAre("d0_600s_played", "d0_900s_played"));
    GameE().OnPauseGame(false, 0);
    EXPECT_EQ(Preferences::GetInt("is_tracking_engagement_second_key"), 2);
}

TEST_F(TrackingMgrTest, PlayTimeWithoutTheServiceWaitsForALaterPause)
{
    Make();
    Preferences::SetString(PlayerPrefKey::DateFirstLaunch, Time::Now().ToString());
    GameE().OnPauseGame(true, 950);
    GameE().EarnCoin(1000);
    EXPECT_EQ(Preferences::GetInt("is_tracking_engagement_second_key"), 0);
    EXPECT_EQ(Preferences::GetInt("is_tracking_coin_earn_key"), 2) << "coins move on regardless";
    BindService();
    GameE().OnPauseGame(true, 0);
    EXPECT_THAT(sent, ElementsAre("d0_600s_played", "d0_900s_played"));
}

TEST_F(TrackingMgrTest, NamesTheAdNetworkAndTheDecorationProduct)
{
    const std::string both = "HouseRewardedAdapter+HouseBannerAdapter";
    const std::string empty;
    const std::string other = "SomeNetwork";
    EXPECT_EQ(TrackingMgr::GetAdsNetwork(nullptr), "Unknow network!");
    EXPECT_EQ(TrackingMgr::GetAdsNetwork(&empty), "");
    EXPECT_EQ(TrackingMgr::GetAdsNetwork(&both), "house_banner");
    EXPECT_EQ(TrackingMgr::GetAdsNetwork(&other), "SomeNetwork");
    EXPECT_EQ(TrackingMgr::DecorationProductId(DecorGroup::Background, 5), "bg005");
    EXPECT_EQ(TrackingMgr::DecorationProductId(DecorGroup::Avatar, 120), "avt120");
    EXPECT_EQ(TrackingMgr::DecorationProductId(DecorGroup::Tile, 1234), "tile1234");

    BindService();
    Make();
    ServiceE().OnRewardVideoRewarded("HouseAds", "coins", 25);
    GameE().WeeklyEventComplete("we_20270105_1");
    GameE().WeeklyEventV2Complete("we_20270105_2", 7);
    GameE().TrackingCollectPass("bp_20270105", "endgift", true, 3);
    EXPECT_THAT(sent, ElementsAre("CompleteRewardedAds ad_network=house", "WEEKLY_EVENT_COMPLETE we_step=we_20270105_1",
                                  "WEEKLY_EVENT_COMPLETE we_step=we_20270105_2 we_item=7",
                                  "COLLECT_PASS pass_id=bp_20270105 stage_id=endgift premium=1 days_since_begin=3"));
}

} // namespace
} // namespace quorvel
