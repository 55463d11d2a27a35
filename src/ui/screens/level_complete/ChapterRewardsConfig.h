#pragma once

#include "engine/data/Record.h"

#include <map>
#include <string>
#include <vector>

namespace quorvel {

struct ChapterReward {
    int Coins = 0;
    int Bullseyes = 0;
    int Firecrackers = 0;
    int Hints = 0;
    int Bees = 0;
};
QUORVEL_RECORD(ChapterReward, Coins, Bullseyes, Firecrackers, Hints, Bees)

struct ChapterRewardConfig {
    int ChapterId = 0;
    ChapterReward Rewards;
};
QUORVEL_RECORD(ChapterRewardConfig, ChapterId, Rewards)

struct ChapterRewardsConfig_Seri {
    std::vector<ChapterRewardConfig> ChapterRewards;
};
QUORVEL_RECORD(ChapterRewardsConfig_Seri, ChapterRewards)

// A table of rewards by level, which no feature fills.
struct LevelReward {
    int LEVEL = 0;
    int COINS = 0;
    int WATER = 0;
    int SEED = 0;
    int WP = 0;
};
QUORVEL_RECORD(LevelReward, LEVEL, COINS, WATER, SEED, WP)

struct LevelRewardConfig {
    std::vector<LevelReward> LevelRewardConfigArray;
};
QUORVEL_RECORD(LevelRewardConfig, LevelRewardConfigArray)

/// What the backend says that each chapter pays.
struct ChapterRewardsConfig {
    /// Adds to the table; of two entries for a chapter the later holds. A text that does not parse changes nothing.
    Status FromJson(std::string_view json);
    std::string ToJson() const;

    std::map<int, ChapterRewardConfig> ChapterRewardsDictionary;
};

} // namespace quorvel
