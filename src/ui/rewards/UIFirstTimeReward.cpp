/*
 * Gives a new player the welcome coins, through one of two popups. The plain one has a single
 * button. The other first offers three times the coins for agreeing to tracking, and puts a second
 * question to a player who declines. Both Collect buttons promise the payment through Owe and let
 * coins fly, while the answers to the second question pay at once. Each popup locks input while it
 * is enabled, lets a flag admit only one paying tap per showing, and ends the FirstTimeReward flow
 * when it is done.
 */
#include "ui/rewards/UIFirstTimeReward.h"

#include "engine/motion/Tween.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/PermissionTrackingPort.h"
#include "game/ports/SoundPort.h"
#include "game/profile/UserProfile.h"
#include "ui/coins/CoinEffect.h"
#include "ui/framework/LoosePopup.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/rewards/Granting.h"
#include "ui/tutorial/TutorialManager.h"
#include "utils/tracking/GameSettingsTracking.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

// Both popups report themselves under this one screen name.
constexpr auto ScreenName = "scr_firsttimereward";

void PayGift(int coins)
{
    UserProfile::Instance()->AddCoin(coins, GameSettingsTracking::FirstTimeReward, "", -1, -1, true);
}

/// The gift's picture: a heap of coins in a burst of light, and what it is worth.
kit::Piece GiftPicture(Ref<SceneObject>* coin, int coins)
{
    using namespace kit;
    return Column(
        Stack(Rays{.radius = 288, .color = theme::Honey},
              Picture{.sprite = theme::Art::CoinPile(theme::Art::CoinPileCount - 1), .size = {336, 336}} | Into(coin)) |
            Height(420),
        Text{.text = fmt::format("+{}", coins), .style = theme::OnPaper(theme::TextSize::Display)});
}

/// Pops the card in from nothing, a little past its size and back.
void PopIn(SceneObject& card)
{
    // A shrink left over from the last showing would pull the card back to nothing, so it is
    // stopped before the card grows.
    Tweens::Kill(card);
    card.SetLocalScale(0);
    Tweens::NewSequence(card).Append(Tweens::Scale(card, 1.1f, 0.3f)).Append(Tweens::Scale(card, 1, 0.1f));
}

/// Shrinks the card away while its coins fly.
void ShrinkAway(SceneObject& card)
{
    // The card is at scale 0 after half a second, but the popup stays active, and input locked,
    // until the coins' callback hides it.
    Tweens::NewSequence(card).Append(Tweens::Scale(card, 1.1f, 0.2f)).Append(Tweens::Scale(card, 0, 0.3f));
}

} // namespace

void UIFirstTimeReward::Build()
{
    using namespace kit;
    Ref<Image> card;
    Compose(
        Dialog{.heading = "Welcome gift", .card = &card, .popsInItself = true},
        Body{.text = "Here are some coins to start you off. Spend them on hints and boosters!"},
        GiftPicture(&TransformCoin, RewardCoins),
        kit::Button{.name = "Collect", .text = "Collect", .size = Large, .onClick = [this] { HandleCollectGift(); }});
    // Compose fills in card, so it can be read only after that call.
    TransformBG = card->Object();
}

void UIFirstTimeReward::OpenView(const UIData& data)
{
    // The card is scaled to nothing before the base class opens the view, so it does not start out
    // at full size.
    PopIn(*TransformBG);
    isCollecting = false;
    UIViewBase::OpenView(data);
}

void UIFirstTimeReward::OnEnabled()
{
    GameE().ScreenView(ScreenName);
    // Paired with the release in OnDisabled, so input comes back whichever way the view is hidden.
    GameE().OnLockInput();
}

void UIFirstTimeReward::OnDisabled()
{
    GameE().OnReleaseInput();
}

void UIFirstTimeReward::HandleCollectGift()
{
    // The exchange sets the flag and returns its old value: the first tap gets false and goes on,
    // and later ones get true and leave.
    if (std::exchange(isCollecting, true))
        return;
    Sound().PlaySfxCollectCoinNew();
    ShrinkAway(*TransformBG);
    // Should the game stop while the coins fly, the gift is paid and marked all the same, and only once.
    const Action pay = Owe([] {
        // The coins and the mark share one debt, so that a checkpoint cannot hold one without the
        // other.
        PayGift(RewardCoins);
        TutorialManager::SetKeyInt(PlayerPrefKey::FirstTimeReward, 1);
    });
    // FlyingCoins is only the number of coins drawn. The full 720 is paid in one go by pay.
    CoinEffect::Instance()->StartGroupCoinFly(TransformCoin->Position(), FlyingCoins, [pay] {
        SequenceFunctionMgr::Instance()->CloseFunction();
        // Does nothing if the deadline, a pause or a quit has settled the debt already; the flow
        // and the view are closed in either case.
        pay();
        // Through the manager, which keeps the view for the next opening.
        UIWrapper::CloseUI(UIType::UIFirstTimeReward);
    });
}

void UIFirstTimeRewardiOS14::Offer()
{
    // The queue may run this long after Offer has returned, so it captures nothing.
    const auto show = [] {
        LoosePopup<UIFirstTimeRewardiOS14>().Show();
        Port<PermissionTrackingPort>().TrackingAction(ActionTrackingPermission::Impression_gift1);
    };
    if (const Ref<SequenceFunctionMgr> queue = SequenceFunctionMgr::Instance())
        queue->OpenFunction(SeqFuncType::FirstTimeReward, show);
    else
        show();
}

