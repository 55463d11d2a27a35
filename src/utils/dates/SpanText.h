#pragma once

#include "engine/core/DateTime.h"

#include <string>
#include <string_view>

namespace quorvel::CustomUtils::DateTimeUtils {

/// What follows a number, such as "h " or ":".
using Unit = std::string_view;

// One number and its unit, filled to two digits on request. In these names and all below, one letter is the whole
// total and two are the component: 26 hours have an h of 26 and an hh of 2.
std::string d(TimeSpan span, bool addZero, Unit unit);
std::string dd(TimeSpan span, bool addZero, Unit unit);
std::string h(TimeSpan span, bool addZero, Unit unit);
std::string hh(TimeSpan span, bool addZero, Unit unit);
std::string m(TimeSpan span, bool addZero, Unit unit);
std::string mm(TimeSpan span, bool addZero, Unit unit);
std::string ss(TimeSpan span, bool addZero, Unit unit);

std::string mss(TimeSpan span, Unit minutes, Unit seconds, bool addZero_m, bool addZero_ss);
std::string mmss(TimeSpan span, Unit minutes, Unit seconds, bool addZero_mm, bool addZero_ss);
std::string hmm(TimeSpan span, Unit hours, Unit minutes, bool addZero_h, bool addZero_mm);
std::string hhmm(TimeSpan span, Unit hours, Unit minutes, bool addZero_hh, bool addZero_mm);
std::string hmmss(TimeSpan span, Unit hours, Unit minutes, Unit seconds, bool addZero_h, bool addZero_mmss);
std::string hhmmss(TimeSpan span, Unit hours, Unit minutes, Unit seconds, bool addZero_hh, bool addZero_mmss);
std::string dhhmm(TimeSpan span, Unit days, Unit hours, Unit minutes, bool addZero_d, bool addZero_hhmm);
std::string dhhmmss(TimeSpan span, Unit days, Unit hours, Unit minutes, Unit seconds, bool addZero_d,
                    bool addZero_hhmmss);

// These choose by the span's size. The name lists the forms: from a day on, below a day and, if three, below an hour.
std::string d_hhmmss(TimeSpan span, Unit days, Unit hours, Unit minutes, Unit seconds, bool addZero_d, bool addZero_hh,
                     bool addZero_mmss);
std::string dhh_hhmmss(TimeSpan span, Unit days, Unit hoursAfterDays, Unit hours, Unit minutes, Unit seconds,
                       bool addZero_d, bool addZero_hh1, bool addZero_hh2, bool addZero_mmss);
std::string dhhmmss_hhmmss(TimeSpan span, Unit days, Unit hours, Unit minutes, Unit seconds, bool addZero_firstD,
                           bool addZero_firstHH, bool addZero_afters);
std::string d_or_hhmmss_or_mmss(TimeSpan span, Unit days, Unit hours, Unit minutes, Unit seconds, bool addZero_d,
                                bool addZero_first, bool addZero_afters);

// These two also drop the spaces at the end of the text; the first keeps them below an hour.
std::string dhh_hmm_mss(TimeSpan span, Unit days, Unit hours, Unit minutes, Unit seconds, bool addZeroFirst,
                        bool addZeroAfter);
std::string dhhmm_hhmmss(TimeSpan span, Unit days, Unit hours, Unit minutes, Unit seconds, bool addZeroDay,
                         bool addZeroHH, bool addZeroAfter);

TimeSpan NoNegative(TimeSpan span);

} // namespace quorvel::CustomUtils::DateTimeUtils
