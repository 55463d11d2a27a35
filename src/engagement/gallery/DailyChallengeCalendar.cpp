/*
 * Turns today's date into the month set and the year set of gallery pictures, counted from a start
 * year kept in the player's profile.
 */
#include "engagement/gallery/DailyChallengeCalendar.h"

#include "engagement/gallery/GalleryCatalogue.h"
#include "engine/core/Time.h"
#include "game/profile/UserProfile.h"

namespace quorvel {

namespace {

int StartYear()
{
    // A reference, so the year set below lands in the profile itself.
    int& start = UserProfile::Instance()->DCStartYear();
    if (start == 0)
        start = Time::Today().Year();
    return start;
}

} // namespace

int DailyChallengeCalendar::MonthIndex()
{
    const DateTime today = Time::Today();
    return MonthSetIndex(today.Year(), today.Month(), StartYear());
}

int DailyChallengeCalendar::YearIndex()
{
    return YearSetIndex(Time::Today().Year(), StartYear());
}

} // namespace quorvel
