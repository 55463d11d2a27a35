#pragma once

#include "engine/canvas/Layout.h"
#include "engine/graphics/Image.h"
#include "events/CoinCounterHold.h"
#include "events/race/RaceBoardLayout.h"
#include "events/race/UserWordRace.h"
#include "ui/framework/UIViewBase.h"

#include <array>

namespace quorvel {

class UITimerStyled;
namespace kit {
class PillButton;
class TagView;
} // namespace kit

/// The race: a lane for each racer, their trains moving up to where they stand, the finishers on the podium.
class UIWordRace : public UIViewBase {
public:
    /// Seconds the racers may take to come before the screen says that the network is gone.
    static constexpr float TimeOut = 5.0f;

    void Build() override;
    void OpenView(const UIData& data) override;
    void CloseView(bool isDestroy) override;

    void SetupBoard(bool hasCountdown, bool needRequestData, Action callback);
    void OnActionButtonPressed();
    void OnInfo();
    void OnContinueButtonPressed();
    void CheckToOpenClaimRewardPopup();

    Ref<TextLabel> title;
    Ref<SceneObject> loading;
    Ref<UITimerStyled> uiTimer;
    Ref<TextLabel> countdownTxt;
    Ref<kit::TagView> tagTxt;
    Ref<TextLabel> descriptionTxt;
    Ref<kit::PillButton> continueBtn;
    /// Takes a finished race to its result.
    Ref<kit::PillButton> actionBtn;
    std::array<Ref<UserWordRace>, 5> userCards;
    Ref<Image> racingBoardImage;
    Ref<Image> racingBoardInnerImage;
    Ref<Image> racingBoardBottomImage;
    /// The board, scaled for the screen's shape, and the panel in the card that holds it.
    Ref<SceneObject> racingBoardParent;
    Ref<SceneObject> middlePanelTransform;
    Ref<LinearLayout> usersVerticalLayoutGroup;
    /// The tag and the time left.
    Ref<SceneObject> timerRow;
    /// The figures the board was laid out by.
    RaceBoardLayout layout;
    bool isClosedLeaderboard = false;
    float maxWaitTime = 0;
    bool isClaimingReward = false;
    /// Whether the race's entry in the popup queue is the view's own claim, and not the button's hint.
    bool claimsFlow = false;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStart() override;
    void OnUpdate() override;
    void LayOut();
    void SetupUserCards();
    void ShowLoading(bool isShown);

    CoinCounterHold coins;
    float timeCount = 0;
    bool isCountTime = false;
    /// Counts down to the check for the result, after the lanes' animations.
    float claimCheckIn = -1;
};

} // namespace quorvel
