/*
 * Plays the daily reward through the running game: the calendar panel, its gift popup, the flight
 * of a granted tile and the older popup with boxes to pick. A test either lives through the days
 * by claiming, skipping a day and relaunching, or puts a prepared state into the manager and then
 * asks it to open the popup. Results are compared in three places: the player's holdings, the
 * claim events collected by the fixture, and the data read back from the save. The save is read
 * apart from the manager because the two may differ until a claim is made.
 */
#include "backend/cloud/GameWrapper.h"
#include "engagement/dailyreward/DailyRewardV2Manager.h"
#include "engagement/dailyreward/UIDailyRewardV1.h"
#include "engagement/dailyreward/UIDailyRewardV2Gift.h"
#include "engagement/dailyreward/UIDailyRewardV2Panel.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Saves.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/decoration/UIDecoration.h"
#include "support/driver/Autoplay.h"
#include "support/driver/GameTest.h"
#include "support/driver/Progress.h"
#include "support/driver/Sight.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/screens/home/MainMenuBtnHelper.h"
#include "ui/screens/popups/PopupMessage.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Counts of what a reward can add, in the order the brace lists below use. The stream operator
// lets a failed comparison print readable amounts.
struct Holdings {
    int coins, hints, bullseyes, firecrackers, bees;
    bool operator==(const Holdings&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Holdings& h)
    {
        return out << h.coins << " coins " << h.hints << " hints " << h.bullseyes << " bullseyes " << h.firecrackers
                   << " firecrackers " << h.bees << " bees";
    }
};

Holdings Held()
{
    UserProfile& profile = *UserProfile::Instance();
    return {profile.Coin(), profile.NumberHintFree(), profile.NumberBulleyesFree(), profile.NumberFirecrackFree(),
            profile.NumberBeesFree()};
}

// Adds field by field, so an expected total can be built from a starting state and the rewards
// since.
Holdings Plus(Holdings held, Holdings more)
{
    return {held.coins + more.coins, held.hints + more.hints, held.bullseyes + more.bullseyes,
            held.firecrackers + more.firecrackers, held.bees + more.bees};
}

// Reads the daily reward from the save, not from the manager's memory. A file that is absent or
// does not parse fails the test, and default data is returned.
DailyRewardData Stored()
{
    DailyRewardData stored;
    EXPECT_TRUE(Saves::Read(DailyRewardV2Setting::LocalDataPath, [&](std::string_view bytes) {
        Result<DailyRewardData> read = FromJson<DailyRewardData>(bytes);
        if (read)
            stored = *read;
        return bool(read);
    }));
    return stored;
}

// Starts each test past the weekly event's intro, with the claim and gift events being recorded.
// The two lists belong to the fixture and not to the run, so they keep growing across relaunches.
class DailyRewardTest : public GameTest {
protected:
    DailyRewardTest()
    {
        device.Wait(5);
        SeeWeeklyEventIntro();
        Listen();
    }

    /// The hubs are new in each run.
    void Listen()
    {
        GameE().COLLECT_DAILY_REWARD.Add(
            owner, [this](const std::string& id, int streak) { claims.emplace_back(id, streak); });
        GameE().COLLECT_30DAY_REWARD.Add(owner, [this](const std::string& id) { gifts.push_back(id); });
    }

    // Level 6 is where the calendar opens. The level is saved before the relaunch, because the new
    // run takes its state from storage.
    void ReachLevel6()
    {
        UserProfile::Instance()->SetHighestLevel(6);
        UserProfile::Instance()->SetCurrentLevel(6);
        GameE().BackendUpdateDataCloud();
        Saves::RequestCheckpoint();
        Relaunch();
    }

    /// The next day, a new run: its start shows the calendar.
    void Relaunch()
    {
        // The order matters: the listeners need the hubs of the new run, and they must be in place
        // before time passes and the player claims anything.
        device.Close();
        device.Launch();
        Listen();
        device.Wait(5);
        SeeWeeklyEventIntro();
    }

    // Waits out the claim animation and half a second more, so that the panel has closed by the
    // time the caller looks.
    void ClaimToday()
    {
        player.Expect("Daily Reward");
        player.Tap("Collect");
        device.Wait(DailyRewardV2Manager::ClaimAnimTime + 0.5f);
    }

    static DailyRewardV2Manager& Manager() { return *DailyRewardV2Manager::Instance(); }

    std::vector<std::pair<std::string, int>> claims;
    std::vector<std::string> gifts;
};

