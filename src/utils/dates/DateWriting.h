#pragma once

#include "engine/core/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorvel::CustomUtils::DateTimeUtils {

// Single fields. Those of the date are always filled with zeros; h, m and s never are.
std::string yyyy(DateTime date);
std::string yy(DateTime date);
std::string MM(DateTime date);
std::string dd(DateTime date);
std::string h(DateTime date);
std::string m(DateTime date);
std::string s(DateTime date);
std::string hh(DateTime date, bool addZero = true);
std::string mm(DateTime date, bool addZero = true);
std::string ss(DateTime date, bool addZero = true);
std::string millis(DateTime date, bool addZero = true);

/// Without an `afterMm`, `afterHh` stands there too.
std::string hhmmss(DateTime date, std::string_view afterHh = ":", std::optional<std::string_view> afterMm = {},
                   std::string_view afterSs = {}, bool addZero = true);
std::string yyyymmdd(DateTime date, std::string_view midDate);
std::string yymmdd(DateTime date, std::string_view midDate);
std::string ddmmyyyy(DateTime date, std::string_view midDate);

// "2024/03/05-08:30:15". Shortening leaves out a second of zero, and the whole time at midnight.
std::string yyyymmddhhmmss(DateTime date, bool tryShorten);
std::string yyyymmddhhmmss(DateTime date, std::string_view midDate, std::string_view midDateAndTime,
                           std::string_view midTime, bool tryShorten);
std::string yyyymmddhhmm(DateTime date, bool tryShorten);
std::string yyyymmddhhmm(DateTime date, std::string_view midDate, std::string_view midDateAndTime,
                         std::string_view midTime, bool tryShorten);

/// "05/03/2024-08:30:15"
std::string FullDayFormat(DateTime date);
/// "05/03/2024_08:30:15", "05/03/2024_08:30", "05/03/2024_08h" or "05/03/2024"
std::string SimplifyFormat(DateTime date);
std::string NormalFormat(DateTime date);
/// "2024_03_05_08_30_15"
std::string FileNameFormat(DateTime date);
/// With its kind and, where that is known, both the local time and UTC.
std::string FullLogFormat(DateTime date);
/// "03/05/2024 08:30:15", which ToDateTime reads.
std::string DateTimeToString(DateTime date);

/// The suffix of the day of the month: "st", "nd", "rd" or "th".
std::string th(DateTime date);
std::string MonthString(DateTime date);
std::string DayOfWeekString(DateTime date);
std::string DayOfWeek3(DateTime date);

} // namespace quorvel::CustomUtils::DateTimeUtils
