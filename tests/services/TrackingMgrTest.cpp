/*
 * Checks how TrackingMgr turns the notices of the game and service hubs into named analytics
 * events. A test raises a notice on GameE() or ServiceE(), the table translates it, and what it
 * raises on TrackEvent, TrackEventNoParam or SetUserProperty is recorded as text and compared.
 * Whether those three have a subscriber matters in itself, so tests choose when to call
 * BindService. Milestone progress lives in Preferences and the player's level in UserProfile,
 * which is why several tests store values before they create the objects that read them.
 */
#include "services/tracking/TrackingMgr.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/levels/LevelReader.h"
#include "game/play/LevelStatistic.h"
#include "game/profile/UserProfile.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The table with a recording service behind the hub: each event as "NAME a=1 b=x".
class TrackingMgrTest : public EngineTest {
protected:
    // Stands in for the analytics service by subscribing to the three hub events that the table
    // raises. An empty parameter list is written as " []", so an event sent through TrackEvent
    // with no parameters can be told from one sent through TrackEventNoParam, which gives the bare
    // name.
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
    // With nobody bound to the service events this notice is dropped, not queued: it does not turn
    // up in the list checked after BindService.
    GameE().GameStart(3);
    EXPECT_THAT(sent, IsEmpty());
    EXPECT_THAT(properties, IsEmpty());

    BindService();
    int others = 0;
    // A second subscriber on the same notice, added after the first GameStart. It counts the one
    // raised with the table alive and the one raised after the table is gone, hence 2 at the end.
    GameE().GameStart.Add(owner, [&](int) { ++others; });
    GameE().GameStart(3);
    GameE().ScreenView("scr_home");
    GameE().ButtonTap("btn_play");
    GameE().GameRating(4);
    GameE().OnShowSurveyBtn();
    GameE().TrackingSaveprogressMulti();
    GameE().Tracking_PN_PERMISSION(5, 7, 2);
    GameE().PermissionTrackingiOS14(2, "B", "show");
    // The values are not always the arguments. The screen name is sent as the class too, a rating
    // of 4 becomes IDs_star4, and of the permission's 5, 7 and 2 only the 2 arrives as given,
    // beside level=1 and pn_allow=1. ENABLE_SURVEY goes out with an empty list,
    // SAVE_PROGRESS_MULTI with none.
    EXPECT_THAT(sent, ElementsAre("START_GAME level=3", "screen_view screen_name=scr_home screen_class=scr_home",
                                  "select_content content_type=btn_play", "RATING RATE=IDs_star4", "ENABLE_SURVEY []",
                                  "SAVE_PROGRESS_MULTI", "PN_PERMISSION level=1 pn_allow=1 pn_change_count=2",
                                  "AB_Group2_VariantB action=show"));

    // The step lets the destruction take effect before the next notice. InitedTracking stays true
    // afterwards, so it tells that a table was once set up, not that one is still listening.
    table.Object().Destroy();
    Step();
    EXPECT_TRUE(GameE().InitedTracking);
    sent.clear();
    GameE().GameStart(4);
    EXPECT_THAT(sent, IsEmpty());
    EXPECT_EQ(others, 2) << "the other subscribers stay";
}

TEST_F(TrackingMgrTest, SetsTheStoredCountryNameWhenTheServiceIsThere)
{
    // The service has to be bound before Make, because the country is set while the table starts
    // and no notice is raised here to bring it out later.
    BindService();
    TrackingMgr& first = Make();
    EXPECT_THAT(properties, ElementsAre("Country=Unknown")) << "no country lookup has stored a name";

    properties.clear();
    first.Object().Destroy();
    Step();
    // The name is stored while no table exists, so the second one finds it at its start and sends
    // it in place of Unknown.
    Preferences::SetString("country_name", "Portugal");
    Make();
    EXPECT_THAT(properties, ElementsAre("Country=Portugal"));
}

