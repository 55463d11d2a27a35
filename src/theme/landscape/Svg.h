#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace quorvel::landscape {

/// A thing's own colour as 0xRRGGBB, before the scene's light falls on it.
using Pigment = int;

struct Gradient {
    int Id = 0;
};

/// Only a pigment is lit: a colour or a gradient is drawn as it is.
using Paint = std::variant<Pigment, Color, Gradient>;

struct Placement {
    Vec2 at;
    Vec2 scale{1, 1};
    /// Degrees, clockwise.
    float turn = 0;
};

/// Writes the little of SVG that the engine reads. As in SVG, y points down.
class Svg {
public:
    struct Stop {
        float offset;
        Color color;
    };

    virtual ~Svg() = default;

    virtual Color Lit(Pigment pigment) const = 0;

    void Shape(Paint paint, std::string_view path);
    void Polygon(Paint paint, std::span<const Vec2> corners);
    void Box(Paint paint, Vec2 topLeft, Vec2 size, float rounding = 0);
    void Disc(Paint paint, Vec2 center, float radius);
    void Oval(Paint paint, Vec2 center, Vec2 radii);
    void Stroke(Paint paint, float width, std::string_view path);
    void Line(Paint paint, float width, Vec2 from, Vec2 to);
    /// A disc that fades to nothing at its rim.
    void Glow(Color color, Vec2 center, float radius);

    Gradient Linear(Vec2 from, Vec2 to, std::initializer_list<Stop> stops);
    Gradient Fade(float fromY, Color from, float toY, Color to);

    void Place(Placement placement, const std::function<void()>& draw);
    /// Draws once as it is and once mirrored about x = 0.
    void BothSides(const std::function<void()>& draw);

    /// Keeps what `draw` draws out of the picture, to be pasted any number of times.
    std::string Record(const std::function<void()>& draw);
    void Paste(std::string_view recording) { body += recording; }

    std::string Document(Vec2 size) const;

private:
    Gradient Define(std::string_view element, std::string_view geometry, std::initializer_list<Stop> stops);
    std::string Attributes(std::string_view property, Paint paint) const;

    std::string definitions;
    std::string body;
    int gradients = 0;
};

/// Path data for straight lines through the points.
std::string Through(std::span<const Vec2> points);
/// Path data for a circle. Each shape costs the reader a pass over the whole picture, so join many dots into one.
std::string Dot(Vec2 center, float radius);

} // namespace quorvel::landscape
