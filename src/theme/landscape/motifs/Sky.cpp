/*
 * Paints the lights and glows of the sky as layers that draw on a shared Easel. Where a layer has
 * a soft glow and a bright core, the glow goes down first, so that the core stays crisp on top.
 * Sun and Moon, by way of Halo, and Crescent also leave their x in the Easel's LightX, where the
 * ripples of the water look for it. A light therefore has to run before the water that is to
 * reflect it.
 */
#include "theme/landscape/motifs/Sky.h"

#include <array>

namespace quorvel::landscape {

namespace {

void Halo(Easel& easel, Vec2 at, float radius, float opacity)
{
    easel.LightX = at.x;
    // The second term caps the halo of a large light. At radius 100 the first term wins and the
    // rings reach 230 and 160; at 210 it would give 483 and 336, but the cap holds them to 399 and
    // 308.
    for (const float rings : {2.3f, 1.6f})
        easel.Disc(easel.Light(opacity), at, std::min(radius * rings, radius + 130 * rings - 110));
}

} // namespace

void Sun::operator()(Easel& easel) const
{
    Halo(easel, at, radius, 0.14f);
    easel.Disc(easel.Light(), at, radius);
}

void Moon::operator()(Easel& easel) const
{
    Halo(easel, at, radius, 0.08f);
    easel.Disc(easel.Light(), at, radius);
    for (const auto& [offset, size] : {std::pair{Vec2{-0.4f, -0.35f}, 0.2f},
                                       {{0.38f, 0.12f}, 0.26f},
                                       {{-0.3f, 0.48f}, 0.13f},
                                       {{0.2f, -0.6f}, 0.09f}})
        easel.Disc(easel.Shadow(0.07f), at + offset * radius, size * radius);
}

void Crescent::operator()(Easel& easel) const
{
    easel.LightX = at.x;
    easel.Glow(easel.Light(0.25f), at, radius * 3);
    easel.Place({at, Vec2{radius, radius} / 50, -25},
                [&] { easel.Shape(easel.Light(), "M-10-49A50 50 0 1 1-10 49A50.5 50.5 0 0 0-10-49Z"); });
}

void Stars::operator()(Easel& easel) const
{
    for (int i = 0; i < count; ++i) {
        const Vec2 at = easel.Within({0, 0}, {Width, easel.Horizon * 0.85f});
        // Full strength near the top, then weaker: 0.65 halfway to the horizon and 0.3 at the
        // lowest spot a star can get, before the random factor.
        const Color color = White.WithAlpha(Clamp01(1.15f - at.y / easel.Horizon) * easel.Between(0.5f, 1));
        // A rectangle without width turns this check off. A star inside it is dropped, not moved,
        // so fewer than `count` may appear.
        if (clear.max.x > clear.min.x && clear.Contains(at))
            continue;
        if (i % 12 == 0)
            easel.Place({at}, [&] { easel.Shape(color, "M0-13Q1-1 13 0Q1 1 0 13Q-1 1-13 0Q-1-1 0-13Z"); });
        else
            easel.Disc(color, at, easel.Between(1.4f, 3.2f));
    }
}

void Sunbeams::operator()(Easel& easel) const
{
    constexpr float Reach = 1100;
    for (float angle = 8; angle < 360; angle += 24)
        easel.Place({.at = from, .turn = angle}, [&] {
            const float spread = easel.Between(60, 120);
            easel.Polygon(easel.Fade(0, easel.Light(opacity), Reach, easel.Light(0)),
                          std::array<Vec2, 3>{{{0, 0}, {-spread, Reach}, {spread, Reach}}});
        });
}

void Rainbow::operator()(Easel& easel) const
{
    constexpr float Band = 24;
    float ring = radius;
    for (const int rgb : {0xF2666F, 0xFA9F55, 0xFFE070, 0x7FD68A, 0x5FB4F0, 0x9A85E0}) {
        std::vector<Vec2> arc;
        for (float angle = 180; angle <= 360; angle += 3)
            arc.push_back(center + Direction(angle) * ring);
        // Back along the inner edge, to close the band as one polygon. The next colour starts on
        // that same edge, so no gap shows: 500 to 476, then 476 to 452.
        for (float angle = 360; angle >= 180; angle -= 3)
            arc.push_back(center + Direction(angle) * (ring - Band));
        const Color color = Color::FromRgb(rgb);
        easel.Polygon(easel.Fade(center.y - radius, color.WithAlpha(0.92f), center.y, color.WithAlpha(0.35f)), arc);
        ring -= Band;
    }
}

void Aurora::operator()(Easel& easel) const
{
    constexpr float Strip = 10;
    const Color glow = Color::FromRgb(color);
    const Color fringe = Color::FromRgb(0x8A6BFF);
    const float phase = easel.Between(0, 6);
    const auto hem = [&](float x) {
        return Lerp(left, right, x / Width) + 60 * std::sin(x / 120 + phase) + 16 * std::sin(x / 47);
    };
    for (float x = 0; x < Width; x += Strip) {
        const Vec2 from{x, hem(x)};
        const Vec2 to{x + Strip, hem(x + Strip)};
        const float tall = 300 + 70 * std::sin(x / 75 + phase * 2) + easel.Between(-30, 30);
        // The gradient runs square to the hem, or the hem would show steps.
        const Vec2 across = Vec2{to.y - from.y, -Strip} / Distance(from, to);
        // The length is the strip's height measured along `across`, so that the last stop, fully
        // clear, falls on the slanted top edge. If the hem drops 10 over a strip of 10, `across`
        // is about (0.71, -0.71), and a strip 300 tall gets a gradient of about 212.
        const Gradient light = easel.Linear(from, from + across * (tall * -across.y),
                                            {{0, glow.WithAlpha(0)},
                                             {0.07f, glow.WithAlpha(0.85f)},
                                             {0.4f, glow.WithAlpha(0.36f)},
                                             {0.75f, fringe.WithAlpha(0.16f)},
                                             {1, fringe.WithAlpha(0)}});
        easel.Polygon(light, std::array{from, to, to - Vec2{0, tall}, from - Vec2{0, tall}});
    }
}

void ShootingStar::operator()(Easel& easel) const
{
    const Vec2 along = (tail - head) / Distance(head, tail);
    const Vec2 side = Vec2{-along.y, along.x} * radius;
    // From a wide, faint trail to a narrow, bright one that ends in a point. At radius 4 the first
    // is 8 wide at the head and 40 at the tail.
    for (const auto& [spread, opacity] : {std::pair{5.f, 0.25f}, {2.5f, 0.35f}, {0.f, 0.9f}})
        easel.Polygon(easel.Linear(head, tail, {{0, White.WithAlpha(opacity)}, {1, easel.Haze(0)}}),
                      std::array{head - side, head + side, tail + side * spread, tail - side * spread});
    easel.Glow(White.WithAlpha(0.7f), head, radius * 5);
    easel.Disc(White, head, radius * 1.1f);
}

void Firework::operator()(Easel& easel) const
{
    const Color spark = Color::FromRgb(color);
    easel.Glow(spark.WithAlpha(0.4f), at, radius * 1.3f);
    // The sag grows with the square of the way flown, which bends the rays downward: at radius 150
    // a spark drops 4.5 halfway and 18 at the end.
    const auto flown = [&](float angle, float part) {
        return at + Direction(angle) * (radius * part) + Vec2{0, radius * part * part * 0.12f};
    };
    for (float angle = 0; angle < 360; angle += 15) {
        const float reach = easel.Between(0.85f, 1);
        easel.Line(spark, radius / 38, flown(angle, 0.55f), flown(angle, reach - 0.08f));
        easel.Disc(Lerp(spark, White, 0.6f), flown(angle, reach), radius / 36);
        easel.Line(Lerp(spark, White, 0.6f), radius / 55, flown(angle + 7, 0.16f), flown(angle + 7, reach * 0.55f));
    }
}

void MilkyWay(Easel& easel)
{
    easel.Place({.at = {470, 480}, .turn = -58}, [&] {
        // The stretch wraps the glows alone. The dust is drawn outside it, or its round dots would
        // become ovals.
        easel.Place({.scale = {3.4f, 1}}, [&] {
            easel.Glow(Color::FromRgb(0x9A6BE8).WithAlpha(0.75f), {0, 0}, 260);
            easel.Glow(Color::FromRgb(0xFFC4E0).WithAlpha(0.6f), {-40, 0}, 120);
        });
        std::string dust;
        for (int i = 0; i < 420; ++i) {
            // The second draw blurs the upper and lower edge of the band: the dust is evenly dense
            // within 20 of the middle line and thins out to nothing at 160.
            const Vec2 at = easel.Within({-650, -90}, {650, 90}) + easel.Within({0, -70}, {0, 70});
            dust += Dot(at, easel.Between(0.9f, 2.4f));
        }
        easel.Shape(White.WithAlpha(0.75f), dust);
    });
}

} // namespace quorvel::landscape