TEST_F(TrackingMgrTest, FirstDayCoinsAndPlayTime)
{
    BindService();
    Make();
    // A first launch of now makes this day 0, the d0 in the event names.
    Preferences::SetString(PlayerPrefKey::DateFirstLaunch, Time::Now().ToString());
    // One gain can pass several milestones: 2000 coins pass 965, 1000 and 1500, and all three are
    // sent in rising order. The preference holds how many have been passed, so the 100 coins that
    // follow send nothing again.
    GameE().EarnCoin(2000);
    EXPECT_THAT(sent, ElementsAre("d0_965Coins_Earned", "d0_1000Coins_Earned", "d0_1500Coins_Earned"));
    EXPECT_EQ(Preferences::GetInt("is_tracking_coin_earn_key"), 3);
    sent.clear();
    GameE().EarnCoin(100);
    EXPECT_THAT(sent, IsEmpty());

    // Play time works the same way: 950 seconds pass both 600 and 900. The stored count is checked
    // after the resume notice, which adds no time of its own.
    GameE().OnPauseGame(true, 950);
    EXPECT_THAT(sent, ElementsAre("d0_600s_played", "d0_900s_played"));
    GameE().OnPauseGame(false, 0);
    EXPECT_EQ(Preferences::GetInt("is_tracking_engagement_second_key"), 2);
}

TEST_F(TrackingMgrTest, PlayTimeWithoutTheServiceWaitsForALaterPause)
{
    Make();
    Preferences::SetString(PlayerPrefKey::DateFirstLaunch, Time::Now().ToString());
    // Nobody is bound yet, and the two kinds of milestone differ here. Play time keeps its count
    // at 0, so its events are still owed, while 1000 coins move the coin count to 2, past 965 and
    // 1000, though no event went out.
    GameE().OnPauseGame(true, 950);
    GameE().EarnCoin(1000);
    EXPECT_EQ(Preferences::GetInt("is_tracking_engagement_second_key"), 0);
    EXPECT_EQ(Preferences::GetInt("is_tracking_coin_earn_key"), 2) << "coins move on regardless";
    BindService();
    // This pause brings 0 seconds, so the 950 of the earlier one must have been kept. Only the
    // play-time events appear; the coin milestones that passed unheard are not sent again.
    GameE().OnPauseGame(true, 0);
    EXPECT_THAT(sent, ElementsAre("d0_600s_played", "d0_900s_played"));
}

TEST_F(TrackingMgrTest, NamesTheAdNetworkAndTheDecorationProduct)
{
    const std::string both = "HouseRewardedAdapter+HouseBannerAdapter";
    const std::string empty;
    const std::string other = "SomeNetwork";
    // A null name and an empty one are different cases: null gives the fixed text, spelled exactly
    // so, and an empty name stays empty.
    EXPECT_EQ(TrackingMgr::GetAdsNetwork(nullptr), "Unknow network!");
    EXPECT_EQ(TrackingMgr::GetAdsNetwork(&empty), "");
    // When a name holds both adapters the banner wins, although the rewarded adapter stands first
    // in the string. An unlisted network passes through unchanged.
    EXPECT_EQ(TrackingMgr::GetAdsNetwork(&both), "house_banner");
    EXPECT_EQ(TrackingMgr::GetAdsNetwork(&other), "SomeNetwork");
    // The number is padded with zeros to three digits and never cut: 5 gives 005, 120 stays as it
    // is and 1234 keeps its four digits.
    EXPECT_EQ(TrackingMgr::DecorationProductId(DecorGroup::Background, 5), "bg005");
    EXPECT_EQ(TrackingMgr::DecorationProductId(DecorGroup::Avatar, 120), "avt120");
    EXPECT_EQ(TrackingMgr::DecorationProductId(DecorGroup::Tile, 1234), "tile1234");

    BindService();
    Make();
    // Only the network reaches the event, shortened from HouseAds to house; the reward's type and
    // amount are left out. Both weekly completions share one event name, and the second version
    // adds we_item.
    ServiceE().OnRewardVideoRewarded("HouseAds", "coins", 25);
    GameE().WeeklyEventComplete("we_20270105_1");
    GameE().WeeklyEventV2Complete("we_20270105_2", 7);
    GameE().TrackingCollectPass("bp_20270105", "endgift", true, 3);
    EXPECT_THAT(sent, ElementsAre("CompleteRewardedAds ad_network=house", "WEEKLY_EVENT_COMPLETE we_step=we_20270105_1",
                                  "WEEKLY_EVENT_COMPLETE we_step=we_20270105_2 we_item=7",
                                  "COLLECT_PASS pass_id=bp_20270105 stage_id=endgift premium=1 days_since_begin=3"));
}

