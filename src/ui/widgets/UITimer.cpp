/*
 * Counts real seconds down to a callback, rewriting the label at intervals rather than at each
 * frame. Once the time is used up, the next update writes zero, stops the timer and runs the
 * callback.
 */
#include "ui/widgets/UITimer.h"

#include "engine/core/Time.h"

#include <fmt/format.h>

namespace quorvel {

void UITimer::SetTimerCountdown(float time, Action callback)
{
    timeRemaining = time;
    callBackTimeEnd = std::move(callback);
    timerIsRunning = true;
}

void UITimer::StopCountTime()
{
    timerIsRunning = false;
    callBackTimeEnd = nullptr;
}

void UITimer::OnUpdate()
{
    if (!timerIsRunning)
        return;
    delayDisplay += Time::RealDelta();

    if (timeRemaining <= 0) {
        timeRemaining = 0;
        timerIsRunning = false;
        txtTimer->SetText(Format(0, isCompactFormat));
        // The member is emptied before the call, so a callback that starts a new countdown keeps
        // the one it sets.
        return Run(std::exchange(callBackTimeEnd, nullptr));
    }
    timeRemaining -= Time::RealDelta();
    if (delayDisplay > 0.5f) {
        delayDisplay = 0;
        txtTimer->SetText(Format(timeRemaining, isCompactFormat));
    }
}

std::string UITimer::Format(double seconds, bool isCompact)
{
    const TimeSpan left = TimeSpan::FromSeconds(std::max(seconds, 0.0));
    if (left.Days() > 0)
        return fmt::format(fmt::runtime(isCompact ? "{0}d {1}h" : "{0}d {1}h {2}m"), left.Days(), left.Hours(),
                           left.Minutes());
    // The numbered fields choose their units: 15000 seconds read "4h 10m", and 605 read "10m 5s".
    const char* compact = left.Hours() > 0 ? "{0}h {1}m" : "{1}m {2}s";
    return fmt::format(fmt::runtime(isCompact ? compact : "{0}h {1}m {2}s"), left.Hours(), left.Minutes(),
                       left.Seconds());
}

} // namespace quorvel
