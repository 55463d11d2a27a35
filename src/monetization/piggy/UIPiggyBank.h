#pragma once

#include "ui/framework/FeatureButton.h"
#include "ui/framework/UIViewBase.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Controls.h"
#include "ui/kit/Texts.h"

#include <array>

namespace quorvel {

class Image;
class TextLabel;
class UITimer;

/// One bank of the cycle: ticked once collected.
struct UIItemPiggyBank {
    Ref<SceneObject> Ticked;
    Ref<Image> ImgPiggy;
    void SetupItem(bool collected);
};

/// The piggy bank's screen: the savings against the two milestones, the banks of the cycle, and the buy or claim
/// button.
class UIPiggyBank : public UIViewBase {
public:
    void Build() override;
    void InitPiggyBank();

private:
    void AddListener() override;
    void OpenView(const UIData& data) override;
    void OnDisabled() override;
    void HandleBtnPurchasedClick();
    void HandleBtnInfoClick();
    void HandleClosePiggyBankPanel();

    Ref<UITimer> UITimerIns;
    Ref<TextLabel> TxtCoinSavingProgress;
    Ref<TextLabel> TxtFreePigygBankProgress;
    std::array<UIItemPiggyBank, 5> UIItemsPiggy;
    Ref<TextLabel> TxtCoinCollected;
    Ref<TextLabel> TxtCoinMilestone1;
    Ref<TextLabel> TxtCoinMilestone2;
    Ref<kit::ProgressView> CoinSaveProgressBar;
    Ref<kit::PillButton> BtnPurchased;
    /// The buy or claim button's text.
    Ref<TextLabel> TxtButton;
    Ref<kit::RoundButton> BtnInfo;
    Ref<Image> ImgMilestone1;
    Ref<Image> ImgMilestone2;
    /// The big bank: normal, then full.
    Ref<Image> ImgBigPiggy;
    std::array<Sprite, 2> SpriteBigPiggy;
    /// The first milestone's marker slides along the bar between its two ends.
    Ref<SceneObject> TransfMilestone1;
    Ref<SceneObject> PosStart;
    Ref<SceneObject> PosEnd;
};

/// What the piggy bank's information button opens.
class PiggyBankInfo : public UIViewBase {
public:
    void Build() override;
};

/// The piggy bank's button on the home screen and the level-complete popup.
class UIButtonPiggyBank : public FeatureButton {
public:
    static FeatureButton& Build(SceneObject& object, ButtonHost host);

    using FeatureButton::EnableButton;
    void EnableButton() override;
    void RunScoreAnim() override { RunCoinAnim(); }
    void SetupPreGameOver();
    void RunCoinAnim();

private:
    void OnCreated() override;
    void OnDisabled() override;
    void HandleOpenPiggyBankPanel();

    Ref<kit::RoundButton> BtnPiggyBank;
    /// The bank: normal, then full.
    Ref<Image> ImgIcon;
    std::array<Sprite, 2> SpriteIcon;
    /// The badge of a bank that can be bought, and the one of a full bank.
    Ref<SceneObject> ObjNotif;
    Ref<SceneObject> ObjFull;
    /// The savings, across the bottom of the button; a full bank shows its badge there instead.
    Ref<SceneObject> ObjCoins;
    Ref<TextLabel> TxtCoins;
    /// What the level put in, over the button while the savings count up.
    Ref<kit::TagView> TxtCoinsCollected;
    /// What flies into the button at a level's end.
    Sprite collectedItemRawImage;
    /// The turn-off count-down, under the button.
    Ref<kit::TagView> TimerTag;
    Ref<UITimer> UITimerIns;
    int coinCollected = 0;
    /// The level's coins have been counted into the savings.
    bool isCountedUp = false;
    ButtonHost host = ButtonHost::Home;
};

namespace UIWrapper {

/// Fills the piggy bank's screen again, opening it if needed.
void UpdateUIPiggyBank();

} // namespace UIWrapper

} // namespace quorvel
