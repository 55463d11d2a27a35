#pragma once

#include "engine/data/Record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

/// The player's lasting progress, as a new player has it.
struct UserProfileData {
    /// A classic level is won and its interstitial is about to show.
    bool IsQuitGameWatchAds = false;
    /// A classic level's win is booked and the next level has not begun.
    bool IsQuitInGameOver = false;
    int NumberHintFree = 3;
    int NumberFirecrackFree = 0;
    int NumberBulleyesFree = 0;
    int NumberBeesFree = 0;
    /// In seconds since 1970-01-01 of local time.
    std::int64_t BeesFreeEndTime = 0;
    int BrilliancePoint = 0;
    int CurrentLevel = 1;
    int HighestLevel = 1;
    int Coin = 0;
    /// Of the running level, in each mode.
    std::vector<std::string> BonusWordFounded;
    std::vector<std::string> BonusWordFoundedDailyChallenge;
    std::vector<int> DailyChallengeCompleted;
    std::vector<int> IndexImgCollection;
    /// Toward the next picture.
    int NumberStarCollection = 0;
    /// Pictures unlocked this month.
    int CurrentPictureCollection = 0;
    int NumberGame = 0;
    int NumberDailyChallengeCompleted = 0;
    int Tier = 0;
    int BrilliancePointMonthly = 0;
    int HighestFinishedLevel = 0;
    int DCStartYear = 0;

    /// Brings numbers that no play could have produced back into range, so that nothing overflows or indexes by them.
    void Sanitize();
};
QUORVEL_RECORD(UserProfileData, IsQuitGameWatchAds, IsQuitInGameOver, NumberHintFree, NumberFirecrackFree,
               NumberBulleyesFree, NumberBeesFree, BeesFreeEndTime, BrilliancePoint, CurrentLevel, HighestLevel, Coin,
               BonusWordFounded, BonusWordFoundedDailyChallenge, DailyChallengeCompleted, IndexImgCollection,
               NumberStarCollection, CurrentPictureCollection, NumberGame, NumberDailyChallengeCompleted, Tier,
               BrilliancePointMonthly, HighestFinishedLevel, DCStartYear)

struct UserActivityData {
    std::vector<std::string> FoundBonusWordsLog;
};
QUORVEL_RECORD(UserActivityData, FoundBonusWordsLog)

} // namespace quorvel
