#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Particles.h"
#include "engine/motion/Routine.h"
#include "engine/motion/Tween.h"
#include "engine/text/TextLabel.h"
#include "events/CoinCounterHold.h"
#include "events/ads/RewardedAdWait.h"
#include "events/weekly/WEManager.h"
#include "game/hubs/GameTypes.h"
#include "ui/framework/FeatureButton.h"
#include "ui/framework/UIType.h"
#include "ui/framework/UIViewBase.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Controls.h"
#include "ui/widgets/UIButtonMissionAnim.h"
#include "ui/widgets/UITimerStyled.h"

#include <array>
#include <functional>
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
    Ref<Image> IconImg;
    /// The small icon beside the progress: the block, or the mole event's token.
    Ref<Image> BlockImg;
    Ref<TextLabel> TimerTxt;
    Ref<TextLabel> ProgressTxt;
    Ref<kit::ProgressView> ProgressSlider;
    Ref<kit::TagView> NotiIcon;
    /// The time to the start while the occurrence is announced, and the progress while it runs.
    Ref<SceneObject> WaitingGo;
    Ref<SceneObject> InProgressGo;
    Ref<UIButtonMissionAnim> WarningAnim;
    /// The dark panel that holds the player to the button while its hint shows, and the arrow at the button.
    Ref<SceneObject> PanelArrow;
    Ref<SceneObject> ObjArrow;
    Ref<UITimerStyled> Timer;
    bool isTutorial = false;

private:
    void OnCreated() override;
    void OnEnabled() override { EnableButton(); }
    void OnUpdate() override;
    void OnDisabled() override;
    void closeTutorial(bool isPressed);
    void showPointerWhenClickable();
    /// The pointer leads to the wheel: its pictures are made while the player comes to the button, and kept from the
    /// cache's sweeps until the tap that opens it.
    void prepareWheel();
    bool isPointerUp = false;
    Tween pointerDelay;
};

/// A copy of the weekly event's button over a tutorial's cover: it shows what the screen's own button shows, and a tap
/// on it does what a tap there does.
class UIWeeklyEventTutorial : public UIViewBase {
public:
    void Build() override;

    Ref<UIWeeklyEventIcon> WeeklyEventBtn;

private:
    void OnEnabled() override;
    void OnUpdate() override;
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
    Ref<TextLabel> TxtEndIn;
    std::vector<Ref<kit::ProgressView>> MainProgressBar;
    Ref<kit::ProgressView> CurrentProgressBar;
    std::vector<Ref<Image>> MainMilestoneImg;
    Ref<Image> BlockImg;
    std::vector<Ref<TextLabel>> MainMilestoneTxt;
    /// The big current stage, the small previous one and the small current one.
    std::array<Ref<Image>, 3> CurrentMilestoneImg;
    std::vector<Ref<SceneObject>> MainUnclaimGo;
    std::vector<Ref<SceneObject>> MainClaimedGo;
    std::vector<Ref<SceneObject>> MainCircleGo;
    Ref<TextLabel> TimerTxt;
    Ref<TextLabel> CurrentProgressTxt;
    Ref<TextLabel> NextMilestoneTxt;
    Ref<SceneObject> EffectGo;
    Ref<UITimerStyled> Timer;
    /// The player's own scenery, behind the screen while the event brings no background.
    Ref<Image> Scenery;
    /// Behind the texts while the event's own background shows.
    std::array<Ref<SceneObject>, 2> Plates;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void Draw();
    CoinCounterHold coins;
    /// The texts over the scenery take its letter colour; over the event's own background, they keep theirs.
    void ColourTexts();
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
    Ref<SceneObject> ClaimBtnGo;
    Ref<kit::PillButton> WatchAdsBtn;
    Ref<SceneObject> WatchAdsGo;
    /// The ad-loading cover, while an ad that was not ready is asked for.
    Ref<RewardedAdWait> LoadingScreen;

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
    /// Closes the offer and the block screen under it.
    void CloseWinMore();

    Ref<Image> IconImg;
    Ref<kit::PillButton> AdsBtn;
    Ref<RewardedAdWait> LoadingScreen;

protected:
    void OnDisabled() override;

private:
    bool isWaitingForAd = false;
    /// Between the offer's showing and its hiding, the game's input is locked and the ads' layering on.
    bool isShown = false;
};

