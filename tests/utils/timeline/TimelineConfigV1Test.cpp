#include "utils/timeline/TimelineConfigV1.h"

#include "support/EngineTest.h"

namespace quorvel::CustomUtils::TimelineConfigV1 {
namespace {

class Prize : public EventType<Prize> {
public:
    int Coins = 0;
    Json ToSeriObj() const override { return Json(Json::Object{{"Coins", Coins}}); }
    void ToObj(const Json& content) override { Coins = TimelineConfigV2::ReadInt(content, "Coins"); }
};
class PrizeEvent : public EventConfig<Prize> {};
using Timeline = TimelineConfig<PrizeEvent, Prize>;

const std::string Types = R"({"Events": [{"Event": "a", "Content": {"Coins": 5}}, {"Event": "b", "Content": {}},
    {"Event": "a", "Content": {"Coins": 9}}]})";

TEST(TimelineConfigV1Test, DurationsComeFromTheScheduleAndDefaultFillsTheRest)
{
    Timeline timeline;
    timeline.FromJson(R"({"Enable": true, "Durations": [{"Event": "default", "Duration": 48},
        {"Event": "a", "Duration": 24}], "Schedules": [{"Date": "2024/05/01", "Event": "a"},
        {"Date": "2024-05-03", "Event": "b"}, {"Date": "2024/05/09", "Event": "c"}]})",
                      Types);
    EXPECT_TRUE(timeline.Enable);
    ASSERT_EQ(timeline.GetEvents().size(), 3U);
    const auto a = timeline.GetEvents()[0];
    EXPECT_EQ(a->EventId(), "a_240501_240502");
    EXPECT_EQ(a->GetDuration(), 24);
    EXPECT_EQ(a->EventType->Coins, 9) << "a later element of the same id wins";
    const auto b = timeline.GetEvents()[1];
    EXPECT_EQ(b->StartDate, DateTime(2024, 5, 3)) << "a dash separates the date like any other mark";
    EXPECT_EQ(b->GetDuration(), 48);
    EXPECT_FALSE(timeline.GetEvents()[2]->IsEventTypeReady());
    EXPECT_EQ(timeline.GetEventsWithEventType().size(), 2U);

    EXPECT_TRUE(a->IsInSchedule(DateTime(2024, 4, 30, 22), -2, 0)) << "two hours before midnight";
    EXPECT_FALSE(a->IsInSchedule(DateTime(2024, 4, 30, 22), 0, 0));
    EXPECT_EQ(timeline.GetEventInTime(DateTime(2024, 5, 1, 12)), a);
    EXPECT_EQ(timeline.GetEventFromId("b_240503_240505"), b);
    EXPECT_FALSE(timeline.GetEventInTime(DateTime(2024, 5, 9, 1))) << "no type, never in time";

    std::string schedule;
    std::string types;
    timeline.ToJson(schedule, types);
    EXPECT_EQ(schedule, R"({"Enable":true,"Durations":[{"Event":"default","Duration":48},{"Event":"a","Duration":24}],)"
                        R"("Schedules":[{"Date":"2024/05/01","Event":"a"},{"Date":"2024/05/03","Event":"b"},)"
                        R"({"Date":"2024/05/09","Event":"c"}]})");
    EXPECT_EQ(types, R"({"Events":[{"Event":"a","Content":{"Coins":9}},{"Event":"b","Content":{"Coins":0}}]})");
}

TEST(TimelineConfigV1Test, WithoutADefaultAnUnlistedTypeRunsNoHoursAndBadTextsThrow)
{
    Timeline timeline;
    timeline.FromJson(R"({"Durations": [{"Event": "a", "Duration": 24}],
        "Schedules": [{"Date": "2024/05/01", "Event": "b"}]})",
                      Types);
    const auto b = timeline.GetEvents()[0];
    EXPECT_EQ(b->GetDuration(), 0);
    EXPECT_FALSE(timeline.GetEventInTime(DateTime(2024, 5, 1)));

    EXPECT_THROW(timeline.FromJson(R"({"Schedules": [{"Date": "2024/13/01", "Event": "a"}]})", Types),
                 std::invalid_argument);
    EXPECT_EQ(timeline.GetEvents().size(), 1U) << "the old schedule stays";
    EXPECT_THROW(timeline.FromJson("{", Types), std::invalid_argument);
    EXPECT_THROW(timeline.FromJson("{}", "nope"), std::invalid_argument);

    timeline.ForceEventToday("a", DateTime(2024, 6, 1, 15), 24);
    ASSERT_EQ(timeline.GetEvents().size(), 1U);
    EXPECT_EQ(timeline.SchedulesString(), "a_240601_240602");
    EXPECT_TRUE(timeline.GetEvents()[0]->IsEventTypeReady());
    timeline.ForceEventToday("z", DateTime(2024, 6, 1), 24);
    EXPECT_FALSE(timeline.GetEvents()[0]->IsEventTypeReady());
    EXPECT_NE(timeline.DebugTimeline().find("z_240601_240602 - config not ready"), std::string::npos);
}

} // namespace
} // namespace quorvel::CustomUtils::TimelineConfigV1
