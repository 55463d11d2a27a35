/*
 * Opens the reward popups with fixed amounts, from a single hint to a whole purchase, and the
 * first gift with its question. The amounts are passed in the opening calls, so no sample has to
 * prepare a profile or saved values first.
 */
#include "app/views/ViewSample.h"
#include "game/profile/ShopItemData.h"
#include "ui/framework/UIWrapper.h"
#include "ui/rewards/UIFirstTimeReward.h"
#include "ui/rewards/UIPopupReward.h"
#include "ui/rewards/UIPopupRewardAllGame.h"

namespace quorvel {
namespace {

using namespace UIWrapper;
using enum RewardType;

// The bare COIN, HINT and BEE_TIME are RewardType's, through the using enum above; the quest popup
// is given ERewardType, spelt out.
const ViewSample Samples[] = {
    {UIType::UIPopupRewards, "reward-quest", [](Player&) { OpenUIPopupRewards(ERewardType::COIN, 20, 2, {}); }},
    {UIType::UIPopupRewards, "reward-waiting-for-ad",
     [](Player& player) {
         OpenUIPopupRewards(ERewardType::COIN, 20, 0, {});
         // Opening only offers the ad; this tap starts the wait for it.
         player.Tap("WatchAd");
     }},
    {UIType::UIPopupRewardsAllGame, "reward-one",
     [](Player&) {
         OpenUIPopupRewardsAllGame(RewardFrom::WatchAdsForHint, {{HINT, 1}}, "Here is your free hint!");
     }},
    {UIType::UIPopupRewardsAllGame, "reward-claim",
     [](Player&) {
         OpenUIPopupRewardsAllGame(RewardFrom::WordRace, {{COIN, 100}, {HINT, 2}, {BEE_TIME, 10}}, "You won the race!");
     }},
    {UIType::UIPopupRewardsAllGame, "reward-purchase",
     [](Player&) {
         OpenItemsIAPPuchased(
             {.RemovesAds = true, .Coins = 12500, .Bees = 10, .Hints = 5, .MultiHints = 3, .DirectedHints = 4});
     }},
    {UIType::UIFirstTimeReward, "reward-first-gift", [](Player&) { OpenUI(UIType::UIFirstTimeReward); }},
    {UIType::None, "reward-first-gift-question", [](Player&) { UIFirstTimeRewardiOS14::Offer(); }},
    {UIType::None, "reward-first-gift-question-declined",
     [](Player& player) {
         // The question must be up before it can be declined.
         UIFirstTimeRewardiOS14::Offer();
         player.Tap("NoThanks");
     }},
};

} // namespace
} // namespace quorvel
