/*
 * Writes time spans as text, each number followed by a unit text from the caller. The functions
 * named by a single letter count the whole span in their unit, and the doubled ones give only the
 * part left over from larger units. The longer layouts start with one of these and go on with
 * doubled ones, so a layout that starts with a doubled one drops whatever is larger. Layouts with
 * alternatives choose by HasDays and HasHours.
 */
#include "utils/dates/SpanText.h"

#include "utils/text/StringUtils.h"
#include "utils/values/OtherUtils.h"

namespace quorvel::CustomUtils::DateTimeUtils {
namespace {

using StringUtils::RemoveEndingSpaces;

// Padding asks for two digits, so 7 becomes "07". The unit is appended as it is, and any space
// between fields has to be part of it.
std::string Number(int value, bool addZero, Unit unit)
{
    return OtherUtils::PadZero(value, addZero ? 2 : 1).append(unit);
}

bool HasDays(TimeSpan span)
{
    // Exactly 24 hours count as a day. A negative span never does, however long, and so takes the
    // branch for short spans.
    return span.TotalDays() >= 1;
}

bool HasHours(TimeSpan span)
{
    return span.TotalHours() >= 1;
}

} // namespace

std::string d(TimeSpan span, bool addZero, Unit unit)
{
    return Number(OtherUtils::ToInt(span.TotalDays()), addZero, unit);
}

std::string dd(TimeSpan span, bool addZero, Unit unit)
{
    return Number(span.Days(), addZero, unit);
}

std::string h(TimeSpan span, bool addZero, Unit unit)
{
    // For 26 hours this writes 26, where hh writes 2.
    return Number(OtherUtils::ToInt(span.TotalHours()), addZero, unit);
}

std::string hh(TimeSpan span, bool addZero, Unit unit)
{
    return Number(span.Hours(), addZero, unit);
}

std::string m(TimeSpan span, bool addZero, Unit unit)
{
    return Number(OtherUtils::ToInt(span.TotalMinutes()), addZero, unit);
}

std::string mm(TimeSpan span, bool addZero, Unit unit)
{
    return Number(span.Minutes(), addZero, unit);
}

std::string ss(TimeSpan span, bool addZero, Unit unit)
{
    return Number(span.Seconds(), addZero, unit);
}

std::string mss(TimeSpan span, Unit minutes, Unit seconds, bool addZero_m, bool addZero_ss)
{
    // 90 minutes and 5 seconds give 90 and 5, as the minutes here take in the hours.
    return m(span, addZero_m, minutes) + ss(span, addZero_ss, seconds);
}

std::string mmss(TimeSpan span, Unit minutes, Unit seconds, bool addZero_mm, bool addZero_ss)
{
    // The same span gives 30 and 5 here, without its hour, so this suits spans under an hour or
    // text that already shows the hours.
    return mm(span, addZero_mm, minutes) + ss(span, addZero_ss, seconds);
}

std::string hmm(TimeSpan span, Unit hours, Unit minutes, bool addZero_h, bool addZero_mm)
{
    return h(span, addZero_h, hours) + mm(span, addZero_mm, minutes);
}

std::string hhmm(TimeSpan span, Unit hours, Unit minutes, bool addZero_hh, bool addZero_mm)
{
    return hh(span, addZero_hh, hours) + mm(span, addZero_mm, minutes);
}

std::string hmmss(TimeSpan span, Unit hours, Unit minutes, Unit seconds, bool addZero_h, bool addZero_mmss)
{
    return h(span, addZero_h, hours) + mmss(span, minutes, seconds, addZero_mmss, addZero_mmss);
}

std::string hhmmss(TimeSpan span, Unit hours, Unit minutes, Unit seconds, bool addZero_hh, bool addZero_mmss)
{
    return hh(span, addZero_hh, hours) + mmss(span, minutes, seconds, addZero_mmss, addZero_mmss);
}

std::string dhhmm(TimeSpan span, Unit days, Unit hours, Unit minutes, bool addZero_d, bool addZero_hhmm)
{
    // The days come from the total and the hours from the remainder, so nothing is counted twice:
    // 26 hours 30 minutes give 1, 2 and 30.
    return d(span, addZero_d, days) + hhmm(span, hours, minutes, addZero_hhmm, addZero_hhmm);
}

std::string dhhmmss(TimeSpan span, Unit days, Unit hours, Unit minutes, Unit seconds, bool addZero_d,
                    bool addZero_hhmmss)
{
    return d(span, addZero_d, days) + hhmmss(span, hours, minutes, seconds, addZero_hhmmss, addZero_hhmmss);
}

std::string d_hhmmss(TimeSpan span, Unit days, Unit hours, Unit minutes, Unit seconds, bool addZero_d, bool addZero_hh,
                     bool addZero_mmss)
{
    // From one day on, only the days are written and the hours are dropped.
    return HasDays(span) ? d(span, addZero_d, days) : hhmmss(span, hours, minutes, seconds, addZero_hh, addZero_mmss);
}

std::string dhh_hhmmss(TimeSpan span, Unit days, Unit hoursAfterDays, Unit hours, Unit minutes, Unit seconds,
                       bool addZero_d, bool addZero_hh1, bool addZero_hh2, bool addZero_mmss)
{
    // Hours have two units and two padding flags, one pair for standing after the days and one for
    // leading the clock form.
    if (HasDays(span))
        return d(span, addZero_d, days) + hh(span, addZero_hh1, hoursAfterDays);
    return hhmmss(span, hours, minutes, seconds, addZero_hh2, addZero_mmss);
}

std::string dhhmmss_hhmmss(TimeSpan span, Unit days, Unit hours, Unit minutes, Unit seconds, bool addZero_firstD,
                           bool addZero_firstHH, bool addZero_afters)
{
    // Each form has its own padding flag for the leading number, and both share the one for the
    // numbers after it.
    if (HasDays(span))
        return dhhmmss(span, days, hours, minutes, seconds, addZero_firstD, addZero_afters);
    return hhmmss(span, hours, minutes, seconds, addZero_firstHH, addZero_afters);
}

std::string d_or_hhmmss_or_mmss(TimeSpan span, Unit days, Unit hours, Unit minutes, Unit seconds, bool addZero_d,
                                bool addZero_first, bool addZero_afters)
{
    // The test for hours comes first, and d_hhmmss then separates days from hours. A span of days
    // has hours as well, so it passes both. addZero_first pads whichever of hours or minutes
    // leads.
    if (HasHours(span))
        return d_hhmmss(span, days, hours, minutes, seconds, addZero_d, addZero_first, addZero_afters);
    return mmss(span, minutes, seconds, addZero_first, addZero_afters);
}

std::string dhh_hmm_mss(TimeSpan span, Unit days, Unit hours, Unit minutes, Unit seconds, bool addZeroFirst,
                        bool addZeroAfter)
{
    // Writes the two largest units: 26 hours 30 minutes give days 1 and hours 2, while 5 hours 7
    // minutes give hours 5 and minutes 7. The hours unit ends the first form but stands inside the
    // second, so a space it carries as a gap has to be removed when it comes last.
    if (HasDays(span))
        return RemoveEndingSpaces(d(span, addZeroFirst, days) + hh(span, addZeroAfter, hours));
    if (HasHours(span))
        return RemoveEndingSpaces(hhmm(span, hours, minutes, addZeroFirst, addZeroAfter));
    // Under an hour, so mmss loses nothing. The seconds unit is used only here, always at the end,
    // and is left as given.
    return mmss(span, minutes, seconds, addZeroFirst, addZeroAfter);
}

std::string dhhmm_hhmmss(TimeSpan span, Unit days, Unit hours, Unit minutes, Unit seconds, bool addZeroDay,
                         bool addZeroHH, bool addZeroAfter)
{
    // The minutes unit is last in the form with days and in the middle of the other, so a space
    // that separates it from the seconds is cut off when no seconds follow.
    return RemoveEndingSpaces(HasDays(span) ? dhhmm(span, days, hours, minutes, addZeroDay, addZeroAfter)
                                            : hhmmss(span, hours, minutes, seconds, addZeroHH, addZeroAfter));
}

TimeSpan NoNegative(TimeSpan span)
{
    // A span below zero becomes zero; others pass unchanged.
    return std::max(span, TimeSpan{});
}

} // namespace quorvel::CustomUtils::DateTimeUtils
