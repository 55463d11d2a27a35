#pragma once

#include "engine/core/Color.h"
#include "engine/core/DateTime.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

/// An event type of a live feature's timeline, as the forced-event panel lists it.
struct ForcedEventType {
    std::string id;
    /// "hh:mm".
    std::string startTime;
    /// Hours.
    int duration = 0;
};

/// One toggle row of the forced-event panel: a feature's header (`isHeader`) or one of its event types.
struct ForcedEventRow {
    std::string feature;
    /// The event-type row's id, feature + "_" + its type; empty for a header.
    std::string rowId;
    std::string label;
    bool isOn = false;
    Color color;
    bool isHeader = false;
};

namespace ForcedEvents {

inline std::string Key(std::string_view feature)
{
    return "CheatForceEvent_" + std::string(feature);
}
inline std::string DateKey(std::string_view feature)
{
    return Key(feature) + "_DateTime";
}

/// Its first two "_"-separated parts; both weekly kinds are "we".
std::string FeatureOf(std::string_view eventTypeId);
/// The text after the second "_", or after the first for the weekly kinds.
std::string TypeOf(std::string_view eventTypeId);
Color ColorOf(std::string_view feature);

/// The rows for these event types, in their order, as the stored preferences have them.
std::vector<ForcedEventRow> Rows(const std::vector<ForcedEventType>& types);
/// A header row empties its feature's key; a type's row forces it from today at midnight.
void Click(const ForcedEventRow& row);

/// Nothing in the game is ever overridden by these: they answer false, with an empty id and the earliest date.
struct Override {
    bool isOverriding = false;
    std::string eventId;
    DateTime date;
};
Override IsOverridingAll(std::string_view feature);
inline Override IsOverridingBP()
{
    return IsOverridingAll("bp_pass");
}
inline Override IsOverridingWE()
{
    return IsOverridingAll("we_mole");
}
inline Override IsOverridingWR()
{
    return IsOverridingAll("se_race");
}
inline Override IsOverridingTour()
{
    return IsOverridingAll("se_tnm");
}
inline Override IsOverridingTeamTour()
{
    return IsOverridingAll("se_teamtnm");
}
inline Override IsOverridingHoliday()
{
    return IsOverridingAll("mo_holidayoffer");
}
inline Override IsOverridingDecorSale()
{
    return IsOverridingAll("mo_decorsale");
}

} // namespace ForcedEvents
} // namespace quorvel
