/*
 * Turns a calendar date into that day's challenge numbers by counting whole days from fixed start
 * dates.
 */
#include "game/play/rules/DailyDay.h"

#include "game/GameSettings.h"

namespace quorvel {

DailyDay DailyDay::Of(DateTime date)
{
    constexpr int NumbersPerCycle = 400;
    const int days = (date.Date() - GameSettings::DateStartDailyChallenge).Days();
    const int cycle = days / GameSettings::MaxLevelDailyChallenge;
    // On the last day of a cycle the remainder is 0, so `Level` falls back to the maximum: the
    // first such day gives `Number` 400, the next 401.
    const int dayInCycle = days % GameSettings::MaxLevelDailyChallenge;
    return {.Level = dayInCycle > 0 ? dayInCycle : GameSettings::MaxLevelDailyChallenge,
            .Number = NumbersPerCycle * cycle + dayInCycle,
            .Tracking = (date.Date() - GameSettings::DateStartDailyChallengeTracking).Days() + 1};
}

} // namespace quorvel
