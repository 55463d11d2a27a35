#pragma once

#include "engine/graphics/Image.h"
#include "engine/motion/Tween.h"
#include "engine/text/TextLabel.h"
#include "events/weekly/WEManager.h"
#include "ui/framework/FeatureButton.h"
#include "ui/framework/UIViewBase.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Controls.h"
#include "ui/widgets/UIButtonMissionAnim.h"
#include "ui/widgets/UITimerStyled.h"

#include <array>
#include <vector>

namespace quorvel {

/// The weekly event's button on the home screen and the level-complete popup, for both kinds: the time to the start,
/// or the progress toward the next milestone or spin.
class UIWeeklyEventIcon : public FeatureButton {
public:
    static FeatureButton& Build(SceneObject& object, ButtonHost host);

    using FeatureButton::EnableButton;
    void EnableButton() override;
    void OnClick();
    void SetupTutorial();
    void CloseTutorial();

    Ref<kit::RoundButton> ButtonObj;
    Ref<kit::ProgressView> ProgressSlider;
    Ref<UIButtonMissionAnim> WarningAnim;
    Ref<UITimerStyled> Timer;
    bool isTutorial = false;

private:
    void OnCreated() override;
    void OnEnabled() override { EnableButton(); }

    Tween tutorialPulse;
};

/// The event type's own background behind the block screen and the wheel, with its decoration along the top. It
/// shows only while the type has a background picture for this screen's shape.
class UIBackgroudWeeklyEvent : public UIViewBase {
public:
    void Build() override;
    void OpenView(const UIData& data) override;
    void ChangeBackgroundWeeklyEvent(bool isDisable);
    bool IsUsedBGEvent() const { return isUsedBGEvent; }

    Ref<Image> TopDecor;
    Ref<Image> ImgBGEvent;

private:
    bool isUsedBGEvent = false;
};

/// The block event: its row of milestones, the progress toward the current one and the time left.
class UIBlockEvent : public UIViewBase {
public:
    void Build() override;
    void OpenView(const UIData& data) override;
    void OnClose();
    void OnInfo();
    void OnPlay();

    Ref<TextLabel> Title;
    Ref<TextLabel> Content;
    Ref<TextLabel> TimerTxt;
    std::vector<Ref<kit::ProgressView>> MainProgressBar;
    std::vector<Ref<Image>> MainMilestoneImg;
    std::vector<Ref<TextLabel>> MainMilestoneTxt;
    std::vector<Ref<SceneObject>> MainClaimedGo;
    Ref<kit::ProgressView> CurrentProgressBar;
    Ref<Image> CurrentMilestoneImg;
    Ref<TextLabel> NextMilestoneTxt;
    Ref<UITimerStyled> Timer;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void Draw();
};

/// The gift of a reached milestone, which an ad doubles.
class UIPopupReceiveGift : public UIViewBase {
public:
    void Build() override;
    void OpenView(const UIData& data) override;
    void SetCoinValueText(int giftAmount);
    void OnClose();
    void OnBtnWatchAdsClick();

    Ref<Image> GiftIcon;
    Ref<TextLabel> GiftValue;
    Ref<TextLabel> TxtTimesX2Reward;
    Ref<TextLabel> PopupTitle;
    Ref<kit::PillButton> ClaimBtn;
    Ref<kit::PillButton> WatchAdsBtn;
    Ref<SceneObject> WatchAdsGo;

private:
    void AddListener() override;
    void CollectAnim();
    /// Collecting hides the buttons, so that a second tap pays nothing.
    bool isCollecting = false;
    Tween pulse;
};

/// The offer to fill the row again, after the last milestone, for an ad.
class UIPopupWinMore : public UIViewBase {
public:
    void Build() override;
    void OpenView(const UIData& data) override;
    void OnShowAds();
    void OnCancel();

    Ref<Image> IconImg;
    Ref<kit::PillButton> AdsBtn;

private:
    bool isWaitingForAd = false;
};

/// The block event's intro: three steps, and the time to the start while it is announced.
class UIPopupBlockTutorial : public UIViewBase {
public:
    void Build() override;
    /// Parameters: hasCountdown, isAutoStart.
    void OpenView(const UIData& data) override;
    using UIViewBase::Init;
    void Init(bool hasCountdown, bool isAutoStart);
    void OnClose();

