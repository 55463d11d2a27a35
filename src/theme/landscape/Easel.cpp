/*
 * Works out, for the layers of a landscape, how far down each must be drawn and how depth, gloom
 * and haze change its colours.
 */
#include "theme/landscape/Easel.h"

namespace quorvel::landscape {

float Easel::CoverBelow(float y)
{
    // Without a draft's list this records y and answers Floor. With {700, 900, 1200} the first
    // call answers 908, just under the next layer's edge, so layers must come in the draft's
    // order.
    if (++coversDrawn > Covers.size())
        Covers.push_back(y);
    constexpr float Overlap = 8;
    return coversDrawn < Covers.size() ? std::min(std::max(y, Covers[coversDrawn]) + Overlap, Floor) : Floor;
}

Color Easel::Lit(Pigment pigment) const
{
    const Color own = Color::FromRgb(pigment);
    const Color far = Color::FromRgb(Colors.Far);
    const float distance = 1 - Depth;
    // Gloom tints first, then haze covers the result: 0.6 of it on the horizon, 0.15 at depth 0.5,
    // none at the viewer's feet.
    return Lerp(Lerp(own, own * far, Colors.Gloom * 1.5f), far, distance * distance * 0.6f);
}

Color Easel::Shaded(Pigment pigment, float amount) const
{
    return Lit(pigment) * Lerp(White, Color::FromRgb(0x38206B), amount);
}

Color Easel::Sunlit(Pigment pigment, float amount) const
{
    return Lerp(Lit(pigment), Light(), amount);
}

Color Easel::Land() const
{
    const Color middle = Color::FromRgb(Colors.Middle);
    // Both halves meet at the middle colour at depth 0.5, so there is no jump.
    return Depth < 0.5f ? Lerp(Color::FromRgb(Colors.Far), middle, Depth * 2) : Lerp(middle, Shadow(), Depth * 2 - 1);
}

} // namespace quorvel::landscape