/// What the two intros share: the time to the start while the occurrence is announced, with the close button, or
/// else the OK button alone; and a close that ends the queued flow that opened it.
class UIWeeklyIntro : public UIViewBase {
public:
    /// Parameters: hasCountdown, isAutoStart.
    void OpenView(const UIData& data) override;
    using UIViewBase::Init;
    void Init(bool hasCountdown, bool isAutoStart);
    void OnClose();

    Ref<SceneObject> CountdownGo;
    Ref<UITimerStyled> Timer;

protected:
    /// The intro's own type and its two closing buttons, which the deriving view builds.
    struct Closers {
        UIType type;
        Ref<SceneObject>* closeButton;
        Ref<SceneObject>* okButton;
    };
    explicit UIWeeklyIntro(Closers closers) : closers(closers) {}

    /// The "Starts in" row; its label goes into `countdown`.
    static kit::Piece CountdownRow(Ref<TextLabel>* countdown, Ref<SceneObject>* row);
    void AttachTimer(const Ref<TextLabel>& countdown);
    /// Fills the popup from the held type, each time it opens.
    virtual void Fill(bool hasCountdown) = 0;
    /// What closing tells, before the popup goes.
    virtual void OnClosing(bool wasAutoStart) = 0;

private:
    Closers closers;
    bool _isAutoStart = false;
    bool isClosing = false;
};

/// The block event's intro: three steps, and the time to the start while it is announced.
class UIPopupBlockTutorial : public UIWeeklyIntro {
public:
    UIPopupBlockTutorial() : UIWeeklyIntro({UIType::UIPopupBlockTutorial, &CloseBtnObj, &OkBtnObj}) {}
    void Build() override;

    Ref<TextLabel> Title;
    Ref<TextLabel> Disc1Title;
    Ref<TextLabel> Disc1Content;
    Ref<TextLabel> Disc2Title;
    Ref<TextLabel> Disc2Content;
    Ref<TextLabel> Disc3Title;
    Ref<TextLabel> Disc3Content;
    Ref<TextLabel> CountdownTxt;
    Ref<SceneObject> CloseBtnObj;
    Ref<SceneObject> OkBtnObj;
    Ref<Image> Step1Img;
    Ref<Image> Step2Img;

private:
    void Fill(bool hasCountdown) override;
    void OnClosing(bool wasAutoStart) override;
};

/// A row of bulbs on the wheel's rim, all on or all off.
class Bulb : public Component {
public:
    static Bulb& Build(SceneObject& parent, std::string name, float firstDegrees, float size);
    void ChanceBulbStatus(bool isOn);

    std::vector<Ref<Image>> Bulbs;
};

/// One row of the chance table: a prize, its amount and its chance.
class ChanceLine : public Component {
public:
    void SetData(Sprite img, int value, int rate);

    Ref<Image> RewardImg;
    Ref<TextLabel> ValueTxt;
    Ref<TextLabel> RateTxt;
};

/// The wheel's table of prize chances, the likeliest first, filled from the type at its first showing.
class UIPopupChanceWEVer2 : public Component {
public:
    /// Fills the rows from the held type's wheel and shows the table.
    void Show();
    void OnClose();

    /// The prizes' pictures by prize id.
    std::function<Sprite(int)> RewardSpr;
    std::vector<Ref<ChanceLine>> Reward;
};

/// Shown once every spin of the occurrence is made: the way back to the level.
class UIPopupEndEventWEVer2 : public Component {
public:
    void Open();
    void OnLevelBtn();

    Ref<TextLabel> LevelTxt;
    Ref<Image> ImgWheelInner;
    Ref<Image> ImgWheelCircle;
    /// Stands in for the wheel while the type brings no picture of it.
    Ref<Image> ImgTrophy;
};

/// The offer to start the cycle of spins again, for an ad.
class UIPopupWinMoreWEVer2 : public Component {
public:
    void Open();
    void HandleBtnWatchAdsClick();
    void OnCancel();
    void CloseWinMore();

