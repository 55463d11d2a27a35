#pragma once

#include "engine/core/Random.h"
#include "theme/landscape/Moods.h"
#include "theme/landscape/Svg.h"

#include <optional>
#include <vector>

namespace quorvel::landscape {

/// Every picture is drawn in this frame. The narrowest screen keeps x from 80 to 820, a square y from 350 to 1250.
inline constexpr float Width = 900;
inline constexpr float Height = 1600;

inline constexpr Color White{};
inline constexpr Color Lamplight = Color::FromRgb(0xFFD36B);
inline constexpr Pigment Snow = 0xF7FAFF;
inline constexpr Pigment SnowShadow = 0xC6D6F2;
inline constexpr Pigment Timber = 0x5E3D33;
inline constexpr Pigment Plaster = 0xFFF6E6;
inline constexpr Pigment Crimson = 0xDE4545;
inline constexpr Pigment Charcoal = 0x262D42;

/// A picture being drawn from the back to the front, and what its later layers must know of the earlier ones.
class Easel : public Svg {
public:
    Easel(const Mood& colors, float horizon, std::uint64_t seed) : Colors(colors), Horizon(horizon), chance(seed) {}

    Mood Colors;
    float Horizon;
    /// Of the land drawn last, from 0 on the horizon to 1 at the viewer's feet.
    float Depth = 0;
    /// The y of that land's upper edge at any x.
    std::function<float(float)> Crest = [](float) { return Height; };
    /// Land reaches down to here.
    float Floor = Height;
    /// Where the sun or the moon stands.
    std::optional<float> LightX;
    /// For each layer that spans the picture, in order, the y below which it hides all that lies behind it. An easel
    /// that starts with those of a draft draws less.
    std::vector<float> Covers;

    /// Announces such a layer, and answers how far down it need be drawn.
    float CoverBelow(float y);

    /// The pigment under this sky, in the haze of the present depth.
    Color Lit(Pigment pigment) const override;
    /// The same, on the side away from the light.
    Color Shaded(Pigment pigment, float amount = 0.25f) const;
    /// The same, on the side toward it.
    Color Sunlit(Pigment pigment, float amount = 0.3f) const;
    /// Bare land at the present depth, and so also a silhouette.
    Color Land() const;
    Color Light(float alpha = 1) const { return Color::FromRgb(Colors.Light).WithAlpha(alpha); }
    Color Haze(float alpha = 1) const { return Color::FromRgb(Colors.Horizon).WithAlpha(alpha); }
    Color Shadow(float alpha = 1) const { return Color::FromRgb(Colors.Near).WithAlpha(alpha); }

    float Between(float min, float max) { return chance.Range(min, max); }
    Vec2 Within(Vec2 min, Vec2 max) { return {Between(min.x, max.x), Between(min.y, max.y)}; }
    Pigment OneOf(const std::vector<Pigment>& choice)
    {
        return choice[std::size_t(chance.Range(0, int(choice.size())))];
    }

private:
    RandomGenerator chance;
    std::size_t coversDrawn = 0;
};

/// Anything that can be drawn: a layer of the picture, or a figure that a layer places.
using Motif = std::function<void(Easel&)>;

} // namespace quorvel::landscape
