/*
 * Turns one placed sprite into at most one draw item: a plain fill, a copy of a raster pixel for
 * pixel, or a warp that samples a raster through a transform. The constructor works out the
 * placement, and ToItem first drops what cannot show and fills what is solid, so that the cache is
 * asked only when a raster is needed. Keep asks for the same shape as ToItem does at rest, so the
 * two have to change together. The sprite, style and transform are held by reference and must
 * outlive the quad.
 */
#include "engine/render/SpriteQuad.h"

#include "engine/render/RasterCache.h"

namespace quorvel {
namespace {

/// In pixels.
constexpr float ThinnestVisible = 0.05f;
constexpr float LongestDrawn = 1e6f;
// In pixels over the whole length of a side, not an angle.
constexpr float UnnoticedSlant = 0.01f;

int WholePixels(float length)
{
    // A side of 0.3 pixels still gets one, so no raster has an empty side.
    return std::max(PixelRect::Snap(length), 1);
}

float LengthOf(Vec2 vector)
{
    return std::sqrt(vector.x * vector.x + vector.y * vector.y);
}

/// Anything larger is drawn enlarged.
RasterShape WithinLimits(const RasterShape& shape)
{
    constexpr float MostPixels = 12e6f;
    constexpr float LongestSide = 16'000;
    const auto longest = float(std::max({shape.across.length, shape.down.length, shape.across.base, shape.down.base}));
    // Area shrinks with the square of the factor, hence the root. A shape of 8000 by 6000 with no
    // larger base has 48 million pixels: the root of 12 / 48 is 0.5, which makes it about 4000 by
    // 3000.
    const float factor =
        std::min(std::sqrt(MostPixels / std::max(shape.Area(), shape.Base().Area())), LongestSide / longest);
    return factor < 1 ? shape.Scaled(factor) : shape;
}

/// `whole`, `before` and `after` are the sprite's length and borders, in pixels.
RasterAxis SlicedAxis(int length, float whole, float before, float after)
{
    if (before + after <= 0)
        return {length};
    RasterAxis axis{.length = length, .before = PixelRect::Snap(before), .after = PixelRect::Snap(after)};
    // Borders that do not fit share the length in proportion: 12 and 4 on a length of 8 become 6
    // and 2, with no middle left between them.
    if (axis.before + axis.after > length) {
        axis.before = int(float(length) * (before / (before + after)));
        axis.after = int(float(length) * (after / (before + after)));
    }
    // The length at which the sprite is rasterised before its middle is stretched: borders of 8
    // and 8 on a whole of 40 give 16 + 24 = 40.
    axis.base = std::max(axis.before + axis.after + std::max(PixelRect::Snap(whole - before - after), 0), 1);
    return axis;
}

bool HidesWhatIsUnder(const CachedRaster& picture, std::uint32_t tint)
{
    // The top byte of the tint is its alpha. Below 255, even an opaque raster lets through what
    // lies under it.
    return picture.raster.IsOpaque() && tint >> 24 == 255;
}

std::optional<DrawItem> IfVisible(const DrawItem& item)
{
    return item.bounds.IsEmpty() ? std::nullopt : std::optional(item);
}

} // namespace

RasterShape PlainShape(Vec2 pixels)
{
    // Rounds and limits the sides as ShapeFor does, so that a raster prepared ahead can match the
    // one asked for at drawing.
    return WithinLimits({{WholePixels(pixels.x)}, {WholePixels(pixels.y)}});
}

// The y axis is negated and starts at max.y because the rectangle's y points up while the sprite's
// fractions count down from its top. size and upright are computed from quad, so quad has to stay
// declared before them.
SpriteQuad::SpriteQuad(const Sprite& sprite, Rect rect, const SpriteStyle& style, const Affine& toPixels)
    : sprite(sprite),
      rect(rect),
      style(style),
      toPixels(toPixels),
      quad(toPixels * Affine{{rect.Width(), 0}, {0, -rect.Height()}, {rect.min.x, rect.max.y}}),
      size{LengthOf(quad.xAxis), LengthOf(quad.yAxis)},
      box(toPixels.Apply(rect)),
      upright(std::abs(quad.xAxis.y) < UnnoticedSlant && std::abs(quad.yAxis.x) < UnnoticedSlant)
{}

std::optional<DrawItem> SpriteQuad::ToItem(const Painter::Target& target, PixelRect clip, std::uint32_t tint) const
{
    // An upright crop is simply a smaller clip. A slanted one is no pixel rectangle, so Warped
    // cuts it in the raster's own coordinates.
    if (upright && style.crop)
        clip = clip.Intersection(PixelRect::Nearest(toPixels.Apply(*style.crop)));
    // Written as what must hold, so that a NaN size fails it too.
    const bool hasSaneSize = size.x > ThinnestVisible && size.y > ThinnestVisible && size.x + size.y < LongestDrawn;
    if (!hasSaneSize || clip.Intersection(PixelRect::Around(box, 1)).IsEmpty())
        return {};

    const PixelRect snapped = Snapped();
    const PixelRect shown = snapped.Intersection(clip);
    if (upright && sprite.IsSolid())
        return IfVisible({DrawItem::Fill{}, tint, shown, tint >> 24 == 255 ? shown : PixelRect{}});

    RasterCache& cache = target.cache;
    RasterShelf& shelf = cache.ShelfOf(sprite);
    // Piecing a raster together is cheap, so a sliced sprite rests as long as its corners keep their size.
    const bool still = target.footage == Footage::Still;
    // A panel stretched from 200 to 300 pixels keeps this size as long as its borders keep their
    // scale.
    const Vec2 watched = IsPieced() ? sprite.Size() * PixelsPerSpriteUnit() : size;
    // Has to come before JustShown is asked, since this call moves the noted sizes on to the new
    // frame. A changing size is warped to the unrounded quad, so that it grows smoothly instead of
    // in whole pixels.
    if (!still && !shelf.NoteSizeAndTellIfResting(watched, cache.Frame()))
        return IfVisible(Warped(cache.Near(shelf, ShapeFor(size)), quad, clip, tint));

    const RasterShape shape = ShapeFor(upright ? snapped.Size() : size);
    // What comes in at a new size, as a popup grows in, is drawn from a raster at hand, such as one prepared for where
    // it will rest, rather than held for one of its first size: the frame after tells whether it rests there.
    if (!still && !IsPieced() && shelf.JustShown()) {
        if (const CachedRaster* entering = cache.Entering(shelf, shape))
            return IfVisible(Warped(*entering, quad, clip, tint));
    }
    const CachedRaster& picture = still ? cache.Sharp(shelf, shape) : cache.SharpSoon(shelf, shape);
    if (!upright)
        return IfVisible(Warped(picture, quad, clip, tint));

    // 1 on each axis that runs backwards, 0 on the others.
    const Vec2 mirrored{float(quad.xAxis.x < 0), float(quad.yAxis.y < 0)};
    // A copy cannot scale, and the raster may be smaller than the place it fills, as when
    // WithinLimits has shrunk its shape.
    if (mirrored == Vec2{} && picture.raster.Width() == snapped.Width() &&
        picture.raster.Height() == snapped.Height()) {
        const DrawItem::Copy copy{&picture, snapped.left, snapped.top};
        return IfVisible({copy, tint, shown, HidesWhatIsUnder(picture, tint) ? shown : PixelRect{}});
    }
    // Mirrored across, a place from 10 to 60 gets a side of -50 that starts at 60, so the sprite's
    // left edge lands on the right.
    const Vec2 sides = snapped.Size() * (Vec2{1, 1} - mirrored * 2);
    return IfVisible(
        Warped(picture, {{sides.x, 0}, {0, sides.y}, snapped.Corner() + snapped.Size() * mirrored}, shown, tint));
}

void SpriteQuad::Keep(RasterCache& cache) const
{
    const bool hasSaneSize = size.x > ThinnestVisible && size.y > ThinnestVisible && size.x + size.y < LongestDrawn;
    // An upright solid sprite is drawn as a fill and has no raster to keep.
    if (hasSaneSize && !(upright && sprite.IsSolid()))
        cache.Keep(sprite, ShapeFor(upright ? Snapped().Size() : size));
}

Vec2 SpriteQuad::PixelsPerSpriteUnit() const
{
    float scale = style.borderScale;
    if (!style.tiled) {
        const Insets border = sprite.Border();
        const Vec2 borders{border.left + border.right, border.bottom + border.top};
        // Borders 20 units wide in a rectangle of 10 bring the scale down to 0.5. Both axes share
        // the smaller scale, so corners keep their proportions.
        scale = borders.x > 0 ? std::min(scale, rect.Width() / borders.x) : scale;
        scale = borders.y > 0 ? std::min(scale, rect.Height() / borders.y) : scale;
    }
    return Vec2{LengthOf(toPixels.xAxis), LengthOf(toPixels.yAxis)} * scale;
}

PixelRect SpriteQuad::Snapped() const
{
    // Panels go by their edges, so that those which share one stay flush. A picture goes by its centre, so that it
    // keeps one raster while it moves.
    const Vec2 whole{float(WholePixels(size.x)), float(WholePixels(size.y))};
    if (IsPieced() || sprite.IsSolid()) {
        const PixelRect edges = PixelRect::Nearest(box);
        // A box so thin that its edges round together falls through to the centre rule, which
        // leaves it at least one pixel.
        if (!edges.IsEmpty())
            return edges;
    }
    const Vec2 corner = box.Center() - whole / 2;
    const int left = PixelRect::Snap(corner.x);
    const int top = PixelRect::Snap(corner.y);
    return {left, top, left + int(whole.x), top + int(whole.y)};
}

RasterShape SpriteQuad::ShapeFor(Vec2 pixels) const
{
    RasterShape shape{{WholePixels(pixels.x)}, {WholePixels(pixels.y)}, style.tiled, style.greyscale};
    if (IsPieced()) {
        const Vec2 unit = PixelsPerSpriteUnit();
        const Vec2 whole = sprite.Size() * unit;
        const Insets border = sprite.Border();
        // When tiled, the base is the size of one tile, and borders play no part.
        if (style.tiled) {
            shape.across.base = WholePixels(whole.x);
            shape.down.base = WholePixels(whole.y);
        } else {
            shape.across = SlicedAxis(shape.across.length, whole.x, border.left * unit.x, border.right * unit.x);
            shape.down = SlicedAxis(shape.down.length, whole.y, border.top * unit.y, border.bottom * unit.y);
        }
    }
    // Comes last, so that borders and bases shrink together with the lengths.
    return WithinLimits(shape);
}

DrawItem SpriteQuad::Warped(const CachedRaster& picture, const Affine& place, PixelRect clip, std::uint32_t tint) const
{
    const Vec2 pixels{float(picture.raster.Width()), float(picture.raster.Height())};
    // Read from right to left: a frame pixel goes back to a fraction of the sprite, then to a
    // pixel of the raster.
    const Affine toRaster = Affine{{pixels.x, 0}, {0, pixels.y}, {}} * place.Inverse();

    // Its edges fade out over one of the raster's pixels.
    Rect part = Rect{{}, pixels}.Inset(Insets::All(-0.5f));
    if (!upright && style.crop)
        part = part.Intersection((toRaster * toPixels).Apply(*style.crop));
    // The size of one raster pixel on the frame: 50 pixels drawn across 200 give 4.
    const float feather = std::max(size.x / pixels.x, size.y / pixels.y);
    const Rect placed = place.Apply(Rect{{}, {1, 1}});

    DrawItem item{DrawItem::Warp{&picture, toRaster, part}, tint,
                  clip.Intersection(PixelRect::Around(placed, feather))};
    // Only an upright quad fills its bounding rectangle. The faded edge and one more pixel are
    // left out of the opaque part.
    if (upright && HidesWhatIsUnder(picture, tint))
        item.opaque = item.bounds.Intersection(PixelRect::Around(placed, -feather - 1));
    return item;
}

} // namespace quorvel
