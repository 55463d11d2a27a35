/*
 * Covers the event schedule from its rule to its players. The first tests need no server: they
 * parse rules, refuse those whose windows could collide, and plan the same rule at many moments to
 * see that entries stay put. ScheduleTest then moves the fixture's clock through four weeks and
 * asks for title data as a game would, which joins the planned schedule with the event types that
 * Prepare stores. The last test puts an operator's schedule in the planned one's place.
 */
#include "server/world/Schedule.h"

#include "server/Context.h"
#include "server/ServerFixture.h"
#include "server/db/PlayerData.h"
#include "server/functions/Events.h"
#include "wire/PlayerData.h"

#include <map>

namespace quorvel::server {
namespace {

// Times are in milliseconds, as the planner and the fixture's clock count them: an hour is
// 3,600,000 and a week 604,800,000.
constexpr std::int64_t Hour = 3600 * 1000;
constexpr std::int64_t Day = 24 * Hour;
constexpr std::int64_t Week = 7 * Day;

Json Parsed(std::string_view text)
{
    return *Json::Parse(text);
}

// A rule that must parse. If it does not, the test is marked failed and goes on with an empty
// rule.
world::ScheduleRule Rule(std::string_view text)
{
    Result<world::ScheduleRule> rule = world::ParseScheduleRule(Parsed(text));
    EXPECT_TRUE(rule) << rule.Message();
    return rule ? *std::move(rule) : world::ScheduleRule{};
}

TEST(ScheduleRuleTest, ARuleThatCouldOverlapOrDoesNotReadIsRefused)
{
    // Wraps events into a rule of one cycle, so that a case differs from the accepted rule only in
    // its events or in the cycle's length.
    const auto with = [](std::string_view events, std::string_view days = "7") {
        return "{\"Start\": \"2026/01/05\", \"KeepWeeks\": 8, \"PlanWeeks\": 4, \"Cycles\": [{\"EveryDays\": " +
               std::string(days) + ", \"Events\": [" + std::string(events) + "]}]}";
    };
    const std::string good = R"({"Feature": "a", "EventIds": ["a_1"], "Day": 0, "At": "10:00", "Hours": 72})";
    // Shows that the wrapping itself is accepted; otherwise every refusal below could come from
    // it.
    EXPECT_TRUE(world::ParseScheduleRule(Parsed(with(good))));
    // Some cases in numbers: the good event runs from day 0 10:00 for 72 hours, to day 3 10:00, so
    // one starting on day 2 collides. Day 6 12:00 plus 24 hours ends on day 0 12:00 of the next
    // cycle, after the 06:00 start there. A cycle of 7 days has 168 hours, so 169 is one too many.
    const struct {
        std::string text;
        std::string why;
    } refused[] = {
        {with(good + "," + R"({"Feature": "a", "EventIds": ["a_2"], "Day": 2, "At": "00:00", "Hours": 24})"),
         "the second starts before the first has ended"},
        {with(R"({"Feature": "a", "EventIds": ["a_1"], "Day": 6, "At": "12:00", "Hours": 24},)"
              R"({"Feature": "a", "EventIds": ["a_2"], "Day": 0, "At": "06:00", "Hours": 24})"),
         "the last runs into the next cycle's first"},
        {with(R"({"Feature": "a", "EventIds": ["a_1"], "Day": 0, "At": "00:00", "Hours": 169})"),
         "longer than a cycle"},
        {with(R"({"Feature": "a", "EventIds": ["a_1"], "Day": 7, "At": "00:00", "Hours": 24})"), "day outside"},
        {with(R"({"Feature": "a", "EventIds": ["a_1"], "Day": 0, "At": "25:00", "Hours": 24})"), "no such hour"},
        {with(R"({"Feature": "a", "EventIds": ["../a"], "Day": 0, "At": "00:00", "Hours": 24})"), "no id"},
        {with(R"({"Feature": "a", "EventIds": [], "Day": 0, "At": "00:00", "Hours": 24})"), "no types"},
        {with(good, "0"), "a cycle of no days"},
        {R"({"Start": "2026/02/30", "KeepWeeks": 8, "PlanWeeks": 4, "Cycles": []})", "no such day"},
        {R"({"Start": "2026/01/05", "KeepWeeks": 8, "PlanWeeks": 0, "Cycles": [{"EveryDays": 7, "Events": [)" + good +
             "]}]}",
         "nothing planned"},
        {R"({"Start": "2026/01/05", "KeepWeeks": 8, "PlanWeeks": 4, "Cycles": [{"EveryDays": 7, "Events": [)" + good +
             R"(]}, {"EveryDays": 5, "Events": [)" + good + "]}]}",
         "one feature in two cycles"},
    };
    for (const auto& [text, why] : refused)
        EXPECT_FALSE(world::ParseScheduleRule(Parsed(text))) << why;
}

TEST(ScheduleRuleTest, EntriesKeepTheirDatesAsTimePassesAndStayEightWeeks)
{
    // The windows fill the week without overlap: the tournament runs from day 0 to day 3 00:00,
    // the race from day 3 12:00 for 84 hours, which is exactly day 7 00:00, the next tournament's
    // start.
    const world::ScheduleRule rule = Rule(R"({"Start": "2026/01/05", "KeepWeeks": 8, "PlanWeeks": 4, "Cycles": [
        {"EveryDays": 7, "Events": [
            {"Feature": "tournament", "EventIds": ["tnm_a", "tnm_b"], "Day": 0, "At": "00:00", "Hours": 72},
            {"Feature": "word_race", "EventIds": ["race_a"], "Day": 3, "At": "12:00", "Hours": 84}]}]})");
    const std::int64_t start = 1'767'571'200'000; // 2026-01-05 00:00 UTC

