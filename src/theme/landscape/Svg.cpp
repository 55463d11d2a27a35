/*
 * Turns drawing calls into SVG text held in two strings. Shapes append elements to the body, with
 * their paint written by Attributes, while gradients go through Define into the definitions and
 * come back as a number that later shapes refer to. Place wraps the output of a callback in a
 * group, and Record diverts it into a separate string. Document joins both strings at the end,
 * definitions first.
 */
#include "theme/landscape/Svg.h"

#include <fmt/format.h>

#include <array>
#include <utility>

namespace quorvel::landscape {

void Svg::Shape(Paint paint, std::string_view path)
{
    body += fmt::format(R"(<path d="{}" {}/>)", path, Attributes("fill", paint));
}

void Svg::Polygon(Paint paint, std::span<const Vec2> corners)
{
    Shape(paint, Through(corners));
}

void Svg::Box(Paint paint, Vec2 topLeft, Vec2 size, float rounding)
{
    body += fmt::format(R"(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" rx="{:.1f}" {}/>)", topLeft.x,
                        topLeft.y, size.x, size.y, rounding, Attributes("fill", paint));
}

void Svg::Disc(Paint paint, Vec2 center, float radius)
{
    Oval(paint, center, {radius, radius});
}

void Svg::Oval(Paint paint, Vec2 center, Vec2 radii)
{
    body += fmt::format(R"(<ellipse cx="{:.1f}" cy="{:.1f}" rx="{:.1f}" ry="{:.1f}" {}/>)", center.x, center.y, radii.x,
                        radii.y, Attributes("fill", paint));
}

void Svg::Stroke(Paint paint, float width, std::string_view path)
{
    body += fmt::format(
        R"(<path d="{}" fill="none" stroke-width="{:.2f}" stroke-linecap="round" stroke-linejoin="round" {}/>)", path,
        width, Attributes("stroke", paint));
}

void Svg::Line(Paint paint, float width, Vec2 from, Vec2 to)
{
    Stroke(paint, width, Through(std::array{from, to}));
}

void Svg::Glow(Color color, Vec2 center, float radius)
{
    const auto geometry = fmt::format(R"(cx="{:.1f}" cy="{:.1f}" r="{:.1f}")", center.x, center.y, radius);
    // A color with alpha 0.8 drops to 0.28 at 45% of the radius and to 0 at the rim.
    const Gradient glow = Define("radialGradient", geometry,
                                 {{0, color}, {0.45f, color.WithAlpha(color.a * 0.35f)}, {1, color.WithAlpha(0)}});
    Disc(glow, center, radius);
}

Gradient Svg::Linear(Vec2 from, Vec2 to, std::initializer_list<Stop> stops)
{
    return Define("linearGradient",
                  fmt::format(R"(x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}")", from.x, from.y, to.x, to.y), stops);
}

Gradient Svg::Fade(float fromY, Color from, float toY, Color to)
{
    return Linear({0, fromY}, {0, toY}, {{0, from}, {1, to}});
}

void Svg::Place(Placement placement, const std::function<void()>& draw)
{
    // SVG applies these from right to left: scale, then turn, then move. With scale 2, turn 90 and
    // at (5, 5), the point (10, 0) goes to (20, 0), (0, 20) and finally (5, 25).
    body += fmt::format(R"svg(<g transform="translate({:.1f} {:.1f}) rotate({:.1f}) scale({:.3f} {:.3f})">)svg",
                        placement.at.x, placement.at.y, placement.turn, placement.scale.x, placement.scale.y);
    draw();
    body += "</g>";
}

void Svg::BothSides(const std::function<void()>& draw)
{
    // The callback runs twice, so values it draws at random can differ between the sides.
    draw();
    Place({.scale = {-1, 1}}, draw);
}

std::string Svg::Record(const std::function<void()>& draw)
{
    // Swapping the body out gives the callback an empty one to write to, and nested recordings
    // each keep their own earlier text. Definitions stay where they are, so gradients made
    // meanwhile remain valid in the recording.
    std::string earlier = std::exchange(body, {});
    draw();
    return std::exchange(body, std::move(earlier));
}

std::string Svg::Document(Vec2 size) const
{
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">)"
                       "<defs>{2}</defs>{3}</svg>",
                       size.x, size.y, definitions, body);
}

Gradient Svg::Define(std::string_view element, std::string_view geometry, std::initializer_list<Stop> stops)
{
    // Numbers start at 1, so a default Gradient with Id 0 matches no definition. User space
    // coordinates make a gradient follow the Place around its shape.
    definitions += fmt::format(R"(<{} id="g{}" gradientUnits="userSpaceOnUse" {}>)", element, ++gradients, geometry);
    for (const auto& [offset, color] : stops)
        definitions += fmt::format(R"(<stop offset="{:.2f}" stop-color="{}" stop-opacity="{:.2f}"/>)", offset,
                                   color.ToHtml(), color.a);
    definitions += fmt::format("</{}>", element);
    return {gradients};
}

std::string Svg::Attributes(std::string_view property, Paint paint) const
{
    // A gradient carries its alpha in its stops, so it gets no opacity here.
    if (const auto* gradient = std::get_if<Gradient>(&paint))
        return fmt::format(R"svg({}="url(#g{})")svg", property, gradient->Id);
    const auto* pigment = std::get_if<Pigment>(&paint);
    const Color color = pigment ? Lit(*pigment) : std::get<Color>(paint);
    return fmt::format(R"({}="{}" opacity="{:.2f}")", property, color.ToHtml(), color.a);
}

std::string Through(std::span<const Vec2> points)
{
    // Pairs after the first count as line ends in SVG, so (0, 0) and (3, 4) give "M0.0 0.0 3.0 4.0
    // ".
    std::string path = "M";
    for (const Vec2 point : points)
        path += fmt::format("{:.1f} {:.1f} ", point.x, point.y);
    return path;
}

std::string Dot(Vec2 center, float radius)
{
    // Arcs too small for their chord grow to exact half circles, whatever the rounding did to their ends.
    return fmt::format("M{0:.1f} {2:.1f}A{3:.1f} {3:.1f} 0 0 0 {1:.1f} {2:.1f}A{3:.1f} {3:.1f} 0 0 0 {0:.1f} {2:.1f}",
                       center.x - radius, center.x + radius, center.y, radius * 0.9f);
}

} // namespace quorvel::landscape