TEST_F(DailyRewardTest, ANewPlayerCollectsAWeekAndMoreOfTheCalendarFromLevelSix)
{
    // One level short of the calendar, so even a relaunch brings neither a claim nor the panel.
    UserProfile::Instance()->SetHighestLevel(5);
    Relaunch();
    EXPECT_FALSE(Manager().CanClaimRewardToday());
    player.ExpectNo("Daily Reward");

    ReachLevel6();
    // The earliest date stands for the older reward's last claim: a missed day, so the first week is the second set.
    const Holdings start = Held();
    // One entry for each day of the second set. The fifth adds nothing to the five counts compared
    // here, yet it is still a claim and moves the calendar on.
    const Holdings week[] = {{30, 0, 0, 0, 0}, {0, 0, 0, 0, 5}, {35, 0, 0, 1, 0}, {0, 1, 0, 0, 0},
                             {0, 0, 0, 0, 0},  {0, 0, 1, 0, 0}, {50, 1, 5, 0, 5}};
    Holdings expected = start;
    for (const Holdings& day : week) {
        ClaimToday();
        expected = Plus(expected, day);
        EXPECT_EQ(Held(), expected) << "after claim " << claims.size();
        player.ExpectNo("Daily Reward");
        device.SkipDays(1);
        Relaunch();
    }
    // Seven claims have filled the set with index 1, so the save already points at the first day
    // of set 2.
    EXPECT_EQ(Stored().V2Data.WeeklySet, 2);
    EXPECT_EQ(Stored().V2Data.WeeklyDayId, 0);

    // The eighth claim completes the first gift, in the same tap.
    player.Expect("Daily Reward");
    player.Tap("Collect");
    device.Wait(DailyRewardV2Manager::ClaimAnimTime + 0.5f);
    player.Expect("You reached 8-day login!");
    // Both the day's own reward and the gift are paid by now, before the gift popup is collected.
    EXPECT_EQ(Held(), Plus(expected, {0, 1, 1, 1, 0}));
    player.Tap("Collect");
    device.Wait(1);
    player.ExpectNo("-day login!");

    // The id counts the day within its week and starts again at day_1, while the second value is
    // the unbroken streak and goes on to 8.
    EXPECT_THAT(claims, ElementsAre(Pair("day_1", 1), Pair("day_2", 2), Pair("day_3", 3), Pair("day_4", 4),
                                    Pair("day_5", 5), Pair("day_6", 6), Pair("day_7", 7), Pair("day_1", 8)));
    EXPECT_THAT(gifts, ElementsAre("day_8_1"));
    const DailyRewardData stored = Stored();
    EXPECT_EQ(stored.Version, 2);
    // The first claim falls on January 5, and seven skipped days lead to the 12th.
    EXPECT_EQ(stored.V2Data.ClaimedDate, "20270112");
    EXPECT_EQ(stored.V2Data.Day, 0 + 8);
    EXPECT_EQ(stored.V2Data.Gift, 1);
    EXPECT_EQ(stored.V2Data.WeeklySet, 2);
    EXPECT_EQ(stored.V2Data.WeeklyDayId, 1);
    EXPECT_EQ(stored.V2Data.ConsecutiveCount, 8);
    EXPECT_THAT(stored.V2Data.GiftsReceivedCount, ElementsAre(1));

    // Today is claimed: coming back from a level shows nothing.
    player.Tap("Play");
    device.Wait(3);
    player.Tap("Home");
    device.Wait(3);
    player.ExpectNo("Daily Reward");
}

// Goes frame by frame through the handover, since a single frame with both popups would slip past
// a longer wait. The loop ends as soon as the second popup shows, or after 300 frames.
TEST_F(DailyRewardTest, APopupQueuedBehindTheCalendarWaitsUntilItHasGone)
{
    ReachLevel6();
    player.Expect("Daily Reward");
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::DecorSalePopup, [] {
        UIWrapper::OpenPopupMessage(PopupInfo{PopupMessage::PopupData{"Queued behind", "It came next.", "OK"}});
    });
    player.Tap("Collect");
    bool next = false;
    for (int frame = 0; frame < 300 && !next; ++frame) {
        device.Step();
        const Sight sight;
        next = sight.Shows("Queued behind");
        ASSERT_FALSE(next && sight.Shows("Daily Reward")) << "two popups of the queue at once, frame " << frame;
    }
    EXPECT_TRUE(next);
}

