/*
 * Checks the race's data without running the game: prize texts, event types read from JSON, the
 * player's record and the names used for tracking. Prize texts are parsed into rewards and written
 * back in one fixed form. A timeline joins its schedule with the event types, whose gaps are
 * filled from the type called "default", and a record is carried from one race to the next by
 * ResetNewRace.
 */
#include "events/race/WordRaceEvent.h"

#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "events/race/WordRaceData.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

TEST(WordRaceEventTest, PrizesReadWithOrWithoutSpaces)
{
    // Spaces and the comma at the end make no difference. Writing the prizes back puts one space
    // after each comma and none around the colon.
    const auto spaced = ParseRewardString(" Coins : 400 , Hints:3 ,");
    const auto tight = ParseRewardString("Coins:400,Hints:3");
    ASSERT_TRUE(spaced);
    ASSERT_TRUE(tight);
    EXPECT_EQ(*spaced, *tight);
    ASSERT_EQ(spaced->size(), 2U);
    EXPECT_EQ((*spaced)[0], (Reward{RewardType::COIN, 400}));
    EXPECT_EQ(WriteRewardString(*tight), "Coins:400, Hints:3");
    // An empty text is a valid list of no prizes, while a name without a count gives no list at
    // all.
    EXPECT_TRUE(ParseRewardString("")->empty());
    EXPECT_FALSE(ParseRewardString("Coins"));
}

TEST(WordRaceEventTest, ATypeTakesWhatItLacksFromTheDefault)
{
    WordRaceTimeline timeline;
    // A LevelGoal of 0 counts as lacking, just like the absent Title, so race_a gets 10 and "Race"
    // from the default. Enable and Duration come from there too, and without them the event would
    // not be found on January 8th.
    timeline.FromJson(R"({"Schedules": [{"Date": "2027/01/07", "EventId": "race_a"}]})", {R"({"Configs": [
                          {"EventId": "default", "Enable": true, "Duration": 96, "LevelGoal": 10, "Title": "Race",
                           "RewardStrings": ["Coins:400, Hints:3", "Coins:300", ""]},
                          {"EventId": "race_a", "LevelGoal": 0}]})"});
    const auto type = timeline.EventTypes["race_a"];
    ASSERT_TRUE(type);
    EXPECT_EQ(type->LevelGoal, 10);
    EXPECT_EQ(type->Title, "Race");
    ASSERT_EQ(type->Reward.size(), 3U);
    EXPECT_EQ(type->Reward[1], (std::vector<Reward>{{RewardType::COIN, 300}}));
    // The empty third text keeps its place in the list as a rank without a prize.
    EXPECT_TRUE(type->Reward[2].empty());
    ASSERT_TRUE(timeline.GetEventInTime(DateTime(2027, 1, 8)));

    WordRaceEventType sample;
    sample.TempDeserilize();
    EXPECT_EQ(sample.RewardStrings.front(), "Beetime:10, Coins:400, Hints:3, Bullseyes:2");
    EXPECT_EQ(sample.RewardStrings.size(), 5U);
    EXPECT_EQ(sample.RewardStrings[2], "Beetime:10, Coins:150");
    EXPECT_EQ(sample.RewardStrings[4], "");

    // The second writes the texts again from the prizes as they stand, and logs the whole type.
    Lifetime owner;
    std::string logged;
    // Each line replaces the one before, so the checks below look at the last line logged.
    Log::OnLine().Add(owner, [&logged](Log::Channel, std::string_view line) { logged = line; });
    sample.Reward[3] = {{RewardType::COIN, 50}};
    sample.TempDeserilize2();
    EXPECT_EQ(sample.RewardStrings[3], "Coins:50");
    EXPECT_EQ(sample.RewardStrings[0], "Beetime:10, Coins:400, Hints:3, Bullseyes:2");
    EXPECT_NE(logged.find("\"RewardStrings\""), std::string::npos) << logged;
    EXPECT_NE(logged.find("Coins:50"), std::string::npos) << logged;
}

TEST(WordRaceEventTest, APrizeWithNoCountDropsTheTypes)
{
    WordRaceEventType type;
    // One bad text is enough to throw, although the first can be read.
    type.RewardStrings = {"Coins:400", "Hints"};
    EXPECT_THROW(type.ApplySerializeDataToData(), std::invalid_argument);
}

TEST(WordRaceEventTest, ANewRaceOfTheSameEventKeepsItsDoublingsAndCountsOn)
{
    WordRaceData record{.Score = 5,
                        .HasFinishedRace = true,
                        .HasJoinedRace = true,
                        .HasTriggerNewEvent = true,
                        .EventStartDate = "2027/01/07",
                        .UserIDs = {"a"},
                        .UserStartScores = {1, 2},
                        .UserRaceFinishes = {0, -1},
                        .CurrentRace = 2,
                        .WatchAdsTimes = 3};
    // Starts the next race within the same event: the race number goes from 2 to 3, while the
    // doublings, the start date and the trigger flag stay. The score, the joining, the racers and
    // the bots are cleared.
    record.ResetNewRace();
    EXPECT_EQ(record.CurrentRace, 3);
    EXPECT_EQ(record.WatchAdsTimes, 3);
    EXPECT_EQ(record.Score, 0);
    EXPECT_FALSE(record.HasJoinedRace);
    EXPECT_TRUE(record.HasTriggerNewEvent);
    EXPECT_EQ(record.EventStartDate, "2027/01/07");
    EXPECT_TRUE(record.UserIDs.empty() && record.UserStartScores.empty() && record.UserRaceFinishes.empty());
    EXPECT_FALSE(record.BotDataIns.BotData);
    // The list of finishes is empty after the reset and has to be filled again before the next
    // race.
    EXPECT_TRUE(record.NeedSetupUserRaceFinishesDefaultValue());

    // The record's file keeps every field.
    const auto read = FromJson<WordRaceData>(ToJson(record));
    ASSERT_TRUE(read);
    // Comparing the written texts covers every field that is written, without a comparison of the
    // records themselves.
    EXPECT_EQ(ToJson(*read), ToJson(record));
}

TEST(WordRaceEventTest, TheTrackingIdsNameTheTypeAndTheStartDay)
{
    WordRaceEvent event;
    event.EventId = "race_a";
    // The time of day is there to show that the ids leave it out: 9:30 on January 7th gives just
    // 20270107. The race number is added at the end.
    event.StartDate = DateTime(2027, 1, 7, 9, 30);
    EXPECT_EQ(WordRaceSettingTracking::se_race(event), "race_a_20270107");
    EXPECT_EQ(WordRaceSettingTracking::se_race_n(event, 2), "race_a_20270107_2");
    EXPECT_EQ(CustomUtils::TimelineConfigV2::WriteDate(DateTime(2027, 1, 7)), "2027/01/07");
    // WriteDate adds the time when it is not midnight.
    EXPECT_EQ(CustomUtils::TimelineConfigV2::WriteDate(DateTime(2027, 1, 7, 9, 30)), "2027/01/07-09:30");
}

} // namespace
} // namespace quorvel
