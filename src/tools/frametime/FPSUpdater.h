#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace quorvel {

class TextLabel;

/// Shows the smoothed frame time and frame rate on the label of its object: green while the target frame rate is met,
/// red below it. The engine has one kind of label, so the plain and the rich-text twins are one class.
class FPSUpdater : public Component {
public:
    static constexpr int TargetFrameRate = 60;

    Ref<TextLabel> fpsText;
    /// Smoothed, in seconds.
    float deltaTime = 0;
    float msec = 0;
    float fps = 0;
    std::string text;

    /// Takes one frame of `seconds`, as the update does with the real frame time.
    void Advance(float seconds);

private:
    void OnStart() override;
    void OnUpdate() override;
};

using FPSUpdaterText = FPSUpdater;

} // namespace quorvel