TEST_F(DailyRewardTest, AMissedDayStartsTheNextSetOnceAndKeepsTheGiftBar)
{
    ReachLevel6();
    for (int day = 0; day < 4; ++day) {
        ClaimToday();
        device.SkipDays(1);
        Relaunch();
    }
    // The fifth claim in a row, from set 1: the next day in the set is index 5 and the gift bar
    // stands at 5.
    player.Tap("Collect");
    device.Wait(DailyRewardV2Manager::ClaimAnimTime + 0.5f);
    EXPECT_EQ(Stored().V2Data.WeeklySet, 1);
    EXPECT_EQ(Stored().V2Data.WeeklyDayId, 5);
    EXPECT_EQ(Stored().V2Data.Day, 5);

    // Two days on, one whole day went by without a claim.
    device.SkipDays(2);
    Relaunch();
    player.Expect("Daily Reward");
    EXPECT_EQ(Manager().V2Data().WeeklySet, 2);
    EXPECT_EQ(Manager().V2Data().WeeklyDayId, 0);
    // A second check before the claim, as after a level, moves no further.
    Manager().CheckForOpenDailyRewardV2();
    Manager().CheckForOpenDailyRewardV2();
    EXPECT_EQ(Manager().V2Data().WeeklySet, 2);
    ClaimToday();
    // The streak starts again at 1 with the first day of the new set, but the gift bar goes on
    // from 5 to 6.
    EXPECT_THAT(claims.back(), Pair("day_1", 1));
    EXPECT_EQ(Stored().V2Data.WeeklySet, 2);
    EXPECT_EQ(Stored().V2Data.WeeklyDayId, 1);
    EXPECT_EQ(Stored().V2Data.Day, 6);
    EXPECT_EQ(Stored().V2Data.ConsecutiveCount, 1);
}

// The move of a missed day waits for the claim: what is saved meanwhile, and read by the next run, is the state before
// it, so that a run that ends before the claim does not cost a weekly set.
TEST_F(DailyRewardTest, AMissedDayMovesOnceThoughTheRunEndsBeforeTheClaim)
{
    ReachLevel6();
    player.Expect("Daily Reward");
    // The manager has already moved from set 0 to set 1 in memory; the save must still say 0 until
    // the claim.
    EXPECT_EQ(Manager().V2Data().WeeklySet, 1);
    // Two runs, because a move that had been saved would show as set 2 after the second relaunch.
    for (int run = 0; run < 2; ++run) {
        Saves::RequestCheckpoint();
        device.Wait(1);
        EXPECT_EQ(Stored().V2Data.WeeklySet, 0);
        Relaunch();
        player.Expect("Daily Reward");
        EXPECT_EQ(Manager().V2Data().WeeklySet, 1) << "run " << run;
    }
    ClaimToday();
    EXPECT_THAT(claims, ElementsAre(Pair("day_1", 1)));
    EXPECT_EQ(Stored().V2Data.WeeklySet, 1);
    EXPECT_EQ(Stored().V2Data.WeeklyDayId, 1);
}

// Ends the process a fifth of a second after the tap, while the panel is still animating. The
// reward and the claim date must both be there in the next run: a date without the 30 coins would
// cost the player the day, and coins without the date would let them claim twice.
TEST_F(DailyRewardTest, AClaimAndItsRewardsSurviveAKillTogether)
{
    ReachLevel6();
    const Holdings before = Held();
    player.Expect("Daily Reward");
    player.Tap("Collect");
    device.Wait(0.2f);
    device.Kill();
    device.Launch();
    Listen();
    device.Wait(5);
    EXPECT_EQ(Held(), Plus(before, {30, 0, 0, 0, 0}));
    EXPECT_FALSE(Manager().CanClaimRewardToday());
    EXPECT_EQ(Stored().V2Data.ConsecutiveCount, 1);
    player.ExpectNo("Daily Reward");
}