    const std::vector<world::PlannedEvent> first = world::PlanEvents(rule, start);
    ASSERT_FALSE(first.empty());
    // A start at midnight is written as the day alone; any other time is added to it, as in the
    // race's date below.
    EXPECT_EQ(first[0].date, "2026/01/05");
    EXPECT_EQ(first[0].type, "tnm_a");
    EXPECT_EQ(first[1].date, "2026/01/08-12:00");
    EXPECT_EQ(first[1].type, "race_a");
    EXPECT_EQ(first[2].type, "tnm_b") << "the types take turns";
    EXPECT_EQ(world::PlanSchedule(rule, start).substr(0, 60),
              R"({"Schedules":[{"Date":"2026/01/05","EventId":"tnm_a"},{"Date)");

    // The type and date first seen for each start time, against which all later plans are
    // compared.
    std::map<std::int64_t, std::string> seen;
    // 13 shares no factor with the 168 hours of a week, so the steps reach every hour of the week
    // within 13 weeks.
    for (std::int64_t now = start; now < start + 30 * Week; now += 13 * Hour) {
        const std::vector<world::PlannedEvent> events = world::PlanEvents(rule, now);
        ASSERT_FALSE(events.empty());
        // The last planned start lies three to four weeks ahead: the horizon is four weeks, and a
        // start can fall just beyond it.
        EXPECT_GE(events.back().start, now + 4 * Week - Week) << "the next weeks are planned";
        EXPECT_LE(events.back().start, now + 4 * Week);
        for (std::size_t index = 0; index < events.size(); ++index) {
            const world::PlannedEvent& event = events[index];
            EXPECT_GE(event.end, now - 8 * Week) << "ended more than eight weeks ago";
            // try_emplace leaves an entry that is already there, so found holds what the earliest
            // plan said.
            const auto [found, added] = seen.try_emplace(event.start, event.type + " " + event.date);
            EXPECT_EQ(found->second, event.type + " " + event.date) << "an entry keeps its type and date";
            if (index > 0) {
                // Equality is allowed, because the race ends at the moment the next tournament
                // starts.
                EXPECT_GE(event.start, events[index - 1].end) << "one window never overlaps the one before";
                EXPECT_NE(event.type.substr(0, 3), events[index - 1].type.substr(0, 3))
                    << "tournaments and races alternate";
            }
        }
        // Checked from the ninth week, when there is enough past to list. Together with the limit
        // above, the oldest entry ended between seven and eight weeks ago.
        if (now >= start + 9 * Week)
            EXPECT_LE(events.front().end, now - 7 * Week) << "ended events stay listed";
    }
}

