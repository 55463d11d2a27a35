#pragma once

#include "engine/text/TextLabel.h"

#include <string>

namespace quorvel {

/// Counts down in a label, in real time and only while it is shown.
class UITimer : public Component {
public:
    /// The label is first written half a second later. The callback runs once, at zero.
    void SetTimerCountdown(float time, Action callback = {});
    /// The label keeps its text, and the callback is dropped.
    void StopCountTime();

    /// "2d 4h", "4h 10m", "10m 5s"; when not compact, three units.
    static std::string Format(double seconds, bool isCompact);

    Ref<TextLabel> txtTimer;
    bool isCompactFormat = true;

private:
    void OnUpdate() override;

    double timeRemaining = 0;
    float delayDisplay = 0;
    bool timerIsRunning = false;
    Action callBackTimeEnd;
};

} // namespace quorvel
