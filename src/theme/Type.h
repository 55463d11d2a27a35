#pragma once

#include "engine/text/TextLabel.h"
#include "theme/Palette.h"

namespace quorvel::theme {

// Sizes on the 1242-wide canvas. Nothing is set smaller than Caption.
namespace TextSize {
inline constexpr float Display = 120;
inline constexpr float Title = 78;
inline constexpr float Heading = 62;
inline constexpr float Body = 52;
inline constexpr float Small = 42;
inline constexpr float Caption = 34;
} // namespace TextSize

/// Shrinks to fit, but never under the smallest size that we set.
constexpr TextStyle OnPaper(float size, Color color = Ink)
{
    return {.size = size, .color = color, .minScale = std::clamp(TextSize::Caption / size, 0.5f, 1.f)};
}

/// With a shadow, for text over a landscape, a veil or a coloured button.
constexpr TextStyle OnScenery(float size, Color color = White)
{
    TextStyle style = OnPaper(size, color);
    style.shadowOffset = {0, -size * 0.06f};
    style.shadowColor = Night.WithAlpha(0.35f);
    return style;
}

constexpr TextStyle Aligned(TextStyle style, Align horizontal)
{
    style.horizontal = horizontal;
    return style;
}

constexpr TextStyle OneLine(TextStyle style)
{
    style.wrap = false;
    return style;
}

} // namespace quorvel::theme
