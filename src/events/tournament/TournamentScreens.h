#pragma once

#include "engine/graphics/Image.h"
#include "engine/motion/Routine.h"
#include "events/tournament/UserTournament.h"
#include "ui/framework/UIViewBase.h"
#include "ui/kit/Buttons.h"
#include "ui/widgets/UITimerStyled.h"

namespace quorvel {

/// The leaderboard: the player's card over the 80 rows, and the time left.
class UITournament : public UIViewBase {
public:
    /// Seconds after which a fetch that has not answered gives up the loading overlay.
    static constexpr float timeOut = 20;

    void Build() override;
    /// Parameters: hasCountdown, needRequestData, and an Action to run once the rows show.
    void OpenView(const UIData& data) override;
    void CloseView(bool isDestroy) override;
    void OnInfoButtonClick();
    void ShowLoading();
    void EndLoadingTimeOut(bool isTimeOut);

    Ref<SceneObject> Loading;
    Ref<UserTournament> PlayerCard;
    Ref<TournamentScroller> Scroller;
    Ref<UITimerStyled> UITimer;
    Ref<SceneObject> TxtCountdown;
    Ref<Image> BannerImage;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    void SetupBoard(bool hasCountdown, bool needRequestData, Action callback);
    void FillPlayerCard();
    Routine CloseAtEnd();

    float timeCount = 0;
    bool isCountTime = false;
    /// Whether the tournament's entry in the popup queue is the screen's own claim, and not a flow of the event's.
    bool claimsFlow = false;
};

/// The prize of the final rank.
class UITournamentComplete : public UIViewBase {
public:
    void Build() override;
    void OpenView(const UIData& data) override;
    void CloseView(bool isDestroy) override;
    void OnClaimButtonPressed();

    Ref<TextLabel> prizeText;
    Ref<TextLabel> rankText;
    Ref<TextLabel> congratsText;
    Ref<SceneObject> GiftPanel;
    Ref<SceneObject> NoGiftPanel;
    Ref<SceneObject> ObjEffect;
    Ref<Image> GiftIcon;
    Ref<Image> BannerImage;
    Ref<kit::PillButton> BtnClaim;
    int rewardAmount = 0;

private:
    bool isClaimed = false;
};

/// How the tournament works, with the countdown to its start when it is coming.
class UITournamentTutorial : public UIViewBase {
public:
    void Build() override;
    /// Parameters: hasCountdown, autoStart.
    void OpenView(const UIData& data) override;
    void OnClose();
    /// Shows the pointer at that world point, a little to its right, pointing back at it.
    void SetupArrowPosition(Vec2 position);

    Ref<kit::RoundButton> btnClose;
    Ref<kit::PillButton> btnOk;
    /// Hidden at every opening.
    Ref<SceneObject> TransformArrow;
    Ref<Image> tutorial1Image;
    Ref<Image> tutorial2Image;
    Ref<Image> tutorial3Image;
    Ref<UITimerStyled> uiTimer;
    Ref<SceneObject> timerRow;

private:
    bool isAutoStart = false;
    bool isTutorialTriggeredFirstTime = false;
};

namespace UIWrapper {
/// Made and shown first if it never was.
Ref<UITournament> GetUITournament();
/// The screen's loading cover, on a screen made first if it never was.
void ShowLoadingTournament(bool isShow);
} // namespace UIWrapper

} // namespace quorvel