TEST_F(DailyRewardTest, OnlyAConfigurationThatReadsIsCachedAndUsed)
{
    // Returns the cached text as it stands, without parsing it, so that an unchanged cache can be
    // told by comparison. It is empty when nothing can be read.
    const auto cached = [] {
        std::string text;
        Saves::Read(DailyRewardV2Setting::CacheConfigPath, [&](std::string_view bytes) {
            text = bytes;
            return true;
        });
        return text;
    };
    // The served configuration is cached at the login.
    const std::string served = cached();
    ASSERT_TRUE(DailyRewardV2Configs::DailyRewardV2Config::Parse(served));
    // A reference, so each assignment below changes what the next LoadConfigCloud reads.
    auto& titleData = GameWrapper::Instance()->ResultTitleDataFromCloud;
    titleData[DailyRewardV2Setting::daily_reward_v2] = R"({"WeeklySets":[{"WeeklySet":["Coins:)";
    Manager().LoadConfigCloud();
    EXPECT_EQ(cached(), served);
    EXPECT_EQ(Manager().Config().GetMaxGiftDayCount(), 30);
    EXPECT_THAT(Manager().Config().GiftTileIds, ElementsAre(7, 4, 9));

    const auto custom = R"({"WeeklySets":[{"WeeklySet":["Coins:1","Coins:2","Coins:3","Coins:4","Coins:5",
        "Coins:6","Coins:7"]}],"Gifts":[{"DayRequire":2,"Rewards":"Hints:1"},{"DayRequire":4,"Rewards":"Hints:2"}]})";
    titleData[DailyRewardV2Setting::daily_reward_v2] = custom;
    Manager().LoadConfigCloud();
    EXPECT_EQ(Manager().Config().GetMaxGiftDayCount(), 4);

    // A later bad text leaves the cached one in force, as does the next start.
    titleData[DailyRewardV2Setting::daily_reward_v2] = "{";
    Manager().LoadConfigCloud();
    EXPECT_EQ(Manager().Config().GetMaxGiftDayCount(), 4);
    // Reading the cache again takes the path of a new start, and must find the last good text,
    // whose highest gift is at 4 days.
    Manager().LoadConfigCache();
    EXPECT_EQ(Manager().Config().GetMaxGiftDayCount(), 4);
}

// Puts the state straight into the manager instead of playing eleven days. The last claim is
// yesterday, January 4, so today can be claimed and no day counts as missed, which would move the
// weekly set.
TEST_F(DailyRewardTest, ThePanelShowsTheGiftBarAsTheClaimsStand)
{
    UserProfile::Instance()->SetHighestLevel(8);
    DailyRewardData data;
    data.Version = 2;
    data.V2Data.SetClaimedDate(DateTime(2027, 1, 4));
    data.V2Data.Day = 11;
    data.V2Data.Gift = 1;
    data.V2Data.WeeklyDayId = 4;
    Manager().SetData(data);
    Manager().CheckForOpenDailyRewardV2();
    player.Expect("Daily Reward");
    const auto panel = UIWrapper::GetUI<UIDailyRewardV2Panel>(UIType::UIDailyRewardV2Panel);
    ASSERT_TRUE(panel);
    const auto shown = panel->ShownGifts();
    ASSERT_EQ(shown.size(), 4U);
    for (const int closed : {15, 22, 30})
        player.Expect(std::to_string(closed));
    // 11 days: between the first gift (8) and the second (15), three sevenths of the way.
    const float first = UIDailyRewardV2PanelGift::AnchorX(0, 4);
    const float second = UIDailyRewardV2PanelGift::AnchorX(1, 4);
    EXPECT_NEAR(panel->GiftBarFill(), first + (second - first) * 3 / 7, 1e-4);
    EXPECT_FLOAT_EQ(UIDailyRewardV2PanelGift::AnchorX(3, 4), 1);
    EXPECT_NEAR(UIDailyRewardV2PanelGift::AnchorX(1, 4) - UIDailyRewardV2PanelGift::AnchorX(0, 4),
                (1 - UIDailyRewardV2PanelGift::_minAnchorX) / 3, 1e-5);
}

// The last gift stands at the right end of the bar, where a box centred on it could run over the
// card's edge. The box may shift to stay inside, but the tail must remain centred on its gift.
TEST_F(DailyRewardTest, AGiftsBubbleStaysOnThePanelWithItsTailOverThatGift)
{
    UserProfile::Instance()->SetHighestLevel(8);
    DailyRewardData data;
    data.Version = 2;
    data.V2Data.SetClaimedDate(DateTime(2027, 1, 4));
    data.V2Data.Day = 11;
    data.V2Data.Gift = 1;
    data.V2Data.WeeklyDayId = 4;
    Manager().SetData(data);
    Manager().CheckForOpenDailyRewardV2();
    player.Expect("Daily Reward");
    // Lets the panel finish opening, so that the card is measured at rest.
    device.Wait(1);
    const auto panel = UIWrapper::GetUI<UIDailyRewardV2Panel>(UIType::UIDailyRewardV2Panel);
    ASSERT_TRUE(panel);
    const Rect card = panel->Object().Find("Card")->WorldRect();
    for (const Ref<UIDailyRewardV2PanelGift>& gift : panel->ShownGifts()) {
        player.TapAt(gift->Object().Position());
        device.Wait(0.5f);
        const Ref<SceneObject> box = gift->Object().Find("BubbleBox");
        const Ref<SceneObject> tail = gift->Object().Find("BubbleTail");
        ASSERT_TRUE(box && tail && box->IsActive());
        const Rect drawn = box->WorldRect();
        EXPECT_GE(drawn.min.x, card.min.x) << "the box of a bubble runs off the panel's left";
        EXPECT_LE(drawn.max.x, card.max.x) << "the box of a bubble runs off the panel's right";
        EXPECT_NEAR(tail->WorldRect().Center().x, gift->Object().WorldRect().Center().x, 0.01f)
            << "the tail points elsewhere than at its gift";
    }
}

