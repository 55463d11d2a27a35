/*
 * Drives a timeline through its JSON texts and checks what comes out: one text lists dates with
 * type ids, further texts describe the types. Types are merged with their text's default entry
 * first, then each scheduled date is tied to its type, which gives it start, end and id. The later
 * tests ask such a timeline which events run at a given moment, print it in pieces, and keep the
 * last readable schedule text in a cache file. Loading comes before the queries, and a failed load
 * leaves the earlier schedule in place.
 */
#include "utils/timeline/TimelineConfig.h"

#include "support/EngineTest.h"
#include "utils/files/FileUtils.h"
#include "utils/timeline/ScheduleCache.h"

namespace quorvel::CustomUtils::TimelineConfigV2 {
namespace {

// A small concrete type: Prize shows how a field of a derived type is read, merged and written,
// and Applied counts the calls of the hook that loading makes, so a test can tell one call from
// several.
class TestType : public EventType<TestType> {
public:
    std::string Prize;
    int Applied = 0;

    void ApplySerializeDataToData() override { ++Applied; }

protected:
    // Only an empty Prize is taken from the default. With a default of "gold", an entry without
    // one ends as "gold", while an entry that says "silver" keeps it.
    void applySerializeDataFromDefaultConfig(const TestType& defaultConfig) override
    {
        if (Prize.empty())
            Prize = defaultConfig.Prize;
    }
    void readOwn(const Json& object) override { Prize = ReadText(object, "Prize"); }
    void writeOwn(Json::Object& object) const override { object.emplace_back("Prize", Prize); }
};

class TestEvent : public EventConfig<TestType> {};

using Timeline = TimelineConfig<TestEvent, TestType>;
using TimelineTest = EngineTest;

// Builds a schedule text with the entries in the given order. Dates are copied unchecked, so the
// tests can pass malformed ones through to the loader.
std::string Schedule(const std::vector<std::pair<std::string, std::string>>& entries)
{
    Json::Array list;
    for (const auto& [date, id] : entries)
        list.emplace_back(Json::Object{{"Date", date}, {"EventId", id}});
    return Json(Json::Object{{"Schedules", Json(std::move(list))}}).Dump();
}

TEST_F(TimelineTest, TypesMergeTheirTextsDefaultsAndLaterTextsWin)
{
    Timeline timeline;
    // The second text names "c" again, and the last two cannot be read. They are passed over
    // without costing the types of the first two.
    timeline.FromJson(Schedule({}), {R"({"Configs": [
            {"EventId": "default", "Enable": true, "Duration": 72, "NotifyDuration": 24, "StartTime": "18:30",
             "AssetFolder": "http://a/", "Prize": "gold"},
            {"EventId": "a", "Enable": false, "Duration": 0},
            {"EventId": "b", "Duration": -5, "StartTime": "09:00", "Prize": "silver"},
            {"Enable": true},
            {"EventId": "c"}]})",
                                     R"({"Configs": [{"EventId": "c", "Duration": 10}]})", "not json", ""});
    // Five entries in the first text leave three types: "default" serves only as the source of
    // missing values, the entry without an id is dropped, and "c" of the second text replaces the
    // earlier "c".
    ASSERT_EQ(timeline.GetEventTypes().size(), 3U);
    EXPECT_FALSE(timeline.EventTypes.ContainsKey("default"));
    const auto a = timeline.GetEventTypeById("a");
    EXPECT_TRUE(a->Enable) << "an entry cannot switch itself off while the default says true";
    // A Duration of 0 counts as not given and takes the default's 72. That is why -5 further down
    // is left alone: it is not zero.
    EXPECT_EQ(a->Duration, 72);
    EXPECT_EQ(a->NotifyDuration, 24);
    EXPECT_EQ(a->StartTime, "18:30");
    EXPECT_EQ(a->GetAssetFolder(), "http://a/");
    EXPECT_EQ(a->Prize, "gold");
    EXPECT_EQ(a->Applied, 1);
    const auto b = timeline.GetEventTypeById("b");
    EXPECT_EQ(b->Duration, -5) << "a negative duration stays";
    EXPECT_EQ(b->Prize, "silver");
    const auto c = timeline.GetEventTypeById("c");
    EXPECT_EQ(c->Duration, 10) << "the later text wins";
    EXPECT_FALSE(c->Enable) << "the first text's default fills no gaps in the second";
    // An unknown id throws instead of giving an empty pointer, so a caller unsure of an id must
    // check first.
    EXPECT_THROW(timeline.GetEventTypeById("z"), std::out_of_range);
    std::vector<std::string> ids;
    for (const IEventType* type : timeline.GetIEventTypes())
        ids.push_back(type->EventTypeId());
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TimelineTest, EntriesTakeTheirTypesTimeAndOneBadDateRefusesTheWholeText)
{
    Timeline timeline;
    const std::string types = R"({"Configs": [
        {"EventId": "a", "Enable": true, "Duration": 48, "NotifyDuration": 24, "StartTime": "18:30"},
        {"EventId": "m", "Enable": true, "Duration": 24},
        {"EventId": "off", "Duration": 24}]})";
    // The dates are written in several accepted forms: slashes with a time, dots with a two-digit
    // year and single-digit month and day, and eight bare digits. An entry whose type is disabled
    // or unknown does not fail the load.
    ASSERT_TRUE(timeline.FromJson(
        Schedule({{"2024/05/01-10:00", "a"}, {"24.5.3", "m"}, {"20240503", "off"}, {"2024/05/09-07:15", "other"}}),
        {types}));
    // The good entry stands before the bad one on purpose: if entries were stored as they are
    // read, the old four would already be gone when the bad date is met.
    for (const char* bad : {"2024-05-01", "2024/13/01", ""}) {
        EXPECT_FALSE(timeline.FromJson(Schedule({{"2024/06/01", "m"}, {bad, "a"}}), {})) << bad;
        EXPECT_EQ(timeline.GetEvents().size(), 4U) << bad << ": the schedule there was stays";
    }
    const auto& events = timeline.GetEvents();
    ASSERT_EQ(events.size(), 4U);
    // The type's StartTime of 18:30 replaces the 10:00 in the entry's date, and the end is counted
    // from there: 48 hours after 1 May 18:30 is 3 May 18:30.
    EXPECT_EQ(events[0]->StartDate, DateTime(2024, 5, 1, 18, 30));
    EXPECT_EQ(events[0]->EndDate, DateTime(2024, 5, 3, 18, 30));
    EXPECT_EQ(events[0]->DataId(), "a_20240501-1830");
    EXPECT_EQ(events[0]->GenerateIDTracking(), "a_20240501");
    EXPECT_EQ(events[1]->DataId(), "m_20240503") << "no start time: midnight, no time in the id";
    EXPECT_FALSE(events[2]->IsEventTypeReady()) << "a type that is not enabled";
    EXPECT_FALSE(events[3]->EventType) << "a type of another feature";
    // With no type to set the hour, the time in the entry's own date counts.
    EXPECT_EQ(events[3]->StartDate, DateTime(2024, 5, 9, 7, 15));
    // Only "a" and "m" are ready: "off" has a type that is not enabled and "other" has none.
    EXPECT_EQ(timeline.GetEventsWithEventTypeReady().size(), 2U);

    // A text that does not read keeps the schedule there was.
    EXPECT_FALSE(timeline.FromJson("{broken", {}));
    EXPECT_EQ(timeline.GetEvents().size(), 4U);

    std::string schedule;
    std::string written;
    timeline.ToJson(schedule, written);
    // The date is written as it was read, 10:00, although the event starts at 18:30. The 49
    // characters end just before the closing quote of the EventId key.
    EXPECT_EQ(schedule.substr(0, 49), R"({"Schedules":[{"Date":"2024/05/01-10:00","EventId)");
    EXPECT_EQ(Json::Parse(written)->operator[]("Configs").AsArray()->size(), 3U);
    // This call copies the computed start back into the Date text. It has to come after the ToJson
    // check above, which relies on the text as loaded.
    events[0]->ApplyDataToSerialize();
    EXPECT_EQ(events[0]->Date, "2024/05/01-18:30");
}

