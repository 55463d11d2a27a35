#pragma once

#include "game/play/rules/DailyDay.h"

#include <string>

namespace quorvel {

class GameCore;

/// Today's daily challenge, its butterfly and the month's pictures.
class CoreDaily {
public:
    bool IsDoneDailyChallengeToday = false;
    /// The word that the daily tutorial asks for.
    std::string WordRevealsTutorialDaily;

    /// Works out today's numbers, and clears what is left of an earlier day or month.
    void CheckDailyChallengeToday();
    const DailyDay& DayDailyChallenge() const { return dayDailyChallenge; }
    int LevelDailyChallenge() const { return dayDailyChallenge.Level; }
    int LevelDailyChallengeTracking() const { return dayDailyChallenge.Tracking; }

    void GetPositionButterFly(int& wordIndex, int& charIndex) const;
    void SetPositionButterFly(int wordIndex, int charIndex);
    /// Butterflies caught in the running level.
    int GetNumberStarInDailyChallengeLevel() const;
    void SetNumberStarInDailyChallengeLevel(int stars);

    void AddDCStar(int amount);
    void UnlockNextImage();
    void ResetDataCheatDC();
    void SetDCYearCheat(int year);

protected:
    explicit CoreDaily(GameCore& core) : core(core) {}

private:
    void EndEarlierDay();

    GameCore& core;
    DailyDay dayDailyChallenge;
};

} // namespace quorvel