TEST_F(DailyRewardTest, TheBarsGlowAndSparklesComeAndGoWithAClaim)
{
    ReachLevel6();
    player.Expect("Daily Reward");
    const auto panel = UIWrapper::GetUI<UIDailyRewardV2Panel>(UIType::UIDailyRewardV2Panel);
    EXPECT_EQ(panel->BarGlowShown(), 0);
    player.Tap("Collect");
    device.Wait(2);
    EXPECT_GT(panel->BarGlowShown(), 0.3f);
    // Gone again before the panel closes.
    device.Wait(0.9f);
    player.Expect("Daily Reward");
    EXPECT_EQ(panel->BarGlowShown(), 0);
}

TEST_F(DailyRewardTest, TheLastGiftGrantsTheFirstConfiguredTileNotYetOwned)
{
    UserProfile::Instance()->SetHighestLevel(8);
    DailyRewardV2Configs::DailyRewardV2Config config = DailyRewardV2Setting::DefaultConfig();
    // Two tiles are on offer and the first is made an owned one below, so the grant has to skip 5
    // and give 7.
    config.GiftTileIds = {5, 7};
    Manager().ReplaceConfig(config);
    DecorationManager& decoration = *DecorationManager::Instance();
    // Adds the tile only when it is not there yet, to keep the list free of duplicates.
    if (std::ranges::find(decoration.UserInfoDataIns.TileId, 5) == decoration.UserInfoDataIns.TileId.end())
        decoration.UserInfoDataIns.TileId.push_back(5);
    std::vector<int> bought;
    // A granted tile is announced as a purchase at price 0, which tells it from one that was paid
    // for.
    GameE().BuyDecoration.Add(owner, [&](int id, DecorGroup group, int price) {
        if (group == DecorGroup::Tile && price == 0)
            bought.push_back(id);
    });
    DailyRewardData data;
    data.Version = 2;
    data.V2Data.SetClaimedDate(DateTime(2027, 1, 4));
    // One claim short of the last gift: day 30 completes gift 3.
    data.V2Data.Day = 29;
    data.V2Data.Gift = 3;
    data.V2Data.GiftsReceivedCount = {1, 1, 1};
    Manager().SetData(data);
    Manager().CheckForOpenDailyRewardV2();
    player.Tap("Collect");
    device.Wait(DailyRewardV2Manager::ClaimAnimTime + 1.5f);
    player.Expect("You reached 30-day login!");
    const auto gift = UIWrapper::GetUI<UIDailyRewardV2Gift>(UIType::UIDailyRewardV2Gift);
    device.Wait(1);
    EXPECT_EQ(gift->BoxShown(), 0) << "the opened box stays over its rewards";
    // It swelled as it opened, its lid more than its base.
    EXPECT_NEAR(gift->BoxSwelling().x, 1.5f, 1e-3f);
    EXPECT_NEAR(gift->BoxSwelling().y, 1.6f, 1e-3f);
    EXPECT_TRUE(gift->IsTileShown());
    EXPECT_EQ(gift->ShownRewardCount(), 4) << "bees, hints, bullseyes and firecrackers";
    EXPECT_THAT(bought, ElementsAre(7));
    EXPECT_NE(std::ranges::find(decoration.UserInfoDataIns.TileId, 7), decoration.UserInfoDataIns.TileId.end());
    // The trailing 1 says it is the first time for this gift; the three counts stored above belong
    // to the gifts before it.
    EXPECT_THAT(gifts, ElementsAre("day_30_1"));
    // After the last gift the bar starts over, with both the gift and the day count at 0.
    EXPECT_EQ(Manager().V2Data().Gift, 0);
    EXPECT_EQ(Manager().V2Data().Day, 0);
    player.Tap("Collect");
    device.Wait(1);

    // With both owned, the next last gift grants no tile.
    int none = -1;
    EXPECT_FALSE(Manager().IsAvailableAnyTileInGift(none));
}

