/*
 * Turns a written rule of repeating cycles into the dated list of events that games read as title
 * data. LoadScheduleRule reads the file, and ParseScheduleRule checks it fully, including that no
 * feature's windows overlap. PlanEvents relies on those checks and works out the events around a
 * given time from the rule alone, keeping nothing between calls. PlanSchedule writes the result as
 * JSON, and AddPlannedSchedule puts it among title data that holds no schedule of its own.
 */
#include "server/world/Schedule.h"

#include "server/Clock.h"
#include "server/api/Checks.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace quorvel::server::world {
namespace {

constexpr std::int64_t Minute = 60 * 1000;
constexpr std::int64_t Hour = 60 * Minute;
constexpr std::int64_t Day = 24 * Hour;
constexpr std::int64_t Week = 7 * Day;

std::optional<std::int64_t> Whole(const Json& value)
{
    return value.AsInteger();
}

std::optional<std::int64_t> Midnight(const std::string* text)
{
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    char rest = 0;
    // The last %c catches anything left over: "2026/01/05" fills three fields and passes, while
    // "2026/01/05x" fills four and is refused.
    if (!text || std::sscanf(text->c_str(), "%4d/%2u/%2u%c", &year, &month, &day, &rest) != 3)
        return std::nullopt;
    return DayStart(year, month, day);
}

// "09:30" gives 34,200,000 milliseconds. "24:00" is refused, so the result stays below one day.
std::optional<std::int64_t> TimeOfDay(const std::string* text)
{
    unsigned hours = 0;
    unsigned minutes = 0;
    char rest = 0;
    if (!text || std::sscanf(text->c_str(), "%2u:%2u%c", &hours, &minutes, &rest) != 2 || hours > 23 || minutes > 59)
        return std::nullopt;
    return std::int64_t(hours) * Hour + std::int64_t(minutes) * Minute;
}

std::string DateText(std::int64_t at)
{
    using namespace std::chrono;
    const sys_time<milliseconds> time{milliseconds(at)};
    // Rounds down, also for times before 1970, so the time of day left over is not negative.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{floor<minutes>(time - day)};
    std::string text = fmt::format("{:04}/{:02}/{:02}", int(date.year()), unsigned(date.month()), unsigned(date.day()));
    // An event at midnight is written as its date alone. Seconds would be cut off here, but a rule
    // places its events on whole minutes.
    if (clock.hours().count() != 0 || clock.minutes().count() != 0)
        text += fmt::format("-{:02}:{:02}", clock.hours().count(), clock.minutes().count());
    return text;
}

std::int64_t FloorDivide(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Reads one event and refuses it unless its day lies in the cycle and its running time fits into
// one period. PlanEvents needs the list of types to hold at least one, as it divides by the list's
// size.
Result<ScheduleRule::Event> ParseEvent(const Json& text, std::int64_t period)
{
    ScheduleRule::Event event;
    const std::string* feature = text["Feature"].AsText();
    if (!feature || feature->empty())
        return Error{"An event of the schedule names no \"Feature\""};
    event.feature = *feature;
    const Json::Array* types = text["EventIds"].AsArray();
    if (!types || types->empty())
        return Error{"The events of " + event.feature + " name no \"EventIds\""};
    for (const Json& type : *types) {
        if (!type.AsText() || !IsKey(*type.AsText()))
            return Error{"The events of " + event.feature + " name an event type that is no valid id"};
        event.types.push_back(*type.AsText());
    }
    const std::optional<std::int64_t> day = Whole(text["Day"]);
    const std::optional<std::int64_t> at = TimeOfDay(text["At"].AsText());
    const std::optional<std::int64_t> hours = Whole(text["Hours"]);
    // Days count from 0, so a cycle of 7 days takes 0 to 6.
    if (!day || *day < 0 || *day * Day >= period)
        return Error{"The events of " + event.feature + " need a \"Day\" within their cycle"};
    if (!at)
        return Error{"The events of " + event.feature + " need an \"At\" written HH:mm"};
    if (!hours || *hours < 1 || *hours * Hour > period)
        return Error{"The events of " + event.feature + " need \"Hours\" from 1 to the length of their cycle"};
    // Day 2 at 09:30 gives 172,800,000 + 34,200,000 = 207,000,000. The event may run on past the
    // end of its cycle; CheckOverlaps looks at that case.
    event.offset = *day * Day + *at;
    event.length = *hours * Hour;
    return event;
}

/// Within a cycle, the windows of one feature, in the order of their starts, each end before the next one starts,
/// the last before the first one of the next cycle.
Status CheckOverlaps(const ScheduleRule& rule)
{
    // For each feature, the cycle it belongs to and its events. The pointers lead into `rule`,
    // which must stay unchanged while they are in use.
    std::map<std::string, std::pair<std::size_t, std::vector<const ScheduleRule::Event*>>> features;
    for (std::size_t index = 0; index < rule.cycles.size(); ++index) {
        for (const ScheduleRule::Event& event : rule.cycles[index].events) {
            auto [found, added] = features.try_emplace(event.feature, index, std::vector<const ScheduleRule::Event*>{});
            // Windows that repeat with one period can be checked by looking at a single round. In
            // cycles of different lengths they would drift against each other, so a feature is
            // held to one cycle.
            if (!added && found->second.first != index)
                return Error{"The events of " + event.feature + " belong to more than one cycle"};
            found->second.second.push_back(&event);
        }
    }
    for (auto& [feature, placed] : features) {
        auto& events = placed.second;
        std::ranges::sort(events, {}, &ScheduleRule::Event::offset);
        const std::int64_t period = rule.cycles[placed.first].period;
        for (std::size_t index = 0; index < events.size(); ++index) {
            // The last event is measured against the first one a period later, and a lone event
            // against its own next round. In a 7-day cycle with events on days 0 and 5 at the same
            // hour, the second may last 48 hours but not 49.
            const std::int64_t next =
                index + 1 < events.size() ? events[index + 1]->offset : events.front()->offset + period;
            // An event may start at the very moment the one before it ends.
            if (events[index]->offset + events[index]->length > next)
                return Error{"The events of " + feature + " overlap"};
        }
    }
    return {};
}

} // namespace

Result<ScheduleRule> ParseScheduleRule(const Json& text)
{
    ScheduleRule rule;
    const std::optional<std::int64_t> start = Midnight(text["Start"].AsText());
    if (!start)
        return Error{"The schedule needs a \"Start\" day written yyyy/MM/dd"};
    rule.start = *start;
    const std::optional<std::int64_t> keep = Whole(text["KeepWeeks"]);
    const std::optional<std::int64_t> plan = Whole(text["PlanWeeks"]);
    // Keeping may be 0, which drops events once they have ended, but planning must look at least
    // one week ahead.
    if (!keep || *keep < 0 || !plan || *plan < 1)
        return Error{"The schedule needs \"KeepWeeks\" of 0 or more and \"PlanWeeks\" of 1 or more"};
    rule.keep = *keep * Week;
    rule.plan = *plan * Week;
    const Json::Array* cycles = text["Cycles"].AsArray();
    if (!cycles || cycles->empty())
        return Error{"The schedule has no \"Cycles\""};
    for (const Json& cycleText : *cycles) {
        ScheduleRule::Cycle cycle;
        const std::optional<std::int64_t> days = Whole(cycleText["EveryDays"]);
        if (!days || *days < 1)
            return Error{"A cycle of the schedule needs \"EveryDays\" of 1 or more"};
        cycle.period = *days * Day;
        const Json::Array* events = cycleText["Events"].AsArray();
        if (!events || events->empty())
            return Error{"A cycle of the schedule has no \"Events\""};
        for (const Json& eventText : *events) {
            Result<ScheduleRule::Event> event = ParseEvent(eventText, cycle.period);
            if (!event)
                return Error{event.Message()};
            cycle.events.push_back(*std::move(event));
        }
        rule.cycles.push_back(std::move(cycle));
    }
    // Waits until all cycles are read, since only then does a feature spread over two of them
    // show.
    if (Status checked = CheckOverlaps(rule); !checked)
        return Error{checked.Message()};
    return rule;
}

Result<std::optional<ScheduleRule>> LoadScheduleRule(const std::filesystem::path& folder)
{
    const std::filesystem::path file = folder / "schedule.json";
    std::error_code error;
    // No file is a success without a rule, which AddPlannedSchedule takes as a null pointer; a
    // file that is there but broken is an error.
    if (!std::filesystem::is_regular_file(file, error))
        return std::optional<ScheduleRule>();
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof())
        return Error{"Cannot read " + file.string()};
    const Result<Json> json = Json::Parse(text.str());
    if (!json)
        return Error{file.string() + " is not valid JSON: " + json.Message()};
    Result<ScheduleRule> rule = ParseScheduleRule(*json);
    if (!rule)
        return Error{file.string() + ": " + rule.Message()};
    return std::optional<ScheduleRule>(*std::move(rule));
}

