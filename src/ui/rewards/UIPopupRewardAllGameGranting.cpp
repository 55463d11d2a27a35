/*
 * Turns reward names into types and pays them into the player's data. Both single rewards and
 * configuration lists end in AddItemToUserDataAndTracking, which splits coins from boosters.
 */
#include "engine/core/Log.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "ui/rewards/Granting.h"
#include "ui/rewards/UIPopupRewardAllGame.h"

namespace quorvel {

namespace {

// Older spellings of Reward::Bullseyes, which configuration texts still use.
constexpr std::string_view Bulleyes = "Bulleyes";
constexpr std::string_view Bulleye = "Bulleye";

} // namespace

RewardType UIPopupRewardAllGame::rewardNameToRewardType(std::string_view rewardName)
{
    return rewardName == Bulleyes || rewardName == Bulleye ? RewardType::BULLEYES
                                                           : Reward::NameToRewardType(rewardName);
}

bool UIPopupRewardAllGame::isValidQuorvelItem(std::string_view rewardName)
{
    // An unknown name also comes back as COIN, so that result counts only when the name really is
    // the one for coins. "Bulleye" maps to BULLEYES and is valid; a misspelt name maps to COIN and
    // is refused.
    return rewardName == Reward::Coins || rewardNameToRewardType(rewardName) != RewardType::COIN;
}

void UIPopupRewardAllGame::AddItemToUserDataAndTracking(RewardType rewardType, int numberReward,
                                                        const std::string& trackingName, bool flyCoin,
                                                        Vec2 startCoinFlyPosition, Action actionWhenFlyCoinComplete)
{
    if (rewardType == RewardType::COIN && flyCoin) {
        AddFlyingCoins(numberReward, trackingName, startCoinFlyPosition, std::move(actionWhenFlyCoinComplete));
    } else if (rewardType == RewardType::COIN) {
        AddCoins(numberReward, trackingName);
    } else if (const char* item = AddBooster({rewardType, numberReward})) {
        // Reached when AddBooster returns an item name; on null no event is sent. Coins never get
        // here, as their helpers are handed the tracking name themselves.
        const auto core = GameCore::Instance();
        GameE().VirtualCurrencyEarn(trackingName, item, numberReward, core->GetLevelTracking(),
                                    core->GetHighestChapter());
    }
}

void UIPopupRewardAllGame::ProceedRewardsDictToUserProfile(const NamedRewards& rewards,
                                                           const std::string& earn_virtual_currency_from)
{
    for (const auto& [name, amount] : rewards) {
        if (isValidQuorvelItem(name))
            AddItemToUserDataAndTracking(rewardNameToRewardType(name), amount, earn_virtual_currency_from);
        else
            Log::Info("Is not Quorvel item: " + name);
    }
    // Sent once after the whole list, even if every name was skipped.
    GameE().OnChangeBoosterAmount();
}

} // namespace quorvel
