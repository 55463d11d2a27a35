/*
 * Turns the name of a reward and an amount into what a slot shows: a sprite with its offset and
 * scale, and a short text. One table decides which names are known, and both the picture and the
 * text are empty for a name that has no row there.
 */
#include "ui/rewards/IconPositionDataManager.h"

#include "theme/Sprites.h"

#include <fmt/format.h>

namespace quorvel::IconPositionDataManager {

namespace {

struct Placement {
    std::string_view name;
    float y;
    float scale;
};

// The vertical offset and the scale for each sprite; the horizontal offset is always 0.
constexpr std::array Placements{
    Placement{Reward::Bees, 10, 0.9164749f},    Placement{Reward::Firecrackers, -13.6f, 0.8147805f},
    Placement{Reward::Bullseyes, -3, 0.86742f}, Placement{Reward::Coins, 0, 0.7643392f},
    Placement{Reward::Hints, -2, 0.7837053f},   Placement{Reward::Beetime, 0, 0.9164749f},
};

} // namespace

bool CanGetIconData(std::string_view name)
{
    return std::ranges::count(Placements, name, &Placement::name) > 0;
}

CustomUtils::TexturePositionData getTexture(std::string_view name)
{
    const auto* found = std::ranges::find(Placements, name, &Placement::name);
    if (found == Placements.end())
        return {};
    // The name is known to be in the table here. NameToRewardType reads an unknown name as coins,
    // so without the check above a misspelt name would show the coin sprite.
    return {GetRewardSprite(Reward::NameToRewardType(name)), {0, found->y}, found->scale};
}

std::string getTextOnIcon(std::string_view name, int amount)
{
    if (!CanGetIconData(name))
        return {};
    return name == Reward::Beetime ? fmt::format("{}mins", amount) : fmt::format("+{}", amount);
}

CustomUtils::RewardEntry GetIconTextData(std::string_view rewardName, int amount)
{
    return {getTexture(rewardName), getTextOnIcon(rewardName, amount)};
}

Sprite GetRewardSprite(RewardType type)
{
    switch (type) {
    case RewardType::HINT: return theme::Emoji::Hint();
    case RewardType::BULLEYES: return theme::Emoji::Bullseye();
    case RewardType::FIRECRACK: return theme::Emoji::Firecracker();
    case RewardType::COIN: return theme::Emoji::Coin();
    case RewardType::BEES: return theme::Emoji::Bee();
    case RewardType::BEE_TIME: return theme::Art::FreeBeeTime();
    default: return {};
    }
}

} // namespace quorvel::IconPositionDataManager