void UIFirstTimeRewardiOS14::Build()
{
    using namespace kit;
    Ref<Image> card;
    // One card holds two pages, the offer and the second question, and shows one at a time. It
    // opens silently because Show plays the sound itself.
    Compose(Object(), Dialog{.heading = "Welcome gift", .card = &card, .opensSilently = true, .popsInItself = true},
            Column(Body{.text = "Let us show you ads that suit you, and take three times the coins!"},
                   GiftPicture(&TransformCoin, RewardCoinsAgreed),
                   Row(kit::Button{.name = "NoThanks",
                                   .text = "No thanks",
                                   .style = Quiet,
                                   .onClick = [this] { HandleCancelClick(); }},
                       kit::Button{.name = "Collect", .text = "Collect", .onClick = [this] { HandleCollectGift(); }})) |
                Into(&RewardOfferObj),
            Column(Body{.text = fmt::format("Are you sure? Allow tracking to get {} coins, or take {} now.",
                                            RewardCoinsAgreed, UIFirstTimeReward::RewardCoins)},
                   Row(kit::Button{.name = "TakeLess",
                                   .text = fmt::format("Take {}", UIFirstTimeReward::RewardCoins),
                                   .style = Quiet,
                                   .onClick = [this] { HandleBtnXPopupConfirm(); }},
                       kit::Button{.name = "OK", .text = "Allow", .onClick = [this] { HandleBtnOkPopupConfirm(); }})) |
                Into(&PopupConfirmObj) | Hidden());
    TransformBG = card->Object();
}

void UIFirstTimeRewardiOS14::Show()
{
    // An earlier showing may have left the flag set or the second page up, so everything is put
    // back before the object is made active, which is what reports the screen and locks input.
    isDone = false;
    PopIn(*TransformBG);
    RewardOfferObj->SetActive(true);
    PopupConfirmObj->SetActive(false);
    Sound().PlaySfxPopupOpen();
    Object().SetActive(true);
}

void UIFirstTimeRewardiOS14::OnEnabled()
{
    GameE().ScreenView(ScreenName);
    GameE().OnLockInput();
}

void UIFirstTimeRewardiOS14::OnDisabled()
{
    GameE().OnReleaseInput();
}

void UIFirstTimeRewardiOS14::HandleCollectGift()
{
    if (std::exchange(isDone, true))
        return;
    Sound().PlaySfxCollectCoinNew();
    ShrinkAway(*TransformBG);
    // Reported at the tap, not at the payment, so the answer counts even if the animation never
    // ends.
    Port<PermissionTrackingPort>().TrackingAction(ActionTrackingPermission::click_agreegift1);
    const Action pay = Owe([] {
        // 3 * 720 = 2160 coins.
        PayGift(RewardCoinsAgreed);
        Preferences::SetInt(PlayerPrefKey::FirstTimeReward, 1);
    });
    CoinEffect::Instance()->StartGroupCoinFly(TransformCoin->Position(), UIFirstTimeReward::FlyingCoins, [this, pay] {
        pay();
        // Hiding the popup releases the input lock through OnDisabled before the device is asked.
        // The flow ends last, so the queue is not told to go on until the prompt has been
        // requested.
        Object().SetActive(false);
        Port<PermissionTrackingPort>().HandleShowPopupNativeiOS14PT();
        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::FirstTimeReward);
    });
}

void UIFirstTimeRewardiOS14::HandleCancelClick()
{
    // The flag is read but not set: declining here pays nothing, and the buttons of the second
    // page still need it clear. A tap while the coins of Collect are flying is ignored.
    if (isDone)
        return;
    RewardOfferObj->SetActive(false);
    PopupConfirmObj->SetActive(true);
    Port<PermissionTrackingPort>().TrackingAction(ActionTrackingPermission::click_nothankgift1);
    Port<PermissionTrackingPort>().TrackingAction(ActionTrackingPermission::Impression_soft1);
}

void UIFirstTimeRewardiOS14::HandleBtnOkPopupConfirm()
{
    if (std::exchange(isDone, true))
        return;
    // Pays the same 2160 coins as Collect, but with no coins flying, so there is nothing to wait
    // for and no debt to file.
    Finish(RewardCoinsAgreed, true);
    Port<PermissionTrackingPort>().TrackingAction(ActionTrackingPermission::click_agreesoft1);
}

void UIFirstTimeRewardiOS14::HandleBtnXPopupConfirm()
{
    if (std::exchange(isDone, true))
        return;
    // The player keeps the plain 720 coins, and the device prompt is not requested.
    Finish(UIFirstTimeReward::RewardCoins, false);
    Port<PermissionTrackingPort>().TrackingAction(ActionTrackingPermission::click_notagreesoft1);
}

// It does not look at isDone itself, so a caller must set the flag first, as both button handlers
// do, or a second tap would pay again.
void UIFirstTimeRewardiOS14::Finish(int coins, bool asksDevice)
{
    PayGift(coins);
    Preferences::SetInt(PlayerPrefKey::FirstTimeReward, 1);
    Object().SetActive(false);
    if (asksDevice)
        Port<PermissionTrackingPort>().HandleShowPopupNativeiOS14PT();
    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::FirstTimeReward);
}

} // namespace quorvel
