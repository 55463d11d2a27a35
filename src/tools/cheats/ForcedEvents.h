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

/// The check of one feature: `IsOverridingAll` of its name.
struct OverrideCheck {
    std::string_view feature;
    Override operator()() const { return IsOverridingAll(feature); }
};
inline constexpr OverrideCheck IsOverridingBP{"bp_pass"}, IsOverridingWE{"we_mole"}, IsOverridingWR{"se_race"},
    IsOverridingTour{"se_tnm"}, IsOverridingTeamTour{"se_teamtnm"}, IsOverridingHoliday{"mo_holidayoffer"},
    IsOverridingDecorSale{"mo_decorsale"};

} // namespace ForcedEvents
} // namespace quorvel