class ScheduleTest : public ServerTest {
protected:
    // Runs after the server has started, since it writes through the server's own database.
    void Prepare() override
    {
        // The event types that the authored rule's events are written for.
        SetTitleData("se_tnm_config", R"({"Configs": [{"EventId": "default", "Enable": true, "NotifyDuration": 24},
            {"EventId": "tnm_a", "Duration": 72, "StartTime": "00:00"}]})");
        SetTitleData("se_race_config", R"({"Configs": [{"EventId": "race_a", "Enable": true, "Duration": 96}]})");
    }

    void SetTitleData(const std::string& key, const std::string& value)
    {
        ASSERT_TRUE(server->GetContext().database->Write([&](db::Transaction& transaction) {
            return db::WriteShared(transaction, db::Shared::TitleData, key, value, true);
        }));
    }
};

QUORVEL_ON_BOTH_KINDS(ScheduleTest);

TEST_P(ScheduleTest, OverFourWeeksAnEventIsAlwaysRunningOrAnnounced)
{
    const std::unique_ptr<TestClient> client = Connect();
    client->LoginWithDevice();
    const std::vector<std::string> keys{"se_tnm_config", world::ScheduleKey, "se_race_config"};
    std::map<std::string, std::string> dates;
    int tournaments = 0;
    // The end is fixed from the first reading of the clock, because the loop itself moves that
    // clock. 29 days in steps of 5 hours make 140 rounds.
    for (std::int64_t now = clock->Now(), end = now + 4 * Week + Day; now < end; now += 5 * Hour) {
        clock->Set(now);
        const auto data = client->Call(wire::GetTitleData{.Keys = keys});
        ASSERT_TRUE(data);
        ASSERT_EQ(data->Data.size(), 3U);
        // The keys were given out of alphabetical order, so a sorted answer would not have the
        // schedule second.
        EXPECT_EQ(data->Data.begin()[1].first, world::ScheduleKey) << "in the order asked";
        const Json schedule = Parsed(data->Data.at(world::ScheduleKey));
        for (const Json& entry : *schedule["Schedules"].AsArray()) {
            // Keeps the first event seen for each date, so a later answer that moves or renames an
            // entry fails.
            const auto [found, added] = dates.try_emplace(*entry["Date"].AsText(), *entry["EventId"].AsText());
            EXPECT_EQ(found->second, *entry["EventId"].AsText());
        }
        const auto tournament = CurrentOccurrence(schedule, Parsed(data->Data.at("se_tnm_config")), now);
        const auto race = CurrentOccurrence(schedule, Parsed(data->Data.at("se_race_config")), now);
        EXPECT_TRUE(tournament || race) << "nothing running or announced at " << now;
        // An occurrence may also be one that is only announced; the tournament's function is
        // called only once it has started.
        if (tournament && tournament->start <= now) {
            ++tournaments;
            const Reply<Json> setup = client->CallFunction(
                "setupTournament", Json(Json::Object{{"inputValue", ""}, {"Leaderboardname", "User7DaysActive"}}));
            EXPECT_TRUE(setup) << "the tournament's functions run on the planned schedule";
        }
    }
    // Four windows of 72 hours are 288 hours, or 57 steps of 5 in whole numbers; 4 are allowed for
    // the windows' edges, so more than 53 rounds must find a tournament running.
    EXPECT_GT(tournaments, 4 * 72 / 5 - 4);
}

TEST_P(ScheduleTest, AScheduleThatTheOperatorSetsStaysOverThePlannedOne)
{
    const std::unique_ptr<TestClient> client = Connect();
    client->LoginWithDevice();
    const std::string own = R"({"Schedules": [{"Date": "2027/01/14", "EventId": "tnm_a"}]})";
    SetTitleData(world::ScheduleKey, own);
    // Compared as text, so the operator's schedule has to come back exactly as it was written,
    // spaces included.
    EXPECT_EQ(client->Call(wire::GetTitleData{.Keys = {world::ScheduleKey}})->Data.at(world::ScheduleKey), own);
}

} // namespace
} // namespace quorvel::server
