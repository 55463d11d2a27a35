/*
 * Stores and reads the second loop bundle's state through Preferences, one function pair to an
 * entry. Dates travel as text, through ToString on the way in and Parse on the way out, and the
 * flag travels as a number. The setters are independent of one another, so a caller that changes
 * related values has to write each.
 */
#include "game/PlayerPrefKey.h"

#include "engine/storage/Preferences.h"

namespace quorvel::PlayerPrefKey {
namespace {

// The fallback takes the same trip through text as a stored date. It stands in for an absent
// entry, not for an unreadable one.
DateTime GetDate(const char* key, DateTime fallback)
{
    return DateTime::Parse(Preferences::GetString(key, fallback.ToString())).value_or(DateTime{});
}

} // namespace

DateTime GetTimeStartCountDownLoopBundle(DateTime fallback)
{
    return GetDate(TimeStartCountDownLoopBundle, fallback);
}

void SetTimeStartCountDownLoopBundle(DateTime start)
{
    Preferences::SetString(TimeStartCountDownLoopBundle, start.ToString());
}

int GetTimeIntervalLoopBundleKeyV2(int fallback)
{
    return Preferences::GetInt(TimeIntervalLoopBundleKeyV2, fallback);
}

void SetTimeIntervalLoopBundleKeyV2(int seconds)
{
    Preferences::SetInt(TimeIntervalLoopBundleKeyV2, seconds);
}

int GetOfferCounter()
{
    return Preferences::GetInt(OfferCounterLoopBundleKeyV2);
}

void SetOfferCounter(int count)
{
    Preferences::SetInt(OfferCounterLoopBundleKeyV2, count);
}

bool IsLessOffer()
{
    return Preferences::GetInt(LoopBundleLessOfferKeyV2) > 0;
}

void SetIsLessOffer(bool isLess)
{
    Preferences::SetInt(LoopBundleLessOfferKeyV2, isLess ? 1 : 0);
}

DateTime GetLessOfferStartTime(DateTime fallback)
{
    return GetDate(LoopBundleLessOfferStartTimeKeyV2, fallback);
}

void SetLessOfferStartTime(DateTime start)
{
    Preferences::SetString(LoopBundleLessOfferStartTimeKeyV2, start.ToString());
}

} // namespace quorvel::PlayerPrefKey
