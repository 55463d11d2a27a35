#pragma once

#include "engine/core/DateTime.h"

#include <cstdint>

namespace quorvel::CustomUtils::DateTimeUtils {

bool IsSameKind(DateTime date, DateTime other);
bool IsUtc(DateTime date);
bool IsLocal(DateTime date);
bool IsUnspecified(DateTime date);

// No time zone is converted, unless the name says Local.
bool IsSameDate(DateTime date, DateTime other);
bool IsNotSameDate(DateTime date, DateTime other);
/// The time of day alone, to the second.
bool IsTime(DateTime date, DateTime other);
/// To the second.
bool IsDateTime(DateTime date, DateTime other);
/// To the millisecond.
bool IsSameDateTime(DateTime date, DateTime other);
bool IsNotSameDateTime(DateTime date, DateTime other);
bool IsTimeNotAtZero(DateTime date);
/// The day of the month alone: 5 March and 5 April are the same.
bool IsSameLocalDay(DateTime date, DateTime other);
bool IsNotSameLocalDay(DateTime date, DateTime other);
/// The month alone, in whatever year.
bool IsSameLocalMonth(DateTime date, DateTime other);
bool IsNotSameLocalMonth(DateTime date, DateTime other);
bool IsSameLocalDate(DateTime date, DateTime other);

bool IsSoonerThan(DateTime date, DateTime other);
bool IsLaterThan(DateTime date, DateTime other);
bool IsSoonerOrEqual(DateTime date, DateTime other);
bool IsLaterOrEqual(DateTime date, DateTime other);
bool IsDaySoonerThan(DateTime date, DateTime other);
/// From the earlier bound up to, not including, the later; they may come in either order.
bool IsBetween(DateTime date, DateTime dateA, DateTime dateB);

// Edits keep the kind, and throw std::out_of_range for a moment that does not exist.
DateTime NewYear(DateTime date, int year);
DateTime NewMonth(DateTime date, int month);
DateTime NewDay(DateTime date, int day);
DateTime NewHour(DateTime date, int hour);
DateTime NewSecond(DateTime date, int second);
DateTime NewTime(DateTime date, int hour, int minute, int second, int millisecond = 0);
/// The span's whole days are dropped.
DateTime NewTime(DateTime date, TimeSpan time);
DateTime NewTime(DateTime date, DateTime time);
DateTime ToZeroTime(DateTime date);
DateTime DateWithoutTime(DateTime date);
/// Down to a multiple of `roundTicks`.
DateTime Trim(DateTime date, std::int64_t roundTicks);
DateTime TrimToSeconds(DateTime date);
DateTime TrimToDays(DateTime date);

int GetNDayOfMonth(int year, int month);
int GetNDayOfMonth(DateTime date);
TimeSpan DistanceToOtherDate(DateTime date, DateTime other);

/// The seconds from 1970 to that clock reading, whatever its kind. FromTimestamp is its inverse.
int ToTimestamp(DateTime date);
DateTime FromTimestamp(double epoch);
/// Unix time. A date of unspecified kind is taken as local.
int ToUtcTimestamp(DateTime date);
DateTime FromUtcTimestampToUtc(std::int64_t epoch);
DateTime FromUtcTimestampToLocal(std::int64_t epoch);

} // namespace quorvel::CustomUtils::DateTimeUtils