    Ref<kit::ProgressView> ProgressSlider;
    Ref<TextLabel> TxtToken;
    Ref<TextLabel> TxtNumberSpinMore;
    Ref<Image> imgEventCompleted;
    Ref<RewardedAdWait> LoadingScreen;

private:
    bool isWaitingForAd = false;
};

/// The lucky wheel of the mole event: ten prizes, the tokens toward the next spin, and the prize of the last one.
class UILuckyWheel : public UIViewBase {
public:
    static constexpr int Slots = 10;
    static constexpr float SlotDegrees = 36;
    /// The dots of the spins of one cycle.
    static constexpr int MaxDots = 10;

    void Build() override;
    void OpenView(const UIData& data) override;
    void CloseView(bool isDestroy) override;

    void InitUIWheelPanel();
    void RefreshUIAfterEarnReward();
    void InitUISpinningAnimation(int spinIndex, const RewardChance& spinnedReward);
    void SetRewardTxt(const RewardChance& reward, int uiValueModifier);
    void OpenWinMoreEventPanel();
    void OpenEndEventPanel();
    void CloseWinMorePanel();
    void InitUICollectX2RewardState();
    void InitUIAfterWatchAdsTokenSuccess();
    void OpenChancePanel();
    void OpenPanelInfo();
    void InitUITutorial();
    void InitUIDoneTutorial();
    void HideUIReward();

    void HandleCloseUIWheel();
    void HandleBtnSpinClick();
    void HandleBtnWatchAdsClick();
    void HandleSkipSpin();
    void HandleCollectReward();
    void HandleWatchDoubleReward();
    void HandleNoThank();
    void HandleCollectAfterX2Reward();

    bool IsSpinning() const { return isSpinning; }
    /// Shows one panel of the wheel and hides the others.
    void ShowOnly(const Ref<SceneObject>& panel);

    Ref<RewardedAdWait> LoadingScreen;
    Ref<Image> ImgWheelInner;
    Ref<Image> ImgWheelBorder;
    Ref<Image> ImgWheelDecor;
    Ref<Image> ImgWheelMole;
    Ref<Image> ImgWheelLowerBody;
    Ref<SceneObject> Wheel;
    Ref<SceneObject> Arrow;
    std::array<Ref<Image>, Slots> rewardIcons;
    std::array<Ref<TextLabel>, Slots> rewardTexts;
    std::array<Ref<Image>, MaxDots> ImgDots;
    Ref<Bulb> BigBulbs;
    Ref<Bulb> SmallBulbs;
    Ref<Particles> WheelParticle;
    Ref<Particles> ExplodeParticle;
    Ref<SceneObject> LightTrans;
    Ref<Image> HighlighImg;
    Ref<kit::ProgressView> ProgressSlider;
    Ref<TextLabel> TxtToken;
    Ref<TextLabel> TimerTxt;
    Ref<kit::PillButton> BtnSpin;
    Ref<TextLabel> TxtButtonSpin;
    Ref<kit::PillButton> BtnSkipSpin;
    Ref<kit::PillButton> BtnWatchAds;
    Ref<TextLabel> TxtTokenWatchAds;
    Ref<kit::RoundButton> BtnChance;
    Ref<kit::RoundButton> BtnInfo;
    /// Dimmed while the wheel spins, when closing is ignored.
    Ref<kit::RoundButton> BtnClose;
    Ref<SceneObject> PanelUIWheel;
    Ref<SceneObject> PanelReward;
    Ref<UIPopupChanceWEVer2> objChance;
    Ref<UIPopupEndEventWEVer2> uiPopupEndEventWEVer2Ins;
    Ref<UIPopupWinMoreWEVer2> UIPopupWinMoreWEVer2Ins;
    Ref<Image> ImgReward;
    Ref<TextLabel> TxtValue;
    Ref<TextLabel> DoubleRewardTimesText;
    Ref<SceneObject> GroupCollect;
    Ref<SceneObject> GroupWatchDoubleReward;
    Ref<SceneObject> GroupCollectAfterX2Reward;
    Ref<kit::PillButton> BtnCollectReward;
    Ref<kit::PillButton> BtnWatchDoubleReward;
    Ref<kit::PillButton> BtnNoThank;
    Ref<kit::PillButton> BtnCollectAfterX2Reward;
    /// The spin tutorial: the spin button's own canvas, lifted over the cover, and the pointing hand.
    Ref<Canvas> CanvasTutorial;
    Ref<SceneObject> ArrowTutorial;
    Ref<SceneObject> BgTutorial;
    Ref<UITimerStyled> Timer;

private:
    // The rim's sparkles at rest and at full speed.
    static constexpr float stopEmission = 2;
    static constexpr float spinEmission = 40;
    static constexpr float stopLifeTime = 3;
    static constexpr float spinLifeTime = 0.35f;
    static constexpr float stopSpeed = 0.06f;
    static constexpr float spinSpeed = 0.2f;
    static constexpr float RestBulbStep = 2;
    static constexpr float SpinBulbStep = 0.2f;

