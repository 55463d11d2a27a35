#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/graphics/Sprite.h"

namespace quorvel {

enum class ImageType {
    /// Stretched over the rectangle; sliced when the sprite has a border.
    Simple,
    /// As large as fits, keeping its shape.
    Contain,
    /// As small as covers the rectangle, keeping its shape; the rest is cut off.
    Cover,
    Tiled,
};

/// The side that a partly filled image grows from.
enum class FillFrom { Left, Right, Bottom, Top };

/// Draws a sprite in its object's rectangle. With an empty sprite it draws nothing, but can still block the pointer.
class Image : public Graphic {
public:
    explicit Image(Sprite picture = {}, Color tint = {}, ImageType type = ImageType::Simple);

    Sprite Picture;
    ImageType Type;
    /// Local units for each unit of the sprite's border or tile. A border too large for the rectangle shrinks evenly,
    /// so a sliced circle is a pill at any size.
    float BorderScale = 1;
    /// The fraction that is drawn, from 0 to 1.
    float FillAmount = 1;
    FillFrom FillOrigin = FillFrom::Left;
    bool Greyscale = false;
    /// No shadow while it is zero.
    Vec2 ShadowOffset;
    Color ShadowColor{0, 0, 0, 0.25f};

    /// Gives the object the sprite's own size.
    void SetNativeSize();

    void Draw(Painter& painter, Rect rect) const override;
    bool IsOpaque() const override;
    std::optional<std::uint64_t> Look() const override;
};

} // namespace quorvel
