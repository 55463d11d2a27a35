#pragma once

#include "ui/framework/UIViewBase.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Buttons.h"
#include "ui/rewards/UIPopupRewardAllGame.h"
#include "ui/widgets/motion/HideAnimations.h"

#include <vector>

// The pass's popups around its main screen: the purchase popup that also introduces a pass, the information popup,
// the popup that says that a pass is over, and the rewards granted at its end. Each close ends the battle pass's turn
// of the popup queue when the popup was opened with a turn of its own.

namespace quorvel {

/// How each of these popups is opened, closed and found: by its view's type.
template <class View, UIType Type>
struct PassPopupCalls {
    static Ref<View> OpenUI() { return UIWrapper::OpenUI<View>(Type); }
    static void CloseUI() { UIWrapper::CloseUI(Type); }
    /// The popup when it was made in this run; none otherwise.
    static Ref<View> Find() { return UIWrapper::GetUI<View>(Type, false); }
    /// The popup, made and opened first when it was never made in this run.
    static Ref<View> GetUI() { return UIWrapper::GetUI<View>(Type, true); }
};

class UIBattlePassBuyOrIntroducePopUp
    : public UIViewBase,
      public PassPopupCalls<UIBattlePassBuyOrIntroducePopUp, UIType::UIBattlePassBuyOrIntroducePopUp> {
public:
    void Build() override;
    /// Shrinks the card away, then hides.
    void CloseView(bool isDestroy) override;
    /// `endsTurn`: its close ends the pass's turn of the popup queue, as for a reminder.
    void InitBuyPopUp(bool endsTurn = false);
    void InitIntroducePopUp();
    void SetBoughtPremium() { _triggerBuy = false; }
    /// Closes it as its close button does; `tapped` when the player closed it.
    void Close(bool tapped = true);
    bool IsBuyPopUp() const { return _buyPopUpElseIntroduce; }

private:
    void OnEnabled() override;
    void OnUpdate() override;
    void resetRewards();
    void onClickBuy();
    /// Grey and deaf to taps once the pass is over.
    void setGrey(bool grey);
    void onClickView();
    void onClickClose();

    Ref<TextLabel> _title;
    Ref<Image> _banner;
    Ref<kit::PillButton> _buyButton;
    Ref<kit::PillButton> _viewButton;
    Ref<TextLabel> _timeText;
    Ref<TextLabel> _belowDescriptionText;
    Ref<SceneObject> _iconFitter;
    Ref<Disable_ZoomIn> _disable_zoomIn;
    bool _closing = false;
    bool _buyPopUpElseIntroduce = false;
    bool _triggerBuy = false;
    bool _endsTurn = false;
    bool _isGrey = false;
    /// The buy button's pictures, with their own tints.
    std::vector<std::pair<Ref<Image>, Color>> _buyPictures;
    float _delayUpdate1Sec = 0;
};

/// How the pass works, in three pictures. Opened by the lesson, its close completes that step.
class UIBattlePassInfo : public UIViewBase, public PassPopupCalls<UIBattlePassInfo, UIType::UIBattlePassInfo> {
public:
    /// The lesson's step that the next close completes.
    void SetUpTutorialStep(int tutorialStep) { _tutorialStep = tutorialStep; }

    void Build() override;
    void OpenView(const UIData& data) override;
    void CloseView(bool isDestroy) override;

private:
    Ref<Image> tut1Img;
    Ref<Image> tut2Img;
    Ref<Image> tut3Img;
    /// -1 while no close completes a step.
    int _tutorialStep = -1;
};

/// The pass is over, with nothing left to claim.
class UIBattlePassEnded : public UIViewBase, public PassPopupCalls<UIBattlePassEnded, UIType::UIBattlePassEnded> {
public:
    void Build() override;
    void OpenView(const UIData& data) override;
    /// Shrinks the card away, then hides.
    void CloseView(bool isDestroy) override;

private:
    Ref<Image> _banner;
    Ref<Disable_ZoomIn> _disable_zoomIn;
    bool _closing = false;
};

/// The tint that a picture of a purchase button takes, grey and darker, when the pass is over. The kit's pictures are
/// white shapes in a tint, so the grey of a picture is that of its tint.
Color GreyedTint(Color tint);

/// What was left to claim when the pass ended, granted before it shows.
class UIBattlePassPostBPRewards : public UIPopupRewardAllGame,
                                  public PassPopupCalls<UIBattlePassPostBPRewards, UIType::UIBattlePassPostBPRewards> {
public:
    /// Opened with what it grants.
    static Ref<UIBattlePassPostBPRewards> OpenUI(const std::vector<Reward>& rewards);

    void Build() override;
    void OpenView(const UIData& data) override;

    /// The slots that `rewards` fill, in order, with the groups that hold them shown and every other slot hidden.
    std::vector<Ref<UIItemReward>> ChooseSlots(const std::vector<Reward>& rewards);

private:
    void OnClosed();

    Ref<Image> _bannerImage;
    /// Under the banner: the slots, and the line that asks for a tap.
    Ref<SceneObject> _panel;
    Ref<UIItemReward> _longItemReward;
    /// Three in the first group, three in the second.
    std::vector<Ref<UIItemReward>> _smallItemRewards;
    Ref<SceneObject> _group31;
    Ref<SceneObject> _group32;
};

} // namespace quorvel
