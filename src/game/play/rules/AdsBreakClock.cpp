/*
 * Stores the ad break's clock in the preferences and counts guesses once the wait is over.
 */
#include "game/play/rules/AdsBreakClock.h"

#include "game/PlayerPrefKey.h"
#include "game/play/rules/StoredCount.h"

namespace quorvel {

AdsBreakClock AdsBreakClock::Load()
{
    return {LoadCount(PlayerPrefKey::AdsBreakOldTimeKey), LoadCount(PlayerPrefKey::AdsBreakOldAttemptKey)};
}

void AdsBreakClock::Save() const
{
    Preferences::SetInt(PlayerPrefKey::AdsBreakOldAttemptKey, attemptsTimes);
    Preferences::SetInt(PlayerPrefKey::AdsBreakOldTimeKey, adsBreakWaitTime);
}

bool AdsBreakClock::CountAttempt(int wait)
{
    // With a wait of 60, a guess at 59 is refused and one at 60 counts.
    if (adsBreakWaitTime < wait)
        return false;
    ++attemptsTimes;
    return true;
}

} // namespace quorvel
