/*
 * Pays a one-time coin gift from a card, whichever way the card goes away. Collect starts a coin
 * flight whose callback pays and then closes the view. OnDisabled calls Pay as well, so a card
 * that is disabled before the coins land still pays, and isPaid keeps the two paths from paying
 * twice.
 */
#include "engagement/notifications/UIFirstTimeReward.h"

#include "game/PlayerPrefKey.h"
#include "game/play/PauseGameWhenActive.h"
#include "game/profile/UserProfile.h"
#include "ui/coins/CoinEffect.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/tutorial/TutorialManager.h"
#include "utils/tracking/GameSettingsTracking.h"

#include <fmt/format.h>

namespace quorvel {

void UIFirstTimeReward::Build()
{
    using namespace kit;
    Object().Add<PauseGameWhenActive>();
    Compose(Dialog{.heading = "A gift for you"},
            Picture{.sprite = theme::Art::GiftBox(), .size = {336, 336}} | Into(&TransformCoin),
            Body{.text = "Thanks for playing! Here are some coins to spend on hints."},
            RewardChip{.icon = theme::Emoji::Coin(), .amount = fmt::format("{}", Coins)},
            kit::Button{.into = &BtnCollectGift,
                        .name = "Collect",
                        .text = "Collect",
                        .icon = theme::Emoji::Gift(),
                        .onClick = [this] { HandleCollect(); }} |
                OnBackKey());
}

void UIFirstTimeReward::HandleCollect()
{
    // Disabled before the flight starts, because a second tap during it would launch another
    // flight with its own callback.
    BtnCollectGift->SetInteractable(false);
    CoinEffect::Instance()->CoinEffectFly(
        TransformCoin->Position(), 10,
        [this] {
            Pay();
            UIWrapper::CloseUI(UIType::UIFirstTimeReward, true);
        },
        0.5f);
}

void UIFirstTimeReward::Pay()
{
    // The flag is set before the coins are added, so a later or nested call, such as one from
    // OnDisabled, returns here.
    if (std::exchange(isPaid, true))
        return;
    UserProfile::Instance()->AddCoin(Coins, GameSettingsTracking::FirstTimeReward, "", -1, -1, true);
    TutorialManager::SetKeyInt(PlayerPrefKey::FirstTimeReward, 1);
    SequenceFunctionMgr::Instance()->CloseFunction();
}

} // namespace quorvel