    void AddListener() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    void BuildWheel(SceneObject& object);
    static void BuildChanceRows(SceneObject& object, std::vector<Ref<ChanceLine>>& rows);
    void ShowPanel(WheelPanel panel);
    void RedrawTokens();
    /// The bulbs take turns every `delta` seconds until the routine is stopped.
    Routine TriggerWheelBorderEffect(float delta);
    /// Runs the bulbs at that pace, in place of the pace they had.
    void SetBulbStep(float delta);
    void OnWheelStopped();
    void KillSequences(Complete complete);
    void initUIAfterDoneSpin();
    void InitUICollectState();
    void FlyPrize();
    void WatchAd(WatchAdsType type, const char* placement, std::string screenName);

    bool isSpinning = false;
    bool isWaitingForAd = false;
    /// Whether the weekly kind's entry in the popup queue is the wheel's own claim, and not a flow of the event's.
    bool claimsFlow = false;
    RewardChance _spinnedReward;
    /// The wheel, the pointer, the light rays and the highlight.
    Sequence mySeq;
    Sequence mySeq2;
    Tween mySeq3;
    Tween mySeq4;
    /// The wait from the wheel's stop to the prize.
    Tween ieReward;
    RoutineHandle ieBorder;
    float lastRotation = 0;
    float _1SecUpdate = 1;
};

/// The mole event's intro: three pictures, and the time to the start while it is announced.
class UIPopupTutorialWEVer2 : public UIWeeklyIntro {
public:
    UIPopupTutorialWEVer2() : UIWeeklyIntro({UIType::UIPopupTutWEVer2, &btnClose, &btnOk}) {}
    void Build() override;

    Ref<TextLabel> countdownTxt;
    Ref<SceneObject> btnClose;
    Ref<SceneObject> btnOk;
    Ref<Image> imgTutWam1;
    Ref<Image> imgTutWam2;
    Ref<Image> imgTutWam3;

private:
    void Fill(bool hasCountdown) override;
    void OnClosing(bool wasAutoStart) override;

    std::array<Sprite, 3> fallbacks;
    std::array<Color, 3> fallbackTints;
};

/// Starts on the rasters of the event's own pictures that the wheel opens with, off the main thread, so that the
/// frame that opens it need not decode them: for when the player is shown the way to it. The wheel is drawn on a canvas
/// of that scale. Asked again, it keeps those already made.
void PrepareLuckyWheel(float worldUnitsPerCanvasUnit);

namespace UIWrapper {
/// Opens or closes the event background behind the block screen and the wheel.
void EnableWeeklyEventBG(bool isShown);
/// The event background is open and shows the type's own picture.
bool IsUsedBGEvent();
/// The view of the scene, shown or hidden.
Ref<UIBackgroudWeeklyEvent> GetUIBackgroudWeeklyEvent();
/// The mole event's intro: with the countdown to its start; as the automatic flow, which its closing ends.
void OpenUIPopupTutWEVer2(bool hasCountdown, bool isAutoStart);
/// The block event's intro, likewise. No ads break comes over it.
void OpenPopupBlockTutorial(bool hasCountdown, bool isNeedCloseFunction);
} // namespace UIWrapper

/// Registers the weekly event's button and views.
void RegisterWeeklyEventScreens();

} // namespace quorvel
