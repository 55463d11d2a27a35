/*
 * Checks a timeline whose event lengths are listed by type id in the schedule text, while the type
 * text carries only each type's content. Loading reads both texts together, ties dates to types
 * and lengths, and throws on a bad text; writing gives both back in a normalised form. The later
 * tests swap in a type built from a separate text record, and a schedule record with an extra
 * field. Both go through the same load and write path.
 */
#include "utils/timeline/TimelineConfigV1.h"

#include "support/EngineTest.h"

namespace quorvel::CustomUtils::TimelineConfigV1 {
namespace {

// A type that reads and writes its content by hand. A missing Coins reads as 0, which is how the
// empty content of "b" comes back with a number when written.
class Prize : public EventType<Prize> {
public:
    int Coins = 0;
    Json WriteContent() const override { return Json(Json::Object{{"Coins", Coins}}); }
    void ReadContent(const Json& content) override { Coins = TimelineConfigV2::ReadInt(content, "Coins"); }
};
class PrizeEvent : public EventConfig<Prize> {};
using Timeline = TimelineConfig<PrizeEvent, Prize>;

// "a" stands here twice to show what a duplicate id does, and "b" has no content at all.
const std::string Types = R"({"Events": [{"Event": "a", "Content": {"Coins": 5}}, {"Event": "b", "Content": {}},
    {"Event": "a", "Content": {"Coins": 9}}]})";

TEST(TimelineConfigV1Test, DurationsComeFromTheScheduleAndDefaultFillsTheRest)
{
    Timeline timeline;
    // "a" has a length of its own; "b" and "c" fall back on the default's 48. "c" is scheduled but
    // has no type in the other text.
    timeline.FromJson(R"({"Enable": true, "Durations": [{"Event": "default", "Duration": 48},
        {"Event": "a", "Duration": 24}], "Schedules": [{"Date": "2024/05/01", "Event": "a"},
        {"Date": "2024-05-03", "Event": "b"}, {"Date": "2024/05/09", "Event": "c"}]})",
                      Types);
    EXPECT_TRUE(timeline.Enable);
    ASSERT_EQ(timeline.GetEvents().size(), 3U);
    const auto a = timeline.GetEvents()[0];
    // The id is made of the type id and the first and last day as two-digit year, month and day: 1
    // May plus 24 hours gives 240501 and 240502.
    EXPECT_EQ(a->EventId(), "a_240501_240502");
    EXPECT_EQ(a->GetDuration(), 24);
    EXPECT_EQ(a->EventType->Coins, 9) << "a later element of the same id wins";
    EXPECT_EQ(a->EventType->EventTypeId(), "a");
    EXPECT_EQ(timeline.GetSchedules().size(), 3U);
    const auto b = timeline.GetEvents()[1];
    EXPECT_EQ(b->StartDate, DateTime(2024, 5, 3)) << "a dash separates the date like any other mark";
    EXPECT_EQ(b->GetDuration(), 48);
    EXPECT_FALSE(timeline.GetEvents()[2]->IsEventTypeReady());
    // The event without a type stays in the schedule but is left out here, so 3 becomes 2.
    EXPECT_EQ(timeline.GetEventsWithEventType().size(), 2U);

    // The two numbers are offsets in hours for start and end. With -2 the window opens on 30 April
    // at 22:00, and that moment is already inside.
    EXPECT_TRUE(a->IsInSchedule(DateTime(2024, 4, 30, 22), -2, 0)) << "two hours before midnight";
    EXPECT_FALSE(a->IsInSchedule(DateTime(2024, 4, 30, 22), 0, 0));
    EXPECT_EQ(timeline.GetEventInTime(DateTime(2024, 5, 1, 12)), a);
    EXPECT_EQ(timeline.GetEventFromId("b_240503_240505"), b);
    EXPECT_FALSE(timeline.GetEventInTime(DateTime(2024, 5, 9, 1))) << "no type, never in time";

    std::string schedule;
    std::string types;
    timeline.ToJson(schedule, types);
    // Dates come back with slashes however they were written, so 2024-05-03 changes its form. The
    // default length and the event without a type are kept, and nothing in the schedule is lost by
    // loading and saving.
    EXPECT_EQ(schedule, R"({"Enable":true,"Durations":[{"Event":"default","Duration":48},{"Event":"a","Duration":24}],)"
                        R"("Schedules":[{"Date":"2024/05/01","Event":"a"},{"Date":"2024/05/03","Event":"b"},)"
                        R"({"Date":"2024/05/09","Event":"c"}]})");
    // The repeated "a" is written once, with the values of its later element.
    EXPECT_EQ(types, R"({"Events":[{"Event":"a","Content":{"Coins":9}},{"Event":"b","Content":{"Coins":0}}]})");
}

