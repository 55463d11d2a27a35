#pragma once

#include "game/hubs/GameTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

/// The statistics of the running level. Most exist twice, and `Mode` says which set is live.
struct LevelStatistic {
    /// One mode's set, under names that serve for both.
    struct Counters {
        float& TimeSpent;
        std::int64_t& TimeStampStart;
        int& InCorrectWordCount;
        int& BonusWordFound;
        int& WordFoundCount;
        std::vector<int>& CorrectStreak;
        bool& IsWatchAdsForHintUsed;
    };

    int Level = 0;
    std::string LevelID;
    bool IsResume = false;
    GameMode Mode = GameMode::Classic;
    float TimeSpent = 0;
    /// In seconds since 1970, UTC.
    std::int64_t TimeStampStart = 0;
    int InCorrectWordCount = 0;
    int BonusWordFound = 0;
    float DCTimeSpent = 0;
    std::int64_t DCTimeStampStart = 0;
    int DCBonusWordFound = 0;
    int ClassicWordFoundCount = 0;
    int DCInCorrectWordCount = 0;
    int DCWordFoundCount = 0;
    /// The letter that the butterfly sits on.
    int IndexWordBF = 0;
    int IndexCharBF = 0;
    int NumberButterFlyInLevel = 0;
    /// Runs of correct words; the last one is still going.
    std::vector<int> ClassicCorrectStreak;
    std::vector<int> DCCorrectStreak;
    bool IsWatchAdsForHintUsed = false;
    bool DCIsWatchAdsForHintUsed = false;

    Counters Of(GameMode mode);
    Counters Live() { return Of(Mode); }

    // These three touch the live set only.
    void StartFresh(std::int64_t timeStamp);
    void Save();
    void Load();
};

} // namespace quorvel