std::vector<PlannedEvent> PlanEvents(const ScheduleRule& rule, std::int64_t now)
{
    // `order` is the event's place in the rule and settles the order of events that start
    // together.
    struct Placed {
        PlannedEvent event;
        std::size_t order = 0;
    };
    std::vector<Placed> placed;
    std::size_t order = 0;
    for (const ScheduleRule::Cycle& cycle : rule.cycles) {
        for (const ScheduleRule::Event& event : cycle.events) {
            const std::int64_t base = rule.start + event.offset;
            // The first cycle whose event ends no earlier than the keeping time allows.
            std::int64_t cycleIndex =
                std::max<std::int64_t>(0, FloorDivide(now - rule.keep - event.length - base, cycle.period));
            // The start index is rounded down and may still be one round too early. With a 7-day
            // period, 2-day events, 7 days of keeping and a base at day 0, day 31 gives 22 / 7 =
            // 3. That round ended on day 23, before day 24, so it is skipped and round 4 is the
            // first one listed.
            for (;; ++cycleIndex) {
                const std::int64_t start = base + cycleIndex * cycle.period;
                // Starts grow by at least a day each round, so this ends the loop.
                if (start > now + rule.plan)
                    break;
                if (start + event.length < now - rule.keep)
                    continue;
                // The turn comes from the round counted from the rule's start, not from `now`, so
                // an event keeps its type whenever it is planned. With three types, round 4 takes
                // the second one, as 4 % 3 = 1.
                const std::string& type = event.types[std::size_t(cycleIndex) % event.types.size()];
                placed.push_back({{type, DateText(start), start, start + event.length}, order});
            }
            ++order;
        }
    }
    // This sort does not keep equal elements in place, so the tie needs its own rule to give the
    // same list each time.
    std::ranges::sort(placed, [](const Placed& a, const Placed& b) {
        return a.event.start != b.event.start ? a.event.start < b.event.start : a.order < b.order;
    });
    std::vector<PlannedEvent> events;
    for (Placed& one : placed)
        events.push_back(std::move(one.event));
    return events;
}

