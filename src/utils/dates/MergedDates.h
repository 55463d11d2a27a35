#pragma once

#include "engine/core/DateTime.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Several dates in one text, with what they share written once. Fractions of a second never count.
namespace quorvel::CustomUtils::DateTimeUtils {

using Dates = std::vector<DateTime>;

/// "05→07/03/2024", "05/03/2024 8→10h:30m"
std::string MergeFormat(DateTime date, const Dates& others = {});
std::string MergeFormat(DateTime date, std::string_view middle, const Dates& others);
/// With every field: "05/03/2024 08:30→45:00"
std::string MergeFormat2(DateTime date, const Dates& others = {});
std::string MergeFormat2(DateTime date, std::string_view middle, const Dates& others);

/// One field of the date, followed by that of all the others if any of them differs.
std::string mergeMini(DateTime date, const Dates& others, const std::function<std::string(DateTime)>& getMini,
                      std::string_view middle);

// The end of a time, as far as it is not zero.
std::string tryMm(DateTime date, std::string_view mid);
std::string trySs(DateTime date, std::string_view mid, std::string_view after);
std::string tryMmss(DateTime date, std::string_view mid, std::string_view afterMm);
std::string tryTime(DateTime date, std::string_view midTime, std::string_view space);

/// A set of the six fields of a date.
enum Fields : unsigned { NoField = 0, Years = 1, Months = 2, Days = 4, Hours = 8, Minutes = 16, Seconds = 32 };

/// Tests that another date, or each of several, differs in exactly these fields.
struct DiffersExactlyIn {
    Fields Wanted;

    bool operator()(DateTime date, DateTime other) const;
    bool operator()(DateTime date, const Dates& others) const;
};

inline constexpr DiffersExactlyIn isSameYMDHMS{NoField}, isDifferentOnlyYear{Years}, isDifferentOnlyMonth{Months},
    isDifferentOnlyDay{Days}, isDifferentOnlyHour{Hours}, isDifferentOnlyMinute{Minutes},
    isDifferentOnlySecond{Seconds};

/// Tests that at least one of the others differs in this field.
struct SomeDifferIn {
    Fields Wanted;

    bool operator()(DateTime date, const Dates& others) const;
};

inline constexpr SomeDifferIn isDifferentYear{Years}, isDifferentMonth{Months}, isDifferentDay{Days},
    isDifferentHour{Hours}, isDifferentMinute{Minutes}, isDifferentSecond{Seconds};

/// Whether the comparer holds between the date and each of the others.
bool isDifferentOnlyParams(DateTime date, const Dates& others, const std::function<bool(DateTime, DateTime)>& comparer);

} // namespace quorvel::CustomUtils::DateTimeUtils
