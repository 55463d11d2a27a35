/*
 * Feeds schedule and config JSON to the weekly event's timeline and checks what is derived from
 * them: types, dated entries, prizes read from text, and the saved record. The schedule names the
 * occurrences and the configs describe the types, so a timeline needs both before an entry can be
 * asked for its type. The last test writes a record to JSON and reads it back against a timeline
 * that no longer has the record's type.
 */
#include "events/weekly/WERecords.h"

#include "events/weekly/WEManager.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

using testing::ElementsAre;

// The first entry carries a time of its own and the second does not; the third has an id that no
// config here describes.
const std::string Schedule = R"({"Schedules": [{"Date": "2024/03/05-08:30", "EventId": "we_bee_a"},
    {"Date": "2024/03/05", "EventId": "we_mole_a"}, {"Date": "2024/03/05", "EventId": "tnm_a"}]})";

// we_bee_a leaves out fields that default sets and so shows what is inherited; we_bee_b sets two
// of the same fields and shows that its own values win.
const std::string Blocks = R"({"Configs": [
    {"EventId": "default", "Enable": true, "MaxResetTimes": 2, "EventName": "HONEY", "GiftAmount": [5]},
    {"EventId": "we_bee_a", "Duration": 168, "NotifyDuration": 24, "StartTime": "10:00", "BlockRequired": [10, 20]},
    {"EventId": "we_bee_b", "MaxResetTimes": 5, "EventName": "OWN"}]})";

// The first prize slot is a parameter, so a test can pass a good text or a broken one. The spin
// costs hold stray spaces and an empty item, which reading drops: 10, 20 and 40 remain.
std::string Moles(std::string_view firstSlot)
{
    return R"({"Configs": [{"EventId": "we_mole_a", "Enable": true, "Duration": 24, "SpinCostString": " 10, ,20 ,40",
        "RewardChanceDataStrings": [")" +
           std::string(firstSlot) + R"(", "Item:Hints,Value:1,Rate:10"]}]})";
}

TEST(WERecordsTest, TypesFillTheirGapsFromTheDefaultAndDeriveTheirWheel)
{
    WETimeline timeline;
    ASSERT_TRUE(timeline.FromJson(Schedule, {Blocks, Moles("Item:Coins, Value:50, Rate:20")}));
    const WEEventType& bee = *timeline.GetEventTypeById("we_bee_a");
    EXPECT_EQ(bee.MaxResetTimes, 2);
    EXPECT_EQ(bee.EventName, "HONEY");
    EXPECT_THAT(bee.GiftAmount, ElementsAre(5));
    EXPECT_THAT(bee.BlockRequired, ElementsAre(10, 20));
    EXPECT_EQ(timeline.GetEventTypeById("we_bee_b")->MaxResetTimes, 5);
    EXPECT_EQ(timeline.GetEventTypeById("we_bee_b")->EventName, "OWN");

    const WEEventType& mole = *timeline.GetEventTypeById("we_mole_a");
    EXPECT_THAT(mole.SpinCost, ElementsAre(10, 20, 40));
    ASSERT_EQ(mole.RewardChanceData.size(), 2u);
    EXPECT_EQ(mole.RewardChanceData[0], (RewardChance{.Id = 3, .Value = 50, .Rate = 20}));
    EXPECT_EQ(mole.RewardChanceData[1], (RewardChance{.Id = 0, .Value = 1, .Rate = 10}));

    // The start takes the type's hour, whatever time the entry names; the notice window opens a day before.
    const auto entry = timeline.GetEvents()[0];
    EXPECT_EQ(entry->StartDate, DateTime(2024, 3, 5, 10));
    // Duration counts hours: 168 of them are seven days, from 5 March 10:00 to 12 March 10:00.
    EXPECT_EQ(entry->EndDate, DateTime(2024, 3, 12, 10));
    EXPECT_TRUE(entry->IsInSchedule(DateTime(2024, 3, 4, 10), true));
    EXPECT_FALSE(entry->IsInSchedule(DateTime(2024, 3, 4, 9, 59), true));
    // The data id carries the start's hour and minute, while the tracking id stops at the day.
    EXPECT_EQ(entry->DataId(), "we_bee_a_20240305-1000");
    EXPECT_EQ(WESettings::GenerateEventIDTracking(*entry), "we_bee_a_20240305");
    EXPECT_FALSE(timeline.GetEvents()[2]->EventType) << "another feature's entry has no type here";
}

