/*
 * Turns draw calls in local units into items of the frame's draw list, in pixels. A painter
 * carries a transform, a clip and an alpha; the copies from Transformed and InWorld change just
 * the transform. They all refer to the same Target, which must outlive them.
 */
#include "engine/graphics/Painter.h"

#include "engine/canvas/Graphic.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteQuad.h"

namespace quorvel {

Painter::Painter(const Target& target, const PlacedGraphic& placed)
    : target(target), toPixels(target.worldToPixels * placed.toWorld), alpha(placed.alpha)
{
    if (!placed.clip.IsEmpty())
        clip = target.screen.Intersection(PixelRect::Nearest(target.worldToPixels.Apply(placed.clip)));
}

void Painter::DrawSprite(const Sprite& sprite, Rect rect, Color tint, const SpriteStyle& style)
{
    const std::uint32_t color = Premultiplied(tint);
    if (!sprite || color == 0 || rect.IsEmpty() || (style.crop && style.crop->IsEmpty()))
        return;
    const SpriteQuad quad(sprite, rect, style, toPixels);
    // Comes after the quad is built, because the quad is what knows which raster to keep.
    if (target.covered)
        return quad.Keep(target.cache);
    if (const auto item = quad.ToItem(target, clip, color))
        target.list.Items.push_back(*item);
}

void Painter::DrawLine(std::span<const Vec2> points, float width, Color color)
{
    // The x axis alone sets the scale, so under an uneven transform the thickness follows x.
    const float radius = width / 2 * toPixels.xAxis.Length();
    const std::uint32_t tint = Premultiplied(color);
    // Written as a negation so that a NaN radius is turned away too.
    if (points.empty() || !(radius > 0) || tint == 0 || target.covered)
        return;

    DrawList& list = target.list;
    // The item finds its points by start and count, so the start must be taken before the loop
    // appends to the shared list.
    const DrawItem::Line line{list.Points.size(), points.size(), radius};
    Rect box = Rect::Around(toPixels.Apply(points.front()), {});
    for (const Vec2 point : points) {
        const Vec2 pixel = list.Points.emplace_back(toPixels.Apply(point));
        // The sum is not finite if either coordinate is infinite or NaN.
        if (!std::isfinite(pixel.x + pixel.y))
            return;
        box = {{std::min(box.min.x, pixel.x), std::min(box.min.y, pixel.y)},
               {std::max(box.max.x, pixel.x), std::max(box.max.y, pixel.y)}};
    }
    if (const PixelRect bounds = clip.Intersection(PixelRect::Around(box, radius)); !bounds.IsEmpty())
        list.Items.push_back({line, tint, bounds});
}

Painter Painter::Transformed(const Affine& toLocal) const
{
    Painter inner = *this;
    // A point goes through toLocal first, then through this painter's own transform.
    inner.toPixels = toPixels * toLocal;
    return inner;
}

Painter Painter::InWorld() const
{
    Painter inWorld = *this;
    inWorld.toPixels = target.worldToPixels;
    return inWorld;
}

std::uint32_t Painter::Premultiplied(Color color) const
{
    // A colour's alpha of 0.5 under a group alpha of 0.5 leaves 0.25.
    const float opacity = Clamp01(color.a) * Clamp01(alpha);
    return (Color{Clamp01(color.r), Clamp01(color.g), Clamp01(color.b)} * opacity).ToArgb();
}

} // namespace quorvel