// Opens the gift popup directly, with no claim behind it, and samples its motion at 0.3, 0.8 and
// 1.8 seconds after the rewards are set.
TEST_F(DailyRewardTest, TheGiftsRewardsAndItsTileRiseIntoPlaceAsTheBoxOpens)
{
    const Ref<UIDailyRewardV2Gift> gift = UIWrapper::OpenUI<UIDailyRewardV2Gift>(UIType::UIDailyRewardV2Gift);
    ASSERT_TRUE(gift);
    // The 30-day gift, with a tile granted.
    gift->InitReward(3, DailyRewardV2Setting::DefaultConfig().Gifts[3].Rewards, 1);
    device.Wait(0.3f);
    const Ref<SceneObject> place = gift->Object().Find("Reward");
    ASSERT_TRUE(place && place->ChildCount() == 1);
    SceneObject& reward = place->Child(0);
    const Ref<SceneObject> tile = gift->Object().Find("Tile");
    ASSERT_TRUE(tile);
    // Takes scale, opacity and height together. An object without a CanvasGroup gives -1, which
    // matches neither the hidden 0 nor the visible 1 and so fails the check.
    const auto look = [](const SceneObject& object) {
        return std::tuple(object.LocalScale().x, object.Get<CanvasGroup>() ? object.Get<CanvasGroup>()->Alpha : -1.f,
                          object.AnchoredPosition().y);
    };
    // Smaller and unseen at first, then risen while fading in, then settled.
    EXPECT_NEAR(std::get<0>(look(reward)), 0.75f * 0.7f, 1e-3f);
    EXPECT_EQ(std::get<1>(look(reward)), 0);
    EXPECT_EQ(std::get<1>(look(*tile)), 0);
    device.Wait(0.5f);
    // Partway through, the reward is more than 50 above its resting place, to which it then sinks
    // back.
    EXPECT_GT(std::get<2>(look(reward)), 50);
    device.Wait(1);
    EXPECT_NEAR(std::get<0>(look(reward)), 0.7f, 1e-3f);
    EXPECT_EQ(std::get<1>(look(reward)), 1);
    EXPECT_NEAR(std::get<2>(look(reward)), 0, 1e-3f);
    EXPECT_NEAR(std::get<0>(look(*tile)), 1, 1e-3f);
    EXPECT_EQ(std::get<1>(look(*tile)), 1);
    EXPECT_NEAR(std::get<2>(look(*tile)), 86, 1e-3f);

    // Collected, it goes at once, and what the player saw of it zooms out.
    player.Tap("Collect");
    // The popup itself is off at once; what shrinks is a stand-alone object under the scene's
    // root, gone within half a second.
    EXPECT_FALSE(gift->Object().IsActiveSelf());
    const auto lookalike = [] { return Scene::Root().Find("Lookalike"); };
    device.Wait(0.2f);
    ASSERT_TRUE(lookalike());
    EXPECT_LT(lookalike()->LocalScale().x, 0.9f);
    device.Wait(0.3f);
    EXPECT_FALSE(lookalike());
}

TEST_F(DailyRewardTest, TheGrantedTileFliesIntoTheHomeScreensDecorationButton)
{
    ReachLevel(player, 60);
    DailyRewardV2Configs::DailyRewardV2Config config = DailyRewardV2Setting::DefaultConfig();
    config.GiftTileIds = {7};
    Manager().ReplaceConfig(config);
    DailyRewardData data;
    data.Version = 2;
    // Yesterday by the game's own clock, so the state can be claimed with no missed day whatever
    // the date is after reaching level 60.
    data.V2Data.SetClaimedDate(Time::Now().AddDays(-1));
    data.V2Data.Day = 29;
    data.V2Data.Gift = 3;
    Manager().SetData(data);
    Manager().CheckForOpenDailyRewardV2();
    player.Expect("Daily Reward");
    player.Tap("Collect");
    device.Wait(DailyRewardV2Manager::ClaimAnimTime + 1.5f);
    player.Expect("You reached 30-day login!");
    device.Wait(1.5f);
    const auto gift = UIWrapper::GetUI<UIDailyRewardV2Gift>(UIType::UIDailyRewardV2Gift);
    // Taken before the collect, as a copy, because the popup is gone when the flight is measured
    // against it.
    const Rect shown = gift->Object().Find("Tile")->WorldRect();
    const auto home = UIWrapper::GetUI<MainMenuBtnHelper>(UIType::MainMenuBtnHelper);
    // The cast to a reference throws if the slot holds another kind of button, so a wrong slot
    // fails here and not in the checks below.
    auto& button = dynamic_cast<UIButtonDecoration&>(home->Buttons[ButtonSlot::Decoration]);
    SceneObject& flight = button.Tile->Object();
    ASSERT_FALSE(flight.IsActiveSelf()) << "the button's tile view shows before any gift";
    player.Tap("Collect");
    device.Wait(0.05f);
    // The button's own view takes the tile where the popup showed it, and waits there before it goes.
    ASSERT_TRUE(flight.IsActiveSelf()) << "no tile flies";
    EXPECT_EQ(button.Tile->Picture, gift->Object().Find("Tile")->Get<Image>()->Picture);
    EXPECT_LT(Distance(flight.Position(), shown.Center()), 0.01f);
    EXPECT_EQ(flight.Size(), gift->Object().Find("Tile")->Size());
    device.Wait(0.2f);
    EXPECT_LT(Distance(flight.Position(), shown.Center()), 0.01f) << "it leaves before its pause is over";
    // About a second after the tap the tile is under way: it has left the popup's place and lost
    // more than a tenth of its width.
    device.Wait(0.8f);
    EXPECT_LT(flight.WorldRect().Width(), 0.9f * shown.Width());
    EXPECT_GT(Distance(flight.Position(), shown.Center()), 0.01f);
    device.Wait(0.4f);
    EXPECT_FALSE(flight.IsActiveSelf()) << "the tile stays after its flight";
    // Though hidden again, the view is left where it landed, which shows that the flight ended at
    // the button.
    EXPECT_LT(Distance(flight.Position(), button.ButtonObj->Object().Position()), 0.01f);
}