TEST(TimelineConfigV1Test, WithoutADefaultAnUnlistedTypeRunsNoHoursAndBadTextsThrow)
{
    Timeline timeline;
    timeline.FromJson(R"({"Durations": [{"Event": "a", "Duration": 24}],
        "Schedules": [{"Date": "2024/05/01", "Event": "b"}]})",
                      Types);
    const auto b = timeline.GetEvents()[0];
    // Zero hours make start and end the same moment. As the end is not part of the window, the
    // event is not in time even at its very start.
    EXPECT_EQ(b->GetDuration(), 0);
    EXPECT_FALSE(timeline.GetEventInTime(DateTime(2024, 5, 1)));

    // A bad text is reported by an exception here, not by a false result, so callers need a
    // handler around the load.
    EXPECT_THROW(timeline.FromJson(R"({"Schedules": [{"Date": "2024/13/01", "Event": "a"}]})", Types),
                 std::invalid_argument);
    EXPECT_EQ(timeline.GetEvents().size(), 1U) << "the old schedule stays";
    EXPECT_THROW(timeline.FromJson("{", Types), std::invalid_argument);
    // The schedule text reads well this time; the type text alone is enough to make the call
    // throw.
    EXPECT_THROW(timeline.FromJson("{}", "nope"), std::invalid_argument);

    // Replaces the whole schedule with one event of the given length in hours.
    timeline.ForceEventToday("a", DateTime(2024, 6, 1, 15), 24);
    ASSERT_EQ(timeline.GetEvents().size(), 1U);
    EXPECT_EQ(timeline.SchedulesString(), "a_240601_240602");
    EXPECT_TRUE(timeline.GetEvents()[0]->IsEventTypeReady());
    // An id without a type is accepted as well: the event is put in the schedule but is not ready,
    // and the debug text says so.
    timeline.ForceEventToday("z", DateTime(2024, 6, 1), 24);
    EXPECT_FALSE(timeline.GetEvents()[0]->IsEventTypeReady());
    EXPECT_NE(timeline.DebugTimeline().find("z_240601_240602 - config not ready"), std::string::npos);
}

// A type with a text form of its own: the record is what the text holds, the type what the game uses.
class Chest;
struct ChestText {
    int Gems = 0;
    std::string Colour;
    // Only declared here, because Chest is still incomplete at this point. The body has to stand
    // after the class.
    Chest ToObj() const;
};
// The fields are written in the order listed here, which the expected texts below depend on.
QUORVEL_RECORD(ChestText, Gems, Colour)

class Chest : public EventTypeObj<Chest, ChestText> {
public:
    int Gems = 0;
    bool Golden = false;
    // Golden is folded into a colour name, so the way back is not exact: a text without a colour
    // gives a chest that is not golden, and it is written as "wood".
    ChestText ToSeriObj() const override { return ChestText{Gems, Golden ? "gold" : "wood"}; }
};
Chest ChestText::ToObj() const
{
    Chest chest;
    chest.Gems = Gems;
    chest.Golden = Colour == "gold";
    return chest;
}
class ChestEvent : public EventConfig<Chest> {};

