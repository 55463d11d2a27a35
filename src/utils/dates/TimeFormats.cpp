/*
 * Turns a span into one of three countdown texts: each style passes it through NoNegative, then
 * gives its unit texts to a SpanText function that picks the components by size.
 */
#include "utils/dates/TimeFormats.h"

#include "utils/dates/SpanText.h"

using namespace quorvel::CustomUtils::DateTimeUtils;

namespace quorvel::TimeFormats {

std::string Full(TimeSpan span)
{
    return dhhmmss_hhmmss(NoNegative(span), " days ", " hrs ", " mins ", " secs", false, false, false);
}

std::string Medium(TimeSpan span)
{
    return dhhmm_hhmmss(NoNegative(span), "d ", "h ", "m ", "s", false, false, false);
}

std::string Compact(TimeSpan span)
{
    // The spaces in the units separate the components, and the one left at the end is dropped: two
    // days and three hours give "2d 3h".
    return dhh_hmm_mss(NoNegative(span), "d ", "h ", "m ", "s", false, false);
}

} // namespace quorvel::TimeFormats
