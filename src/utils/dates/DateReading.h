#pragma once

#include "engine/core/DateTime.h"

#include <functional>
#include <string_view>

/// The numbers of a date or a time stand between any one separator ("2024/3/5", "8.30") or in fixed places
/// ("20240305"). With separators, a year below 1000 counts from 2000.
namespace quorvel::CustomUtils::DateTimeUtils {

// These throw on a bad text.
DateTime From_yyyymmdd(std::string_view text);
DateTime From_yymmdd(std::string_view text);
DateTime From_ddmmyyyy(std::string_view text);
/// "2024/03/05-08:30:15". The first "-" ends the date. The time may be shorter or absent; a bad one is midnight, and
/// one of 24 hours or more stays on the same day.
DateTime From_yyyymmddhhmmss(std::string_view text);
TimeSpan From_hhmmss(std::string_view text);
TimeSpan From_hhmm(std::string_view text);

DateTime From_yyyymmdd(std::string_view text, DateTime defaultTime);
DateTime From_ddmmyyyy(std::string_view text, DateTime defaultTime);

// When these answer false, the date is the local time now.
bool CanParse_yyyymmdd(std::string_view text, DateTime& date);
bool CanParse_ddmmyyyy(std::string_view text, DateTime& date);
bool CanParse_yyyymmddhhmmss(std::string_view text, DateTime& date);
bool canParse_someFormat(std::string_view text, const std::function<DateTime(std::string_view)>& parse, DateTime& date);

// These give zero for a bad text. To the first of them, "0830" is one.
TimeSpan TryParse_hhmmss_or_hhmm_or_hh(std::string_view text);
TimeSpan TryParse_hhmm(std::string_view text);

// These give the earliest date when they fail. The texts are those of DateTime::Parse.
DateTime From_year_And_dayOfYear(int year, int dayOfYear);
DateTime ToDateTime(std::string_view text);
DateTime TryParse(std::string_view text);
DateTime TryParseMinValue(std::string_view text);
bool CanParseToDateTime(std::string_view text, DateTime& dateTime);

} // namespace quorvel::CustomUtils::DateTimeUtils
