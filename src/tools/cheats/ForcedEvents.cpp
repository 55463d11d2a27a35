/*
 * Turns event type ids into the toggle rows of the debug list and turns a click on a row back into
 * stored preferences. Each feature has one preference key holding the row id of its forced type,
 * so at most one type per feature is forced, and a second key holds the day of the click. Rows
 * reads what Click writes and keeps no state of its own, so a caller has to ask for the rows again
 * after a click. Both sides must build row ids in the same way, because they are compared as plain
 * text.
 */
#include "tools/cheats/ForcedEvents.h"

#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"

#include <fmt/format.h>

#include <map>

namespace quorvel::ForcedEvents {

namespace {

bool IsWeekly(std::string_view eventTypeId)
{
    return eventTypeId.starts_with("we_mole") || eventTypeId.starts_with("we_bee");
}

/// Where the n-th "_" stands, or the end.
std::size_t Separator(std::string_view text, int n)
{
    // For "se_tnm_a" and n = 2 the searches stop at 2 and then at 6, each starting one past the
    // last hit. Too few separators give the text's size, so a substr up to the result keeps the
    // whole id.
    std::size_t at = std::string_view::npos;
    for (std::size_t from = 0; n-- > 0; from = at + 1) {
        at = text.find('_', from);
        if (at == std::string_view::npos)
            return text.size();
    }
    return at;
}

/// The stored date with the type's start time.
DateTime ForcedStart(std::string_view feature, std::string_view startTime)
{
    // A stored date that does not parse gives way to today.
    const DateTime day = DateTime::Parse(Preferences::GetString(DateKey(feature))).value_or(Time::Now()).Date();
    int hours = 0, minutes = 0;
    // Both are reset, since sscanf may have filled the hours before it failed on the minutes.
    if (std::sscanf(std::string(startTime).c_str(), "%d:%d", &hours, &minutes) != 2)
        hours = minutes = 0;
    return day.AddHours(hours).AddSeconds(60.0 * minutes);
}

} // namespace

std::string FeatureOf(std::string_view eventTypeId)
{
    if (IsWeekly(eventTypeId))
        return "we";
    return std::string(eventTypeId.substr(0, Separator(eventTypeId, 2)));
}

std::string TypeOf(std::string_view eventTypeId)
{
    // A weekly id keeps its kind in the type: "we_mole_a" gives "mole_a", while "se_race_a" gives
    // "a".
    const std::size_t at = Separator(eventTypeId, IsWeekly(eventTypeId) ? 1 : 2);
    return at >= eventTypeId.size() ? std::string() : std::string(eventTypeId.substr(at + 1));
}

Color ColorOf(std::string_view feature)
{
    static const std::map<std::string, Color, std::less<>> Colors{
        {"se_tnm", {0, 0.5f, 0.25f, 1}},        {"we", {0.5f, 0.46f, 0.008f, 1}},
        {"mo_decorsale", {0, 0.5f, 0.5f, 1}},   {"se_race", {0, 0, 1, 1}},
        {"se_teamtnm", {0.75f, 0, 0.5625f, 1}}, {"mo_holidayoffer", {0.5625f, 0, 0.75f, 1}},
        {"bp_pass", {0.5f, 0.25f, 0, 1}}};
    const auto found = Colors.find(feature);
    return found == Colors.end() ? Color{0.37f, 0.375f, 0.375f, 1} : found->second;
}

std::vector<ForcedEventRow> Rows(const std::vector<ForcedEventType>& types)
{
    std::vector<ForcedEventRow> rows;
    // A feature gets its header at its first type, even when its types do not follow one another.
    std::vector<std::string> seen;
    for (const ForcedEventType& type : types) {
        const std::string feature = FeatureOf(type.id);
        const std::string forced = Preferences::GetString(Key(feature));
        if (std::ranges::find(seen, feature) == seen.end()) {
            seen.push_back(feature);
            rows.push_back({.feature = feature,
                            .label = feature + ": -",
                            .isOn = forced.empty(),
                            .color = ColorOf(feature),
                            .isHeader = true});
        }
        ForcedEventRow row{.feature = feature, .rowId = feature + "_" + TypeOf(type.id), .color = ColorOf(feature)};
        row.isOn = forced == row.rowId;
        row.label = row.rowId;
        if (row.isOn) {
            const DateTime start = ForcedStart(feature, type.startTime);
            const DateTime end = start.AddHours(type.duration);
            row.label +=
                fmt::format("\n{}\n->{}", start.ToString("yyyy/MM/dd-HH:mm"), end.ToString("yyyy/MM/dd-HH:mm"));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void Click(const ForcedEventRow& row)
{
    // The stored date may stay, since Rows reads it only for a type that is forced.
    if (row.isHeader)
        return Preferences::SetString(Key(row.feature), "");
    Preferences::SetString(Key(row.feature), row.rowId);
    Preferences::SetString(DateKey(row.feature), Time::Now().Date().ToString());
}

Override IsOverridingAll(std::string_view)
{
    return {};
}

} // namespace quorvel::ForcedEvents
