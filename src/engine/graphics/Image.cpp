/*
 * Draws a sprite by working out a rectangle, a border scale and a crop for the painter. A partial
 * fill becomes a crop, so the picture is cut and not squeezed. Look gathers the settings that Draw
 * depends on, so a new setting that changes the drawing has to be added there too.
 */
#include "engine/graphics/Image.h"

#include "engine/graphics/Painter.h"
#include "engine/scene/SceneObject.h"

namespace quorvel {
namespace {

// Bottom keeps the min corner because y grows upwards. From the right, an amount of 0.25 keeps
// what lies beyond 0.75 of the width.
Rect FilledPart(Rect rect, FillFrom origin, float amount)
{
    switch (origin) {
    case FillFrom::Left: return {rect.min, rect.At({amount, 1})};
    case FillFrom::Right: return {rect.At({1 - amount, 0}), rect.max};
    case FillFrom::Bottom: return {rect.min, rect.At({1, amount})};
    case FillFrom::Top: return {rect.At({0, 1 - amount}), rect.max};
    }
    return rect;
}

} // namespace

Image::Image(Sprite picture, Color tint, ImageType type) : Picture(std::move(picture)), Type(type)
{
    // Tint belongs to the base class, so it cannot stand in the initialiser list.
    Tint = tint;
}

void Image::SetNativeSize()
{
    SceneObject& object = Object();
    object.SetAnchors(object.AnchorMin(), object.AnchorMin()).SetSizeDelta(Picture.Size());
}

void Image::Draw(Painter& painter, Rect rect) const
{
    if (!Picture || FillAmount <= 0)
        return;

    SpriteStyle style{.borderScale = BorderScale, .tiled = Type == ImageType::Tiled, .greyscale = Greyscale};
    Rect drawn = rect;
    if (Type == ImageType::Contain || Type == ImageType::Cover) {
        const Vec2 size = Picture.Size();
        // A 100 by 50 sprite in a 200 by 200 rectangle gives 2 and 4: Contain draws it 200 by 100,
        // Cover 400 by 200.
        const auto [toFit, toCover] = std::minmax({rect.Width() / size.x, rect.Height() / size.y});
        style.borderScale = Type == ImageType::Contain ? toFit : toCover;
        drawn = Rect::Around(rect.Center(), size * style.borderScale);
    }
    // Cover needs the crop even when full, as it overhangs the rectangle. The intersection makes
    // the fill a fraction of the part that shows.
    if (Type == ImageType::Cover || FillAmount < 1)
        style.crop = FilledPart(drawn.Intersection(rect), FillOrigin, Clamp01(FillAmount));
    // Goes first to lie under the sprite, and fades along with the tint.
    if (ShadowOffset != Vec2{}) {
        painter.Transformed({.origin = ShadowOffset})
            .DrawSprite(Picture, drawn, ShadowColor.WithAlpha(ShadowColor.a * Tint.a), style);
    }
    painter.DrawSprite(Picture, drawn, Tint, style);
}

bool Image::IsOpaque() const
{
    // Contain can leave bare strips beside the picture, so it does not count as opaque.
    return Picture && Picture.Source()->IsOpaque() && Type != ImageType::Contain && FillAmount >= 1 && Tint.a >= 1;
}

std::optional<std::uint64_t> Image::Look() const
{
    // A sprite's source never changes, and the cache keeps it alive while it is drawn.
    return LookPrint()
        .Add(Tint, Picture.Source().get(), Picture.Border(), Type, BorderScale, FillAmount, FillOrigin, Greyscale,
             ShadowOffset, ShadowColor)
        .Value;
}

} // namespace quorvel