/// What a drawn reward of the older popup adds to the holdings.
Holdings Gain(UIDailyRewardV1::Drawn drawn)
{
    switch (drawn.rewardType) {
    case ERewardType::COIN: return {drawn.amount, 0, 0, 0, 0};
    case ERewardType::HINT: return {0, drawn.amount, 0, 0, 0};
    case ERewardType::BULLEYE: return {0, 0, drawn.amount, 0, 0};
    case ERewardType::ROCKET: return {0, 0, 0, drawn.amount, 0};
    // No reward adds nothing, so the sum with the earlier holdings stays the same.
    case ERewardType::NONE: break;
    }
    return {};
}

// Adds the older popup to the same fixture. The manager, the save and the claim date are shared
// with the calendar, which is why these tests can compare both.
class OldDailyRewardTest : public DailyRewardTest {
protected:
    /// At level 6, with the configuration that asks for the older popup; today is not claimed yet.
    void OpenOldPopup()
    {
        UserProfile::Instance()->SetHighestLevel(6);
        DailyRewardV2Configs::DailyRewardV2Config config = DailyRewardV2Setting::DefaultConfig();
        // Only this switch differs from the built-in configuration; it must be set before the
        // check that opens the popup.
        config.UseOldDailyReward = true;
        Manager().ReplaceConfig(config);
        Manager().CheckForOpenDailyRewardV2();
        player.Expect("Pick a gift!");
    }

    // Looks the popup up anew at each call and dereferences it, so it may be used only while the
    // popup can be found.
    static UIDailyRewardV1& Popup() { return *UIWrapper::GetUI<UIDailyRewardV1>(UIType::UIDailyRewardV1); }

    /// Picks a box and waits for what it holds.
    UIDailyRewardV1::Drawn PickABox()
    {
        player.Tap("CollectGift");
        player.Expect("Here is your reward for today:");
        device.Wait(1.5f);
        // Returned by value, so a test can still compare the draw after the popup has closed or
        // the game was killed.
        return Popup().Reward();
    }
};

// Checks both ends of each range of a roll from 0 to 99, where a shifted limit would show. Coins
// take 0 to 89, with 25 the likeliest amount at 20 rolls (35 to 54); a hint has 5 rolls, a
// bullseye 3 and a rocket 2.
TEST(OldDailyRewardRulesTest, TheRollDrawsCoinsMostlyAndNowAndThenABooster)
{
    using Drawn = UIDailyRewardV1::Drawn;
    const struct {
        int roll;
        Drawn drawn;
    } cases[] = {{0, {ERewardType::COIN, 10}},   {9, {ERewardType::COIN, 10}},    {10, {ERewardType::COIN, 15}},
                 {19, {ERewardType::COIN, 15}},  {20, {ERewardType::COIN, 20}},   {34, {ERewardType::COIN, 20}},
                 {35, {ERewardType::COIN, 25}},  {54, {ERewardType::COIN, 25}},   {55, {ERewardType::COIN, 30}},
                 {69, {ERewardType::COIN, 30}},  {70, {ERewardType::COIN, 35}},   {79, {ERewardType::COIN, 35}},
                 {80, {ERewardType::COIN, 40}},  {89, {ERewardType::COIN, 40}},   {90, {ERewardType::HINT, 1}},
                 {94, {ERewardType::HINT, 1}},   {95, {ERewardType::BULLEYE, 1}}, {97, {ERewardType::BULLEYE, 1}},
                 {98, {ERewardType::ROCKET, 1}}, {99, {ERewardType::ROCKET, 1}}};
    for (const auto& [roll, drawn] : cases)
        EXPECT_EQ(UIDailyRewardV1::RewardForRoll(roll), drawn) << roll;
}