TEST(TimelineConfigV1Test, ATypeWithItsOwnTextFormIsBuiltFromIt)
{
    TimelineConfig<ChestEvent, Chest, ChestText> timeline;
    timeline.FromJson(R"({"Durations": [{"Event": "default", "Duration": 24}],
        "Schedules": [{"Date": "2024/05/01", "Event": "g"}]})",
                      R"({"Events": [{"Event": "g", "Content": {"Gems": 3, "Colour": "gold"}},
        {"Event": "w", "Content": {"Gems": 1}}]})");
    const auto g = timeline.GetEventTypeById("g");
    ASSERT_TRUE(g);
    // ToObj sets no id, so the timeline has to put it on the finished object after the conversion.
    EXPECT_EQ(g->EventTypeId(), "g");
    EXPECT_TRUE(g->Golden);
    EXPECT_EQ(g->Gems, 3);
    EXPECT_FALSE(timeline.GetEventTypeById("w")->Golden);
    // The event points to the same object that the lookup gives, not to a copy of it.
    EXPECT_EQ(timeline.GetEventInTime(DateTime(2024, 5, 1, 5))->EventType, g);

    std::string schedule;
    std::string types;
    timeline.ToJson(schedule, types);
    EXPECT_EQ(types, R"({"Events":[{"Event":"g","Content":{"Gems":3,"Colour":"gold"}},)"
                     R"({"Event":"w","Content":{"Gems":1,"Colour":"wood"}}]})");
    EXPECT_NE(timeline.DebugTimeline().find("g:\n{\"Gems\":3,\"Colour\":\"gold\"}"), std::string::npos);

    // Text where a number belongs fails the whole load instead of leaving Gems at 0.
    EXPECT_THROW(timeline.FromJson("{}", R"({"Events": [{"Event": "g", "Content": {"Gems": "many"}}]})"),
                 std::invalid_argument);
}

// A schedule record of the feature's own carries a field beside the three of every schedule.
struct SeasonText {
    bool Enable = false;
    std::vector<DurationConfig_SeriClass> Durations;
    std::vector<EventConfig_SeriClass> Schedules;
    std::string Season;
};
// Season is listed last and is therefore written after the three shared fields.
QUORVEL_RECORD(SeasonText, Enable, Durations, Schedules, Season)

class SeasonTimeline : public TimelineConfigCustom<PrizeEvent, SeasonText, Prize> {
public:
    std::string Season;

    void FromSeriObj(const SeasonText& seriObj) override
    {
        // The base call builds durations and events from the record. Without it only Season would
        // be loaded.
        TimelineConfigCustom::FromSeriObj(seriObj);
        Season = seriObj.Season;
    }

protected:
    void toSeriObj(SeasonText& seriObj) const override
    {
        // Fills the shared fields from the timeline; left out, the written schedule would hold
        // nothing but Season.
        TimelineConfigCustom::toSeriObj(seriObj);
        seriObj.Season = Season;
    }
};

TEST(TimelineConfigV1Test, ACustomScheduleRecordKeepsItsOwnFields)
{
    SeasonTimeline timeline;
    // The first duration has no id. It is not taken as the default: it disappears, and only the
    // one for "a" is written back.
    timeline.FromJson(R"({"Season": "spring", "Durations": [{"Duration": 12}, {"Event": "a", "Duration": 24}],
        "Schedules": [{"Date": "24/5/1", "Event": "a"}]})",
                      Types);
    EXPECT_EQ(timeline.Season, "spring");
    EXPECT_EQ(timeline.Durations.size(), 1U) << "an entry without an id is left out";
    EXPECT_EQ(timeline.GetSchedules()[0]->EventId(), "a_240501_240502");
    // Changed after loading, so the written text shows that the field is taken from the live
    // object and not from the record that was read.
    timeline.Season = "summer";
    std::string schedule;
    std::string types;
    timeline.ToJson(schedule, types);
    EXPECT_EQ(schedule, R"({"Enable":false,"Durations":[{"Event":"a","Duration":24}],)"
                        R"("Schedules":[{"Date":"2024/05/01","Event":"a"}],"Season":"summer"})");
}

} // namespace
} // namespace quorvel::CustomUtils::TimelineConfigV1
