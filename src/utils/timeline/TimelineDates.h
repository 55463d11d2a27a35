#pragma once

#include "engine/core/DateTime.h"
#include "engine/data/Json.h"

#include <string>
#include <string_view>

/// What every timeline shares: the reading of its texts' fields and dates.
namespace quorvel::CustomUtils::TimelineConfigV2 {

/// A field of an event-type or schedule text; a missing key, or one of another kind, reads as false, 0 or no text.
bool ReadBool(const Json& object, std::string_view key);
int ReadInt(const Json& object, std::string_view key);
std::string ReadText(const Json& object, std::string_view key);

/// A schedule's "Date": "2024/05/01", "24.5.1" or "20240501", each with an optional "-HH:mm[:ss]". Nothing for a text
/// that is no date.
std::optional<DateTime> ReadDate(std::string_view text);
/// An event type's "StartTime", "HH:mm" or "HHmm", as a time of day; 00:00 when it does not read.
TimeSpan ReadStartTime(std::string_view text);
/// "yyyy/MM/dd", then "-HH:mm" when the time is not midnight, or "-HH:mm:ss" when its seconds are not 0.
std::string WriteDate(DateTime date);
/// The date as yyyyMMdd, then "-HHmm" when the time is not midnight, or "-HHmmss" when its seconds are not 0.
std::string DateId(DateTime date);

} // namespace quorvel::CustomUtils::TimelineConfigV2
