/*
 * Converts reward lists to and from text through the pair templates.
 */
#include "utils/pairs/TwoItemsPair.h"

namespace quorvel::CustomUtils::TwoItemsPairUtils {

Rewards ToRewardsTwoItemsPairs(std::string_view rewardsString)
{
    // Names stay text, amounts go through ToInt, and spaces are dropped.
    return SplitToTwoItemsPairs(rewardsString, OwnText{}, StringUtils::ToInt, true);
}

std::string ToRewardsString(const Rewards& rewards)
{
    return ToOneLineStringFromListTwoItemsPairs(rewards);
}

} // namespace quorvel::CustomUtils::TwoItemsPairUtils
