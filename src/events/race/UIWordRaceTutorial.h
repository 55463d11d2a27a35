#pragma once

#include "engine/graphics/Image.h"
#include "ui/framework/UIViewBase.h"

namespace quorvel {

class TextLabel;
class UITimerStyled;

/// How the race goes: three pictures and their lines, then the countdown to the next race or the button that joins
/// this one.
class UIWordRaceTutorial : public UIViewBase {
public:
    /// Seconds the joining may take before the popup says that the network is gone.
    static constexpr float TimeOut = 5.0f;

    void Build() override;
    void OpenView(const UIData& data) override;
    void CloseView(bool isDestroy) override;
    void OnClose();
    void OnStartRace();

    /// The start countdown's text: hours, minutes and seconds, two digits each at least.
    static std::string FormatCountdown(std::int64_t seconds);

    Ref<TextLabel> title;
    Ref<TextLabel> countdownTxt;
    Ref<TextLabel> countdownLead;
    Ref<SceneObject> btnClose;
    Ref<SceneObject> btnOk;
    Ref<SceneObject> btnStartRace;
    Ref<TextLabel> txtTut2;
    Ref<Image> imgTut1;
    Ref<Image> imgTut2;
    Ref<Image> imgTut3;
    Ref<SceneObject> startRaceButtonGroup;
    Ref<SceneObject> countDownButtonGroup;
    Ref<UITimerStyled> uiRaceTimer;
    Ref<TextLabel> raceTimerTxt;
    Ref<SceneObject> loading;
    bool isAutoStart = false;

private:
    void OnUpdate() override;
    void ReportSteps();
    void ShowLoading(bool isShown);

    /// Seconds left of the start countdown; below zero while none runs.
    std::int64_t startCountdown = -1;
    float startTick = 0;
    float timeCount = 0;
    bool isCountTime = false;
};

} // namespace quorvel