/// Each event of the tables as "NAME id:TYPE=value ...", raised with a player whose highest level is 40.
TEST_F(TrackingMgrTest, TheGameCountsThatPassedBeforeAreCaughtUpOnceAndEachLaterOneIsSentAtItsCount)
{
    // Stored before the profile is created, since the profile loads its data from here.
    Preferences::SetString(UserProfile::PROFILE_DATA, R"({"CurrentLevel":5,"HighestLevel":5,"NumberGame":4})");
    UserProfile& profile =
        Scene::Root().AddChild<UserProfile>("UserProfile", Scene::Root().AddChild<LevelReader>("LevelReader"));
    Make();
    GameE().OnGameOverOpen();
    EXPECT_THAT(sent, IsEmpty()) << "nothing without the service, and nothing caught up";
    BindService();
    // The first game over with the service bound looks back over the milestones up to the current
    // count. The profile stands at 4 games, so 3 is owed. The earlier call must not have marked
    // the catch-up as done, or this list would be empty.
    GameE().OnGameOverOpen();
    EXPECT_THAT(sent, ElementsAre("finish_3th_games")) << "game 4 catches up 3, and has no event of its own";
    sent.clear();
    // From here an event needs the exact count: 5 and 12 are milestones, 6 is not and sends
    // nothing.
    for (const int games : {5, 6, 12}) {
        profile.NumberGame() = games;
        GameE().OnGameOverOpen();
    }
    EXPECT_THAT(sent, ElementsAre("finish_5th_games", "finish_12th_games"));

    // A new player's first milestone comes from its count alone.
    Preferences::DeleteKey("OldUserFinishGameCloudKey");
    // Both catch-up marks are cleared, so the table treats the player as one it has not looked
    // back over yet.
    Preferences::DeleteKey("OldUserFinishGameCloudV220Key");
    sent.clear();
    // At 1 game the look back finds nothing owed but still counts as done. At 3 the milestone is
    // therefore sent once, not a second time by the catch-up.
    profile.NumberGame() = 1;
    GameE().OnGameOverOpen();
    profile.NumberGame() = 3;
    GameE().OnGameOverOpen();
    EXPECT_THAT(sent, ElementsAre("finish_3th_games"));
}

