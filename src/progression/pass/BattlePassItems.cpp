/*
 * Turns the names found in the pass's rewards into what the game can show and grant: an icon with
 * its offset and scale, a label, and a reward type. The lookups treat unknown names differently:
 * the icon and label come back empty, while the type falls back to coins. The two methods that
 * build or grant rewards therefore ask isValidQuorvelItem before they convert a name.
 */
#include "progression/pass/BattlePassItems.h"

#include "game/hubs/GameEvents.h"
#include "progression/pass/BattlePassSettings.h"
#include "theme/Sprites.h"
#include "ui/rewards/UIPopupRewardAllGame.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace quorvel {

std::string_view AssetName(BattlePassAsset asset)
{
    // The enum's value is the index into this table, so both must keep the same order. An index
    // past the end makes at() throw.
    static constexpr std::array<std::string_view, BattlePassAssetCount> names{
        "banner2",           "img_banner_popup",    "img_color_normal", "img_color_pass",
        "img_finish_banner", "img_mainscreen_icon", "img_ticket",       "star",
        "tutorial_1",        "tutorial_2",          "tutorial_3"};
    return names.at(std::size_t(asset));
}

namespace BattlePassItems {
namespace {

using namespace BattlePassSettings;

bool IsBullseye(std::string_view name)
{
    // The lookups below all accept the three spellings through this one test, so each spelling
    // gets the same icon, label and type.
    return name == Bulleyes || name == Bullseye || name == Bullseyes;
}

} // namespace

CustomUtils::TexturePositionData getTexture(std::string_view name)
{
    using namespace theme;
    if (name == Bees)
        return {Art::BeeBody(), {0, 10}, 0.9164749f};
    if (name == Firecrackers)
        return {Art::Rocket(), {0, -13.6f}, 0.8147805f};
    if (IsBullseye(name))
        return {Art::Target(), {0, -3}, 0.86742f};
    if (name == Coins)
        return {Emoji::Coin(), {0, 0}, 0.7643392f};
    if (name == Hints)
        return {Art::Hint(), {0, -2}, 0.7837053f};
    if (name == Beetime)
        return {Art::FreeBeeTime(), {9, -15}, 0.9164749f};
    if (name == Box1)
        return {Art::GiftBox(GiftColor::Leaf), {0, 6}, 1.25f};
    if (name == Box2)
        return {Art::GiftBox(GiftColor::Sky), {0, -22}, 1.25f};
    if (name == Box3)
        return {Art::GiftBox(GiftColor::Berry), {0, -28}, 1};
    return {{}, {0, 0}, 1};
}

std::string getTextOnIcon(std::string_view name, int amount)
{
    if (name == Beetime)
        return fmt::format("{}mins", amount);
    if (name == Bees || name == Hints || name == Coins || name == Firecrackers || IsBullseye(name))
        return fmt::format("+{}", amount);
    return {};
}

CustomUtils::RewardEntry GetIconTextData(std::string_view name, int amount)
{
    return {getTexture(name), getTextOnIcon(name, amount)};
}

RewardType rewardNameToRewardType(std::string_view name)
{
    if (name == Hints)
        return RewardType::HINT;
    if (IsBullseye(name))
        return RewardType::BULLEYES;
    if (name == Firecrackers)
        return RewardType::FIRECRACK;
    if (name == Bees)
        return RewardType::BEES;
    if (name == Beetime)
        return RewardType::BEE_TIME;
    // Coins end here too, together with boxes and unknown names. Without a check by
    // isValidQuorvelItem first, a box with amount 1 would become 1 coin.
    return RewardType::COIN;
}

bool isValidQuorvelItem(std::string_view name)
{
    return name == Hints || IsBullseye(name) || name == Firecrackers || name == Coins || name == Bees ||
           name == Beetime;
}

std::vector<Reward> ToRewardsArray(const CustomUtils::BattlePass::RewardMap& rewards)
{
    // One entry for each item granted: the three names of the bullseye are one item, and a name that is no item is
    // not granted at all, so neither takes a place of its own.
    std::vector<Reward> array;
    for (const auto& [name, amount] : rewards) {
        if (!isValidQuorvelItem(name))
            continue;
        const RewardType type = rewardNameToRewardType(name);
        // Two spellings of the bullseye with amounts 2 and 3 give one entry with Number 5, placed
        // where the first was met.
        const auto same = std::ranges::find(array, type, &Reward::Type);
        if (same != array.end())
            same->Number += amount;
        else
            array.push_back({.Type = type, .Number = amount});
    }
    return array;
}

void proceedRewardsDictToUserProfile(const CustomUtils::BattlePass::RewardMap& rewards, const std::string& trackingName)
{
    for (const auto& [name, amount] : rewards) {
        if (isValidQuorvelItem(name))
            UIPopupRewardAllGame::AddItemToUserDataAndTracking(rewardNameToRewardType(name), amount, trackingName);
    }
    // Raised once, after the whole loop, and also when no name was valid.
    GameE().OnChangeBoosterAmount();
}

} // namespace BattlePassItems
} // namespace quorvel
