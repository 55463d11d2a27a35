#pragma once

#include "engine/core/DateTime.h"

#include <string>

/// The three styles of a countdown. A negative span shows as zero.
namespace quorvel::TimeFormats {

/// "2 days 3 hrs 4 mins 5 secs", "0 hrs 4 mins 5 secs"
std::string Full(TimeSpan span);
/// "2d 3h 4m", "0h 4m 5s"
std::string Medium(TimeSpan span);
/// "2d 3h", "3h 4m", "4m 5s"
std::string Compact(TimeSpan span);

} // namespace quorvel::TimeFormats