TEST_F(TimelineTest, WindowsAreHalfOpenAndTheFirstListedWins)
{
    Timeline timeline;
    // The two windows overlap: "a" runs from 2 May 00:00 to 3 May 00:00, "b" from 1 May 09:30 for
    // 36 hours to 2 May 21:30. A StartTime without a colon is read too.
    timeline.FromJson(Schedule({{"2024/05/02", "a"}, {"2024/05/01", "b"}}),
                      {R"({"Configs": [{"EventId": "a", "Enable": true, "Duration": 24, "NotifyDuration": 12},
                                       {"EventId": "b", "Enable": true, "Duration": 36, "StartTime": "0930"}]})"});
    const auto a = timeline.GetEvents()[0];
    const DateTime start(2024, 5, 2);
    const DateTime notice = start.AddHours(-12);
    // The second argument adds the notice period to the window. With 12 hours of notice it opens
    // on 1 May at 12:00, and that first moment is included.
    EXPECT_TRUE(a->IsInSchedule(notice, true));
    EXPECT_TRUE(a->IsInNotify(notice));
    EXPECT_FALSE(a->IsInSchedule(notice, false));
    EXPECT_TRUE(a->IsInSchedule(start, false));
    EXPECT_FALSE(a->IsInNotify(start));
    EXPECT_FALSE(a->IsInSchedule(a->EndDate, true));
    EXPECT_FALSE(a->IsEnded(a->EndDate)) << "at the end, neither in schedule nor ended";
    EXPECT_TRUE(a->IsEnded(a->EndDate + TimeSpan{1}));
    // The time left stops at zero, so 30 hours into a 24-hour event gives nothing left. The time
    // until the start is not held at zero: one hour in, it is -1 hour.
    EXPECT_EQ(a->GetTimeLeft(start.AddHours(20)), TimeSpan::FromHours(4));
    EXPECT_EQ(a->GetTimeLeft(start.AddHours(30)), TimeSpan{});
    EXPECT_EQ(a->GetTimeUntilStartTime(start.AddHours(1)), TimeSpan::FromHours(-1));
    EXPECT_EQ(a->TotalNDays(), 1);
    // Progress counts in whole days: 20 of 24 hours still gives 0, not 20/24.
    EXPECT_FLOAT_EQ(a->CalculatePercentNDaysPassed(start.AddHours(20)), 0.0f);

    // Both run at 2 May 12:00: the one listed first is the one in time.
    EXPECT_EQ(timeline.GetEventInTime(DateTime(2024, 5, 2, 12))->EventId, "a");
    EXPECT_EQ(timeline.GetEventsInTime(DateTime(2024, 5, 2, 12)).size(), 2U);
    EXPECT_EQ(timeline.GetEventInTime(DateTime(2024, 5, 1, 11))->EventId, "b");
    EXPECT_FALSE(timeline.IsAnyEventInTime(DateTime(2024, 5, 4)));
    EXPECT_EQ(timeline.GetEventFromDataId("b_20240501-0930"), timeline.GetEvents()[1]);
    // The comparison is by calendar day, so 23:00 matches the event that starts at 09:30. 3 May is
    // only the day on which "a" ends.
    EXPECT_TRUE(timeline.IsStartDateOfAnyEvent(DateTime(2024, 5, 1, 23)));
    EXPECT_FALSE(timeline.IsStartDateOfAnyEvent(DateTime(2024, 5, 3)));

    // An id without a type changes nothing, while a known one replaces the whole schedule: two
    // events become one.
    timeline.AddEventToday("nothing", DateTime(2024, 6, 1));
    EXPECT_EQ(timeline.GetEvents().size(), 2U);
    timeline.AddEventToday("a", DateTime(2024, 6, 1));
    ASSERT_EQ(timeline.GetEvents().size(), 1U);
    EXPECT_EQ(timeline.GetEvents()[0]->Date, "2024/06/01");
    EXPECT_TRUE(timeline.IsAnyEventInTime(DateTime(2024, 6, 1, 1)));
}

