#pragma once

#include "engine/core/DateTime.h"

namespace quorvel {

/// The numbers of one day's challenge.
struct DailyDay {
    /// In the daily list, which repeats.
    int Level = 1;
    /// Unique to the day: what the profile lists as completed.
    int Number = -1;
    /// Days since the start of 2020, from 1.
    int Tracking = 1;

    static DailyDay Of(DateTime date);

    bool operator==(const DailyDay&) const = default;
};

} // namespace quorvel