    Ref<TextLabel> Title;
    std::array<Ref<TextLabel>, 3> StepTitles;
    std::array<Ref<TextLabel>, 3> StepContents;
    Ref<TextLabel> CountdownTxt;
    Ref<SceneObject> CountdownGo;
    Ref<UITimerStyled> Timer;

private:
    bool _isAutoStart = false;
    bool isClosing = false;
};

/// The lucky wheel of the mole event: ten prizes, the tokens toward the next spin, and the prize of the last one.
class UILuckyWheel : public UIViewBase {
public:
    static constexpr int Slots = 10;
    static constexpr float SlotDegrees = 36;

    void Build() override;
    void OpenView(const UIData& data) override;
    void CloseView(bool isDestroy) override;

    void InitUIWheelPanel();
    void InitUISpinningAnimation(int spinIndex, const RewardChance& spinnedReward);
    void SetRewardTxt(const RewardChance& reward, int uiValueModifier);
    void OpenWinMoreEventPanel();
    void OpenEndEventPanel();
    void InitUITutorial();
    void InitUIDoneTutorial();

    void HandleCloseUIWheel();
    void HandleBtnSpinClick();
    void HandleBtnWatchAdsClick();
    void HandleSkipSpin();
    void HandleCollectReward();
    void HandleWatchDoubleReward();
    void HandleCollectAfterX2Reward();
    void HandleWinMoreAds();

    bool IsSpinning() const { return isSpinning; }

    Ref<SceneObject> Wheel;
    Ref<SceneObject> Arrow;
    std::array<Ref<TextLabel>, Slots> rewardTexts;
    Ref<kit::ProgressView> ProgressSlider;
    Ref<TextLabel> TimerTxt;
    Ref<kit::PillButton> BtnSpin;
    Ref<kit::PillButton> BtnSkipSpin;
    Ref<kit::PillButton> BtnWatchAds;
    Ref<SceneObject> PanelUIWheel;
    Ref<SceneObject> PanelReward;
    Ref<SceneObject> PanelWinMore;
    Ref<SceneObject> PanelEnd;
    Ref<TextLabel> TxtValue;
    Ref<TextLabel> DoubleRewardTimesText;
    Ref<SceneObject> GroupCollect;
    Ref<SceneObject> GroupWatchDoubleReward;
    Ref<SceneObject> GroupCollectAfterX2Reward;
    Ref<TextLabel> WinMoreText;
    Ref<TextLabel> EndLevelText;
    Ref<SceneObject> TutorialPointer;
    Ref<UITimerStyled> Timer;

private:
    void AddListener() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    void ShowPanel(WheelPanel panel);
    void RedrawTokens();
    void initUIAfterDoneSpin();
    void InitUICollectState();
    void WatchAd(WatchAdsType type, const char* placement, std::string screenName);

    bool isSpinning = false;
    bool isWaitingForAd = false;
    RewardChance _spinnedReward;
    Tween spin;
    Tween arrowSwing;
    Tween afterSpin;
    float _1SecUpdate = 1;
};

/// The mole event's intro: three pictures, and the time to the start while it is announced.
class UIPopupTutorialWEVer2 : public UIViewBase {
public:
    void Build() override;
    /// Parameters: hasCountdown, isAutoStart.
    void OpenView(const UIData& data) override;
    using UIViewBase::Init;
    void Init(bool hasCountdown, bool isAutoStart);
    void OnClose();

    Ref<SceneObject> CountdownGo;
    Ref<TextLabel> countdownTxt;
    Ref<UITimerStyled> Timer;

private:
    bool _isAutoStart = false;
    bool isClosing = false;
};

/// Opens or closes the event background behind the block screen and the wheel.
void EnableWeeklyEventBG(bool isShown);

/// Registers the weekly event's button and views.
void RegisterWeeklyEventScreens();

} // namespace quorvel