TEST_F(OldDailyRewardTest, OneBoxGivesOneRewardAndOnlyTheClaimDateMoves)
{
    OpenOldPopup();
    player.ExpectNo("Day 1");
    EXPECT_TRUE(GameCore::Instance()->IsShowingDailyReward);
    // A copy from before the claim, against which the saved calendar is compared field by field.
    const DailyRewardV2Data calendar = Manager().V2Data();
    const Holdings before = Held();

    const UIDailyRewardV1::Drawn drawn = PickABox();
    ASSERT_NE(drawn.rewardType, ERewardType::NONE);
    player.Expect(fmt::format("+{}", drawn.amount));
    // Picking shows the reward; only the collect pays it, once, however often it is tapped.
    EXPECT_EQ(Held(), before);
    player.Tap("Collect");
    // Claims again past the button, right after the tap and half a second later; neither call may
    // pay a second time.
    Popup().ClaimReward();
    device.Wait(0.5f);
    Popup().ClaimReward();
    device.Wait(2);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UIDailyRewardV1));
    EXPECT_FALSE(GameCore::Instance()->IsShowingDailyReward);
    // The popup must give up its place in the queue, or the popups waiting behind it would not
    // come.
    EXPECT_FALSE(SequenceFunctionMgr::Instance()->IsRunningFunc(SeqFuncType::DailyReward));
    EXPECT_EQ(Held(), Plus(before, Gain(drawn)));

    const DailyRewardV2Data stored = Stored().V2Data;
    EXPECT_EQ(stored.ClaimedDate, "20270105");
    EXPECT_EQ(stored.WeeklySet, calendar.WeeklySet);
    EXPECT_EQ(stored.WeeklyDayId, calendar.WeeklyDayId);
    EXPECT_EQ(stored.Day, calendar.Day);
    EXPECT_EQ(stored.Gift, calendar.Gift);
    EXPECT_EQ(stored.ConsecutiveCount, calendar.ConsecutiveCount);
    // The older popup raises neither of the calendar's two events.
    EXPECT_TRUE(claims.empty());
    EXPECT_TRUE(gifts.empty());

    // Claimed for today: no popup again until tomorrow.
    EXPECT_FALSE(Manager().CanClaimRewardToday());
    Manager().CheckForOpenDailyRewardV2();
    device.Wait(1);
    player.ExpectNo("Pick a gift!");
    device.SkipDays(1);
    Manager().CheckForOpenDailyRewardV2();
    player.Expect("Pick a gift!");
}

TEST_F(OldDailyRewardTest, APlayersHelperGetsPastIt)
{
    OpenOldPopup();
    // Other popups may be pressed on the way as well, so the check asks only that both of these
    // buttons are among them.
    const std::vector<std::string> pressed = Settle(player);
    EXPECT_THAT(pressed, testing::IsSupersetOf({"CollectGift", "Collect"}));
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UIDailyRewardV1));
    EXPECT_FALSE(Manager().CanClaimRewardToday());
}

TEST_F(OldDailyRewardTest, AKillAtTheCollectKeepsTheRewardAndTheClaimDateTogether)
{
    OpenOldPopup();
    const Holdings before = Held();
    const UIDailyRewardV1::Drawn drawn = PickABox();
    // Coins are still flying: what is owed and the claim date wait for each other.
    player.Tap("Collect");
    device.Wait(0.05f);
    device.Kill();
    device.Launch();
    device.Wait(5);
    // The kill may land before or after the save, and either is accepted as long as the two agree.
    // With 25 coins drawn, the player has 25 more and cannot claim today, or has the old amount
    // and still can.
    const bool claimed = Stored().V2Data.ClaimedDate == "20270105";
    EXPECT_EQ(Held(), claimed ? Plus(before, Gain(drawn)) : before);
    EXPECT_EQ(Manager().CanClaimRewardToday(), !claimed);
}

} // namespace
} // namespace quorvel
