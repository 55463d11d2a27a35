#pragma once

#include "ui/rewards/Reward.h"

#include <array>
#include <vector>

namespace quorvel {

struct ChapterReward;

/// What finishing a chapter pays: the configured counts, raised in the chapters that introduce a booster, and a few
/// coins where there would be nothing. Never empty, with each kind at most once and no count below 1.
std::vector<Reward> ChapterGift(int chapter, const ChapterReward& configured, bool isNewUser);

/// The gift as it is shown, in an upper and a lower row. Bees and coins lead, and get the upper row in a large gift.
std::array<std::vector<Reward>, 2> ChapterGiftRows(const std::vector<Reward>& gift);

/// The coins for a level's bonus words.
int BonusWordCoins(int wordsFound, bool isReplay);

/// The waits after each tick of the brilliance count-up, for a gain of `total`: at most eight, each a little shorter
/// than the one before. A wait of zero or less lasts until the next frame.
std::vector<float> BrillianceTickWaits(int total);

/// The level that Next leads to. The current level is ahead of the one on the board once cloud data has moved it.
int NextLevelNumber(int playingLevel, int currentLevel, int lastLevel);

} // namespace quorvel
