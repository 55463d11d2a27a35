/*
 * Runs a real-time countdown whose text comes from replaceable format lists. OnUpdate takes time
 * off and redraws at intervals; once nothing is left, it draws zero, stops and runs the callback.
 */
#include "ui/widgets/UITimerStyled.h"

#include "engine/core/Time.h"

#include <fmt/format.h>

#include <cmath>
#include <span>

namespace quorvel {

void UITimerStyled::SetTimerCountdown(double time, Action callback)
{
    timerIsRunning = true;
    timeRemaining = time;
    callBackTimeEnd = std::move(callback);
}

void UITimerStyled::StopCountTime()
{
    timerIsRunning = false;
    callBackTimeEnd = nullptr;
}

void UITimerStyled::OnUpdate()
{
    if (!timerIsRunning)
        return;
    const float delta = Time::RealDelta();
    delayDisplay += delta;
    if (timeRemaining > 0) {
        timeRemaining -= delta;
        if (delayDisplay > 0.5f) {
            delayDisplay = 0;
            Draw(timeRemaining);
        }
        return;
    }
    Draw(0);
    timeRemaining = 0;
    timerIsRunning = false;
    // Runs last, with the state already settled, so the callback may start this timer again.
    Run(std::exchange(callBackTimeEnd, nullptr));
}

std::string UITimerStyled::Format(double seconds) const
{
    const double t = std::max(seconds, 0.0);
    // Each unit is cut from what the larger one leaves: 90061 seconds give 1 day, 1 hour, 1 minute
    // and 1 second.
    const auto days = static_cast<long long>(t / 86400);
    const auto hours = static_cast<long long>(std::fmod(t, 86400) / 3600);
    const auto minutes = static_cast<long long>(std::fmod(t, 3600) / 60);
    const auto secs = static_cast<long long>(std::fmod(t, 60));
    const auto& formats =
        isCompactFormat ? std::span<const std::string>(compactFormat) : std::span<const std::string>(mediumFormat);
    if (days >= 1)
        return fmt::format(fmt::runtime(formats[0]), days, hours, minutes);
    if (hours >= 1)
        return fmt::format(fmt::runtime(formats[1]), hours, minutes, secs);
    // The medium list has two entries, so its last one serves hours and minutes alike: 605 seconds
    // read "0h 10m 5s", against "10m 5s" when compact.
    return fmt::format(fmt::runtime(formats.back()), hours, minutes, secs);
}

void UITimerStyled::Draw(double seconds)
{
    if (txtTimer)
        txtTimer->SetText(Format(seconds));
    // Follows the new text, so that the fitting works from it.
    if (refreshRectWithFitter)
        refreshRectWithFitter->Refresh(true);
}

} // namespace quorvel
