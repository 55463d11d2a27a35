/*
 * Sets up a canvas scaled to the screen's size and puts sprites on it by their top left corner and
 * size in pixels. The sprites are made from SVG text, so a test can tell which pixels a picture
 * covers.
 */
#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/graphics/Image.h"
#include "engine/sdl/Screenshot.h"
#include "support/EngineTest.h"

namespace quorvel {

/// A canvas whose units are the screen's pixels, counted from the top left like those of a screenshot.
class PixelTest : public EngineTest {
protected:
    static constexpr std::uint32_t Black = 0xFF000000, White = 0xFFFFFFFF;
    static constexpr std::uint32_t Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF;

    PixelTest()
    {
        canvas.Add<Canvas>(0);
        canvas.Add<CanvasScaler>().SetReferenceSize(options.screenSize);
    }

    static Sprite Svg(Vec2 size, const std::string& shapes)
    {
        const std::string text = fmt::format(R"(<svg viewBox="0 0 {} {}">{}</svg>)", size.x, size.y, shapes);
        return Sprite::FromSvg({.key = text, .size = size, .svg = [text] { return text; }});
    }

    static Sprite Disc() { return Svg({40, 40}, R"(<circle cx="20" cy="20" r="20" fill="#fff"/>)"); }

    /// Red on the left, blue on the right.
    static Sprite Flag()
    {
        return Svg({20, 10}, R"(<path d="M0 0h10v10H0z" fill="#f00"/><path d="M10 0h10v10H10z" fill="#00f"/>)");
    }

    Image& Show(const Sprite& sprite, Vec2 corner, Vec2 size, std::uint32_t tint = White)
    {
        // The tint's alpha is dropped here; a see-through image needs Tint.a set afterwards.
        Image& image = canvas.AddChild<Image>("Image", sprite, Color::FromRgb(int(tint & 0xFFFFFF)));
        // The place given is that of the centre, and y grows upwards: a corner at {40, 40} with a
        // size of {16, 16} gives {48, -48}.
        image.Object().SetSizeDelta(size).Place(Anchor::TopLeft, (corner + size / 2) * Vec2{1, -1});
        return image;
    }

    SceneObject& canvas = Scene::Root().AddChild("Canvas");
};

} // namespace quorvel