TEST(WERecordsTest, AMoleTextThatDoesNotDeriveBringsNoTypesAndLeavesTheBlocks)
{
    // One text has a value that is not a number, the other has no value. Either drops the whole
    // type, although its second slot is well formed.
    for (const std::string_view slot : {"Item:Coins, Value:many, Rate:20", "Item:Coins, Rate:20"}) {
        WETimeline timeline;
        timeline.FromJson(Schedule, {Blocks, Moles(slot)});
        EXPECT_FALSE(timeline.EventTypes.ContainsKey("we_mole_a")) << slot;
        EXPECT_TRUE(timeline.EventTypes.ContainsKey("we_bee_a")) << slot;
    }
}

TEST(WERecordsTest, PrizesReadWithOrWithoutSpacesAndNameEveryId)
{
    // Gems reads as 3, the same id as Coins. When a key is repeated the last one counts, so Tokens
    // ends with 6 and not 5.
    const struct {
        const char* text;
        RewardChance read;
    } cases[] = {
        {"Item:Coins, Value:50, Rate:20", {3, 50, 20}},
        {"Item:Bees,Value:2,Rate:5", {4, 2, 5}},
        {"Item:Gems, Value:7, Rate:1", {3, 7, 1}},
        {"Item:Tokens, Value:5, Rate:9, Value:6", {5, 6, 9}},
    };
    for (const auto& [text, read] : cases)
        EXPECT_EQ(RewardChance::FromSeriString(text), read) << text;
    EXPECT_EQ((RewardChance{3, 50, 20}).ToSeriString(), "Item:Coins, Value:50, Rate:20");
    // Names are matched by case: Hints gave 0 above, while hints falls back to 3, the id of Coins.
    EXPECT_EQ((RewardChance{9, 1, 1}).IdToName(), "Coins");
    EXPECT_EQ(RewardChance::NameToId("Firecrackers"), 2);
    EXPECT_EQ(RewardChance::NameToId("hints"), 3);
}

TEST(WERecordsTest, TheKindIsInTheIdAndTheStepsAreStoredWithoutTheirPrefix)
{
    // The mark may stand in the middle of the id, but its case counts.
    EXPECT_TRUE(WESettings::IsEventMole("summer_mole_2"));
    EXPECT_FALSE(WESettings::IsEventMole("we_Mole"));
    EXPECT_EQ(WEManager::DynamicTrackingToDataString("wevent_collect_complete"), "complete");
    EXPECT_EQ(WEManager::DynamicTrackingToDataString("wevent_wam_complete"), "complete");
    EXPECT_EQ(WEManager::BackgroundFor(0.75f), BlockAsset::background_ipad);
    EXPECT_EQ(WEManager::BackgroundFor(0.46f), BlockAsset::background_1_2);
    EXPECT_EQ(WEManager::BackgroundFor(0.5f), BlockAsset::background_normal);
}

TEST(WERecordsTest, TheRecordIsWrittenInItsOrderAndKeepsItsOccurrenceThroughItsCopy)
{
    WETimeline timeline;
    timeline.FromJson(Schedule, {Blocks, Moles("Item:Coins, Value:50, Rate:20")});
    WEData data{.Version = 2, .BlockDynamics = {"tutoview"}};
    data.PlayingData.Init(*timeline.GetEvents()[1]);
    data.PlayingData.Collected = 7;
    data.PlayingData.MoleDataIns = {MoleData{true, 1, 2, MoleType::Gold, 3}};
    const std::string json = ToJson(data);
    // This entry starts at midnight, so its data id ends with the day and has no time part, unlike
    // we_bee_a_20240305-1000.
    EXPECT_THAT(json, testing::StartsWith(R"({"PlayingData":{"DataId":"we_mole_a_20240305","PlayingEvent":{)"));
    EXPECT_THAT(json,
                testing::HasSubstr(R"("MoleDataIns":[{"IsActive":true,"IndexWord":1,"IndexChar":2,"Type":1,)"
                                   R"("NumberCountDown":3}],"IsWatchAdsAfterSpin":false,"IsShowedMoleGold":false},)"
                                   R"("Version":2,"IsDoneMoleTutorial":false,"WamDynamics":[],)"
                                   R"("BlockDynamics":["tutoview"]})"));

    // The title data drops the type: the copy still gives the occurrence and its settings.
    Result<WEData> read = FromJson<WEData>(json);
    ASSERT_TRUE(read);
    WETimeline changed;
    changed.FromJson(Schedule, {Blocks});
    WEPlayingData playing = read->PlayingData;
    const std::shared_ptr<WEEvent> kept = playing.GetEvent(changed);
    ASSERT_TRUE(kept && kept->EventType);
    EXPECT_THAT(kept->EventType->SpinCost, ElementsAre(10, 20, 40));
    // The copied type's 24 hours are counted from midnight on 5 March.
    EXPECT_EQ(kept->EndDate, DateTime(2024, 3, 6));
}

} // namespace
} // namespace quorvel
