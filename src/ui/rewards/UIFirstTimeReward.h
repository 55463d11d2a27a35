#pragma once

#include "ui/framework/UIViewBase.h"

namespace quorvel {

class TextLabel;

/// The coins that a new player is given once, early in the game. The tracking-permission feature offers them through
/// the popup queue's FirstTimeReward flow, which opens this view; Collect ends that flow.
class UIFirstTimeReward : public UIViewBase {
public:
    static constexpr int RewardCoins = 720;
    static constexpr int FlyingCoins = 10;

    void Build() override;
    void OpenView(const UIData& data) override;

    void HandleCollectGift();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    /// The card, and where its coins leave from.
    Ref<SceneObject> TransformBG;
    Ref<SceneObject> TransformCoin;
    /// From the first tap on Collect until the view is opened again: the gift is paid once.
    bool isCollecting = false;
};

/// The same gift as a soft question before the device's ad-tracking prompt, for the players in the test cell that
/// has it. Its feature offers it with `Offer()`, through the popup queue's FirstTimeReward flow as the plain gift is
/// offered, and it ends that flow as it goes. Agreeing pays three times as much and then asks the device; declining
/// twice still pays the plain gift.
class UIFirstTimeRewardiOS14 : public Component {
public:
    static constexpr int RewardCoinsAgreed = 3 * UIFirstTimeReward::RewardCoins;

    /// Shows it, and reports its impression, when the popup queue gives the FirstTimeReward flow its turn.
    static void Offer();

    void Build();
    void Show();

    void HandleCollectGift();
    void HandleCancelClick();
    void HandleBtnOkPopupConfirm();
    void HandleBtnXPopupConfirm();

private:
    void OnEnabled() override;
    void OnDisabled() override;

    /// Pays once per showing, marks the gift as given and hides the popup.
    void Finish(int coins, bool asksDevice);

    Ref<SceneObject> RewardOfferObj;
    Ref<SceneObject> PopupConfirmObj;
    Ref<SceneObject> TransformBG;
    Ref<SceneObject> TransformCoin;
    bool isDone = false;
};

} // namespace quorvel
