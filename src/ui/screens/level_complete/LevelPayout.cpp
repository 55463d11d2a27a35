/*
 * Works out the numbers behind a win, with no state of its own: the chapter gift and its layout,
 * bonus word coins, the timing of the count-up sounds and the next level number.
 */
#include "ui/screens/level_complete/LevelPayout.h"

#include "game/GameSettings.h"
#include "ui/screens/level_complete/ChapterRewardsConfig.h"

#include <algorithm>

namespace quorvel {

std::vector<Reward> ChapterGift(int chapter, const ChapterReward& configured, bool isNewUser)
{
    using namespace GameSettings;
    using enum RewardType;
    // Raises a count in one chapter only. With 2 bees configured, a new user gets 6 in chapter 6
    // and 2 in chapter 7; with 9 configured, chapter 6 still gives 9.
    const auto atLeast = [chapter](int count, int inChapter, int least) {
        return chapter == inChapter ? std::max(count, least) : count;
    };

    std::vector<Reward> gift{
        {COIN, configured.Coins},
        {HINT, configured.Hints},
        {BULLEYES, atLeast(configured.Bullseyes, 4, isNewUser ? BulleyeFreeChapterNew : BulleyeFreeChapterOld)},
        {FIRECRACK, isNewUser ? atLeast(configured.Firecrackers, 5, FirecrackerFreeChapterNew)
                              : atLeast(configured.Firecrackers, 6, FirecrackerFreeChapterOld)},
        {BEES, atLeast(configured.Bees, isNewUser ? 6 : 8, 6)},
    };
    // Empty kinds go first, so that a gift of nothing but zeros is seen as empty and gets the
    // default coins.
    std::erase_if(gift, [](const Reward& reward) { return reward.Number <= 0; });
    if (gift.empty())
        gift.push_back({COIN, ChapterRewardDefaultCoin});
    return gift;
}

std::array<std::vector<Reward>, 2> ChapterGiftRows(const std::vector<Reward>& gift)
{
    std::array<std::vector<Reward>, 2> rows;
    for (const Reward& reward : InShowingOrder(gift)) {
        const bool leads = reward.Type == RewardType::BEES || reward.Type == RewardType::COIN;
        // Four kinds including bees and coins split two and two; three kinds all go to the lower
        // row and leave the upper one empty.
        rows[leads && gift.size() >= 4 ? 0 : 1].push_back(reward);
    }
    return rows;
}

int BonusWordCoins(int wordsFound, bool isReplay)
{
    // A negative count gives 0, and a large one stops at the limit per level.
    return isReplay ? 0 : std::clamp(wordsFound, 0, GameSettings::MAX_BONUS_WORD_PER_LEVEL);
}

std::vector<float> BrillianceTickWaits(int total)
{
    constexpr int MostTicks = 8;
    // A gain of 5 starts at 0.1 and gives 0.1, 0.09, 0.08, 0.07, 0.06. A gain of 20 gives eight
    // waits from 0.075 down to 0.005. The lower bound of 1 avoids dividing by zero.
    const float wait = total > MostTicks ? 0.075f : 0.5f / static_cast<float>(std::max(total, 1));
    std::vector<float> waits;
    for (int tick = 0; tick < std::min(total, MostTicks); ++tick)
        waits.push_back(wait - 0.01f * static_cast<float>(tick));
    return waits;
}

int NextLevelNumber(int playingLevel, int currentLevel, int lastLevel)
{
    // With 99 as the last level, playing 12 while 12 is current gives 13, and playing 12 while 30
    // is current gives 30. At 99 it stays 99.
    return playingLevel == currentLevel && currentLevel < lastLevel ? currentLevel + 1 : currentLevel;
}

} // namespace quorvel