std::string PlanSchedule(const ScheduleRule& rule, std::int64_t now)
{
    Json::Array entries;
    for (const PlannedEvent& event : PlanEvents(rule, now))
        entries.emplace_back(Json::Object{{"Date", event.date}, {"EventId", event.type}});
    return Json(Json::Object{{"Schedules", Json(std::move(entries))}}).Dump();
}

void AddPlannedSchedule(const ScheduleRule* rule, const std::vector<std::string>& keys, db::TextMap& data,
                        std::int64_t now)
{
    // `data` must already hold what is stored, because a schedule found there is left alone.
    if (!rule || data.contains(std::string(ScheduleKey)))
        return;
    if (keys.empty()) {
        data[ScheduleKey] = PlanSchedule(*rule, now);
        return;
    }
    if (std::ranges::find(keys, ScheduleKey) == keys.end())
        return;
    // Rebuilds the map in the order of `keys`. A key without a stored value is left out, and so is
    // an entry that `keys` does not name. Values are copied, so a key asked for twice still finds
    // its value.
    db::TextMap ordered;
    for (const std::string& key : keys) {
        if (key == ScheduleKey)
            ordered[key] = PlanSchedule(*rule, now);
        else if (const auto found = data.find(key); found != data.end())
            ordered[key] = found->second;
    }
    data = std::move(ordered);
}

} // namespace quorvel::server::world