TEST_F(TimelineTest, DebugTextsSplitBeforeEightThousandCharacters)
{
    Timeline timeline;
    // This Prize alone fills the limit, so the JSON text of "big" cannot fit in one piece however
    // the texts are split.
    const std::string big(8000, 'x');
    timeline.FromJson(Schedule({{"2024/05/01", "a"}, {"2024/05/09", "gone"}}),
                      {R"({"Configs": [{"EventId": "a", "Enable": true, "Duration": 24},
                                       {"EventId": "big", "Prize": ")" +
                       big + R"("}]})"});
    const std::string schedules = timeline.SchedulesString();
    EXPECT_NE(schedules.find("a_20240501 - ("), std::string::npos);
    EXPECT_NE(schedules.find("gone_20240509 - no config"), std::string::npos);
    EXPECT_NE(timeline.DebugTimeline().find("\n\nConfigs:\na:\n{\"EventId\":\"a\",\"Enable\":true,\"Duration\":24,"),
              std::string::npos)
        << "each type is shown as its JSON text";
    const std::vector<std::string> texts = timeline.DebugTimelines();
    ASSERT_EQ(texts.size(), 2U);
    // The split falls between two types and not inside one: the second text begins exactly where
    // the part for "big" starts.
    EXPECT_EQ(texts[1].rfind("\nbig:\n{\"EventId\":\"big\",", 0), 0U);
    EXPECT_LT(texts[0].size(), 8000U);
    EXPECT_GT(texts[1].size(), 8000U) << "a piece too big for the limit stands alone";
}

TEST_F(TimelineTest, OnlyAScheduleThatReadsIsCached)
{
    std::optional<std::string> text;
    // No text is passed and this test has cached nothing yet, so there is nothing to fall back on.
    EXPECT_FALSE(LoadScheduleText({}, text));
    const std::string good = Schedule({{"2024/05/01", "a"}});
    ASSERT_TRUE(LoadScheduleText(good, text));
    EXPECT_EQ(text, good);
    const std::string badDate = Schedule({{"2024/06/01", "a"}, {"2024-06-02", "a"}});
    // Three ways to be unusable: broken JSON, valid JSON without a schedule, and a schedule whose
    // second date is malformed. Each call still returns true because the cached text is handed
    // out, so true does not mean that the passed text was used.
    for (const std::string& bad : {std::string("{broken"), std::string(R"({"Configs": []})"), badDate}) {
        ASSERT_TRUE(LoadScheduleText(bad, text));
        EXPECT_EQ(text, good) << bad;
    }
    // The refused texts must not reach the file either, or the next fallback would read one of
    // them.
    EXPECT_EQ(FileUtils::Read(ScheduleCachePath), good);
}

} // namespace
} // namespace quorvel::CustomUtils::TimelineConfigV2
