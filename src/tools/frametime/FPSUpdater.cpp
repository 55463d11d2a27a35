/*
 * Blends each frame's real duration into a running average and writes it to the label as
 * milliseconds and frames per second, coloured by the target rate.
 */
#include "tools/frametime/FPSUpdater.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextLabel.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

constexpr Color Slow{1, 0, 0, 1};
constexpr Color OnTime{0, 1, 0, 1};

} // namespace

void FPSUpdater::OnStart()
{
    fpsText = Object().Get<TextLabel>();
    Time::SetTargetFrameRate(TargetFrameRate);
}

void FPSUpdater::OnUpdate()
{
    Advance(Time::RealDelta());
}

void FPSUpdater::Advance(float seconds)
{
    // Moves a tenth of the way to the new value: from 0.020, a 0.010 s frame gives 0.019, shown as
    // "19.0 ms (53 fps)".
    deltaTime += (seconds - deltaTime) * 0.1f;
    msec = deltaTime * 1000;
    fps = deltaTime > 0 ? 1 / deltaTime : 0;
    text = fmt::format("{:.1f} ms ({:.0f} fps)", msec, fps);
    if (!fpsText)
        return;
    fpsText->SetText(text);
    TextStyle style = fpsText->Style();
    style.color = fps < float(Time::TargetFrameRate()) ? Slow : OnTime;
    fpsText->SetStyle(style);
}

} // namespace quorvel
