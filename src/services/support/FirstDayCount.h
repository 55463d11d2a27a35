#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>

namespace quorvel {

/// Whether the first day since the first start is over; nothing when that start was never written.
std::optional<bool> IsFirstDayOver();

/// A count of the player's first day, such as the coins earned or the seconds played, whose milestones are each
/// reported once, in order. Both the total and the number of milestones reported so far are kept in the preferences.
/// Once the first day is over, the count is done for good: nothing more is counted or reported.
struct FirstDayCount {
    const char* totalKey;
    const char* stageKey;
    /// Ascending.
    std::span<const int> thresholds;

    /// Reports a milestone by its index in `thresholds`; false when it cannot be reported now, and it waits, with the
    /// ones after it, for a later count.
    using Report = std::function<bool(std::size_t milestone)>;

    /// Adds `amount` to the kept total.
    void Add(int amount, const Report& report) const;
    /// Takes `total` for the kept total, for a count that follows one kept elsewhere.
    void Reach(int total, const Report& report) const;
};

} // namespace quorvel