// Raises the notices one after another and compares the whole output in order. It binds recorders
// of its own instead of calling BindService, because the parameter types must show in the text: an
// analytics service treats an INT and a LONG, or a number and a string, as different things.
TEST_F(TrackingMgrTest, EveryEventOfTheTablesGoesOutNamedTypedAndInOrder)
{
    Preferences::SetString(UserProfile::PROFILE_DATA,
                           R"({"CurrentLevel":40,"HighestLevel":40,"NumberGame":7,"NumberDailyChallengeCompleted":2})");
    Scene::Root().AddChild<UserProfile>("UserProfile", Scene::Root().AddChild<LevelReader>("LevelReader"));
    Make();
    std::vector<std::string> typed;
    ServiceE().TrackEvent.Add(owner, [&](const std::string& name, const std::vector<TrackingParameter>& list) {
        // Indexed by the numeric value of the parameter's type, so the names must stay in the
        // order of that enum.
        static constexpr const char* Types[] = {"INT", "STRING", "FLOAT", "LONG"};
        std::string line = name + (list.empty() ? " []" : "");
        for (const TrackingParameter& parameter : list)
            line +=
                " " + parameter.ID + ":" + Types[static_cast<int>(parameter.Type)] + "=" + parameter.GetValueAsString();
        typed.push_back(line);
    });
    ServiceE().TrackEventNoParam.Add(owner, [&](const std::string& name) { typed.push_back(name); });
    // The level=40 in many of the lines below comes from this profile and not from the notices, so
    // the test stops here if it was not loaded.
    ASSERT_EQ(UserProfile::Instance()->HighestLevel(), 40);

    GameEvents& game = GameE();
    ServiceEvents& hub = ServiceE();
    // The classic game and the daily challenge use separate fields of the same struct, so filling
    // only one set shows which set a notice reads. 42.5 and 30.25 are exact in binary, which keeps
    // their text stable. The game number 7 and the challenge number 2 come from the profile
    // instead.
    LevelStatistic classic{.Level = 12, .TimeSpent = 42.5f, .TimeStampStart = 1800000000, .InCorrectWordCount = 3};
    LevelStatistic daily{.DCTimeSpent = 30.25f, .DCTimeStampStart = 1800000100, .DCInCorrectWordCount = 1};
    // Play, the daily challenge, screens and rewards.
    game.GameStart(12);
    game.GameOver(classic);
    game.DCGameStart(100123);
    game.DCGameOver(daily, true);
    game.ScreenView("scr_shop");
    game.ButtonTap("btn_watch_ads");
    game.OnViewDictionaryFrom("BONUS_WORD");
    game.TrackingSaveprogressSuccess(LoginType::Facebook);
    game.TrackingSaveprogressSuccess(LoginType::Apple);
    game.COLLECT_DAILY_REWARD("day_3", 3);
    game.COLLECT_30DAY_REWARD("day_30_2");
    game.OnGetComebackGift(9);
    game.OnABTLevelSetVariantChange(2, "variant_0", "variant_2", 1);
    // Ads.
    hub.OnBannerFailedToLoad();
    hub.OnInterstitialFailedToLoad();
    hub.OnRewardVideoFailedToLoad();
    hub.OnInterstitialOpened("HouseInterstitialAdapter");
    hub.OnBannerLeftApplication("SomeNetwork");
    // An empty network name is sent as an empty value; the parameter is not dropped.
    hub.OnInterstitialLeftApplication("");
    hub.OnTriggerAdsBreak();
    // Currencies and the piggy bank: the level sent is the highest, whatever the notice says.
    game.VirtualCurrencyEarn("Action_Phase", "Hint", 1, 5, 1);
    game.VirtualCurrencySpend("Coin", 120, "Buy_Booster", 5);
    game.TrackingPiggyBankCollect("piggy_full", 2);
    // Tutorials, quests, notifications.
    game.TutorialStart();
    game.TutorialStep(3, "Shuffle_Hint");
    game.TutorialDailyStep(2, "Daily_Connect_First_Word");
    // The 14 given here is sent as it is, unlike the notices whose level is replaced by the
    // player's highest.
    game.TutorialDynamicStep(14, "Shop");
    game.TutorialComplete();
    game.StartQuest(4, 1);
    game.EndQuest(4, 1);
    game.EndQuestNoClaim(5, 1, "01/05/2027");
    // The 3 does not reach the event: both soft notification events carry the highest level, 40.
    game.Tracking_SOFT_PN_SHOW(3);
    game.Tracking_SOFT_PN_ALLOW(3);
    // These times go out as INT while the start times of games go out as LONG. 1800000300 still
    // fits, as a 32-bit int ends at 2147483647.
    game.Tracking_PN_SENT("pn_1", 1800000200);
    game.Tracking_PN_DELIVERED("pn_1", 1800000200);
    game.Tracking_PN_OPEN("pn_1", 1800000200, 1800000300);
    // Live events.
    game.WeeklyEventStart("we_bee_honey_20270105");
    game.WeeklyEventProgress("we_bee_honey_20270105_3");
    game.WeeklyEventReset("we_bee_honey_20270105_1");
    game.WeeklyEventV2Reset("we_mole_garden_20270105_1", 5);
    // Another level that is passed on as given: 12 goes out, not 40.
    game.WeeklyEventV2Item("we_mole_garden_20270105", 12, 4);
    game.TrackingCollectPass("bp_20270105", "3", false, 2);
    game.TrackingTournamentStart();
    game.TrackingTournamentComplete(320, 4);
    game.TrackingOpenTournamentScreen(2, "tnm_a_20270105");
    game.TrackingProgressTournament(100, "tnm_a_20270105");
    game.TrackingEndTournamentRank(4, "tnm_a_20270105");
    game.SocialEventStart("race_a_20270108");
    game.SocialEventProgress("race_a_20270108_1");
    game.SocialEventComplete("race_a_20270108_1", 2, 15);
    game.SocialEventReward("race_a_20270108", 2);
    // Teams, team tournaments and decoration.
    game.OnTeamJoin();
    game.OnTeamCreate();
    game.OnTeamActivities("give_help");
    // Only the step name is sent. The step number 3 is dropped and the level is the profile's 40.
    game.OnTeamTutorial(3, "join_team");
    game.TrackingTeamTournamentStart();
    // The last two arguments are the rank among the members, 2, and then the rank of the team, 5.
    game.TrackingTeamTournamentComplete("team_9", 30, 400, 2, 5);
    game.TrackingOpenTeamTournamentScreen(1, "ttnm_20270105");
    game.TrackingProgressTeamTournamentTeams("team_9", 500, "ttnm_20270105");
    game.TrackingProgressTeamTournamentMembers(60, "ttnm_20270105");
    // Here the ranks come the other way round, the team's 5 before the member's 2. Both are plain
    // numbers, so only the expected lines would reveal a swap.
    game.TrackingEndTeamTournamentRank("team_9", 5, 2, "ttnm_20270105");
    // The group and the number are joined into the product id, tile007, by the same rule as
    // DecorationProductId.
    game.BuyDecoration(7, DecorGroup::Tile, 300);
    game.TrackingStartDecorEvent("decor_sale_20270105", 1);

    using testing::MatchesRegex;
    // The lines stand in the order of the calls above, one for each. Patterns replace exact text
    // where the notice does not fix the value: the level of the finished daily challenge, the time
    // of the dictionary use and the chapter of the earned currency.
    const std::vector<testing::Matcher<std::string>> expected{
        "START_GAME level:INT=12",
        "GAME_OVER level:INT=12 incorrect_attempt:INT=3 timestamp_start:LONG=1800000000 duration_on_screen:FLOAT=42.5 "
        "game_number:INT=7",
        "START_DAILY_CHALLENGE level:INT=100123",
        MatchesRegex("END_DAILY_CHALLENGE level:INT=1[0-9]+ incorrect_attempt:INT=1 timestamp_start:LONG=1800000100 "
                     "duration_on_screen:FLOAT=30.25 complete:INT=1 challenge_number:INT=2"),
        "screen_view screen_name:STRING=scr_shop screen_class:STRING=scr_shop",
        "select_content content_type:STRING=btn_watch_ads",
        MatchesRegex("DICTIONARY_USE word_type:STRING=BONUS_WORD timestamp_start:LONG=[0-9]{10}"),
        "SAVE_PROGRESS_SUCCESS acc_type:STRING=fb_acc",
        "SAVE_PROGRESS_SUCCESS acc_type:STRING=apple_id",
        "COLLECT_DAILY_REWARD reward_id:STRING=day_3 streak_count:INT=3",
        "COLLECT_30DAY_REWARD reward_id:STRING=day_30_2",
        "GET_COMEBACK_GIFT inactive_days_count:INT=9",
        "ABT_CHANGE_VARIANT level_id:INT=2 from:STRING=variant_0 to:STRING=variant_2 times_change:INT=1",
        "LoadBannerFailed",
        "LoadInterstitialFailed",
        "LoadRewardedAdFailed",
        "ShowInterstitial ad_network:STRING=house_interstitial",
        "ClickBannerAds ad_network:STRING=SomeNetwork",
        "ClickInterstitialAds ad_network:STRING=",
        "AD_BREAK_TRIGGER",
        MatchesRegex("earn_virtual_currency from:STRING=Action_Phase virtual_currency_name:STRING=Hint value:INT=1 "
                     "level:INT=40 chapter:INT=[0-9]+"),
        "spend_virtual_currency virtual_currency_name:STRING=Coin value:INT=120 to:STRING=Buy_Booster level:INT=40",
        "PIGGY_COLLECT piggy_type:STRING=piggy_full piggy_id:INT=2 level:INT=40",
        "tutorial_begin",
        "TUTORIAL_STEP step_number:INT=3 step_name:STRING=Shuffle_Hint",
        "TUTORIAL_DAILY_STEP step_number:INT=2 step_name:STRING=Daily_Connect_First_Word",
        "TUTORIAL_DYNAMIC_STEP level:INT=14 step_name:STRING=Shop",
        "tutorial_complete",
        "START_QUEST quest_id:INT=4 set_id:INT=1",
        "END_QUEST quest_id:INT=4 set_id:INT=1",
        "END_QUEST_NO_CLAIM quest_id:INT=5 set_id:INT=1 endquest_date:STRING=01/05/2027",
        "SOFT_PN_SHOW level:INT=40",
        "SOFT_PN_ALLOW level:INT=40",
        "PN_SENT pn_id:STRING=pn_1 pn_deliver_time:INT=1800000200",
        "PN_DELIVERED pn_id:STRING=pn_1 pn_deliver_time:INT=1800000200",
        "PN_OPEN pn_id:STRING=pn_1 pn_deliver_time:INT=1800000200 pn_open_time:INT=1800000300",
        "WEEKLY_EVENT_START we_name:STRING=we_bee_honey_20270105",
        "WEEKLY_EVENT_PROGRESS we_step:STRING=we_bee_honey_20270105_3",
        "WEEKLY_EVENT_RESET we_step:STRING=we_bee_honey_20270105_1",
        "WEEKLY_EVENT_RESET we_step:STRING=we_mole_garden_20270105_1 we_item:INT=5",
        "WEEKLY_EVENT_ITEM we_name:STRING=we_mole_garden_20270105 level:INT=12 we_item:INT=4",
        "COLLECT_PASS pass_id:STRING=bp_20270105 stage_id:STRING=3 premium:INT=0 days_since_begin:INT=2",
        "TOURNAMENT_START level:INT=40",
        "TOURNAMENT_COMPLETE tnm_score:INT=320 tnm_rank:INT=4 level:INT=40",
        "OPEN_TNM_SCREEN number_open:INT=2 tnm_id:STRING=tnm_a_20270105",
        "PROGRESS_TNM tnm_score:INT=100 tnm_id:STRING=tnm_a_20270105",
        "END_TNM_RANK tnm_rank:INT=4 tnm_id:STRING=tnm_a_20270105",
        "SOCIAL_EVENT_START se_name:STRING=race_a_20270108 level:INT=40",
        "SOCIAL_EVENT_PROGRESS se_step:STRING=race_a_20270108_1 level:INT=40",
        "SOCIAL_EVENT_COMPLETE se_step:STRING=race_a_20270108_1 se_rank:INT=2 se_level_count:INT=15",
        "SOCIAL_EVENT_REWARD se_name:STRING=race_a_20270108 se_rank:INT=2",
        "TEAM_JOIN level:INT=40",
        "TEAM_CREATE level:INT=40",
        "TEAM_ACTIVITIES team_activities:STRING=give_help",
        "TUTORIAL_TEAM level:INT=40 step_name:STRING=join_team",
        "TEAM_TOURNAMENT_START level:INT=40",
        "TEAM_TOURNAMENT_COMPLETE level:INT=40 team_id:STRING=team_9 collected_item:INT=30 team_collected_item:INT=400 "
        "members_rank:INT=2 teams_rank:INT=5",
        "OPEN_TEAM_TNM_SCREEN number_open:INT=1 team_tnm_id:STRING=ttnm_20270105",
        "PROGRESS_TEAM_TNM_TEAMS team_id:STRING=team_9 team_tnm_score:INT=500 team_tnm_id:STRING=ttnm_20270105",
        "PROGRESS_TEAM_TNM_MEMBERS team_tnm_score:INT=60 team_tnm_id:STRING=ttnm_20270105",
        "END_TEAM_TNM_RANK team_id:STRING=team_9 team_tnm_teams_rank:INT=5 team_tnm_members_rank:INT=2 "
        "team_tnm_id:STRING=ttnm_20270105",
        "BUY_DECORATION product_id:STRING=tile007 price:INT=300",
        "START_DECOR_EVENT sale_name:STRING=decor_sale_20270105 popup_open:INT=1",
    };
    // Order and length must match as well as text, so an event that is missing, doubled or out of
    // place fails the test.
    EXPECT_THAT(typed, testing::ElementsAreArray(expected));
}

} // namespace
} // namespace quorvel
