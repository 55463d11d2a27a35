#pragma once

#include "engine/core/Math.h"
#include "engine/graphics/Bitmap.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quorvel {

/// Where a sprite's pixels come from. It never changes, and is asked for each pixel size that it rests at.
class SpriteSource {
public:
    virtual ~SpriteSource() = default;

    /// In canvas units.
    virtual Vec2 Size() const = 0;
    /// Stretched to exactly that many pixels.
    virtual Bitmap Rasterise(int width, int height) const = 0;
    virtual bool IsOpaque() const { return false; }
    /// Whether Rasterise may be called off the main thread.
    virtual bool IsThreadSafe() const { return false; }
};

/// A picture, as a cheap value. Nothing is rasterised until it is drawn. The default one is empty.
class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::shared_ptr<const SpriteSource> source);

    /// An SVG or PNG resource, named without its extension. Throws when it is missing. The same name gives the same
    /// sprite; so does the same key or text below.
    static Sprite Load(std::string_view name);

    struct Drawing {
        /// Names this picture among all others.
        std::string key;
        Vec2 size;
        /// Writes the SVG text when it is needed, perhaps on another thread.
        std::function<std::string()> svg;
        bool opaque = false;
    };
    static Sprite FromSvg(Drawing drawing);

    /// Pixels made at run time, such as a downloaded picture; one pixel is one unit. Each call makes a new sprite.
    static Sprite FromBitmap(Bitmap pixels);

    /// One colour emoji, square. It is a 136-pixel bitmap: keep it under 250 units.
    static Sprite Emoji(std::string_view emoji);

    /// Plain white, to be tinted.
    static Sprite Solid();
    bool IsSolid() const;

    /// The same picture with edges that do not stretch, for sliced images. In the sprite's own units.
    Sprite WithBorder(Insets border) const;

    /// Starts rasterising a large picture off the main thread, for the size in world units that it will be drawn at.
    /// Without a window it does nothing.
    void Prepare(Vec2 worldSize) const;

    explicit operator bool() const { return source != nullptr; }
    Vec2 Size() const { return source ? source->Size() : Vec2{}; }
    Insets Border() const { return border; }
    const std::shared_ptr<const SpriteSource>& Source() const { return source; }

    bool operator==(const Sprite&) const = default;

private:
    std::shared_ptr<const SpriteSource> source;
    Insets border;
};

} // namespace quorvel
