#pragma once

#include "engine/graphics/Particles.h"

#include <ranges>

namespace quorvel::CustomUtils {

namespace GraphicListUtils2 {

template <std::convertible_to<Ref<Graphic>> T>
T SetColor(T&& graphic, Color color)
{
    Ref<Graphic>(graphic)->Tint = color;
    return graphic;
}

} // namespace GraphicListUtils2

namespace GraphicListUtils {

template <std::ranges::range Graphics>
Graphics SetColor(Graphics&& graphics, Color color)
{
    for (auto&& graphic : graphics)
        GraphicListUtils2::SetColor(graphic, color);
    return graphics;
}

} // namespace GraphicListUtils

namespace ParticleUtils {

/// The alpha is cut to a whole byte.
Color NewAlpha(Color color, float alpha);
/// Of the live particles only.
void SetAlpha(Particles& system, float alpha);

/// Does nothing to a system that picks among several colours.
Particles& SetStartColor(Particles& system, Color color);
Particles& SetStartLifeTime(Particles& system, float constant);
Particles& SetStartSpeed(Particles& system, float constant);
Particles& SetRateOverTime(Particles& system, float constant);

} // namespace ParticleUtils
} // namespace quorvel::CustomUtils
