#pragma once

#include "engine/text/TextLabel.h"
#include "utils/fitters/ChangableRectContent.h"

#include <array>
#include <string>

namespace quorvel {

/// A countdown in a rich-text label, redrawn twice a second in real time while it is shown. The event screens share
/// it; each may change the formats of its own copy.
class UITimerStyled : public Component {
public:
    /// The label is first written half a second later. The callback runs once, at zero; a time of zero or less ends
    /// at the next frame.
    void SetTimerCountdown(double time, Action callback = {});
    /// The label keeps its last text, and the callback is dropped.
    void StopCountTime();
    bool IsRunning() const { return timerIsRunning; }

    /// The text for that many seconds: days, hours, or minutes, in the first, second or last format of the list.
    std::string Format(double seconds) const;

    Ref<TextLabel> txtTimer;
    bool isCompactFormat = true;
    /// {0} days or hours, {1} hours or minutes, {2} minutes or seconds.
    std::array<std::string, 3> compactFormat = {"{0}d {1}h", "{0}h {1}m", "{1}m {2}s"};
    std::array<std::string, 2> mediumFormat = {"{0}d {1}h {2}m", "{0}h {1}m {2}s"};
    /// Resized with its children after every redraw, when set.
    Ref<CustomUtils::ChangableRectContent> refreshRectWithFitter;

private:
    void OnUpdate() override;
    void Draw(double seconds);

    double timeRemaining = 0;
    float delayDisplay = 0;
    bool timerIsRunning = false;
    Action callBackTimeEnd;
};

} // namespace quorvel
