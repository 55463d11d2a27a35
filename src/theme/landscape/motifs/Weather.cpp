/*
 * Paints clouds, mist, falling things and a storm as layers over whatever the Easel already holds.
 * Many small shapes, such as flakes, raindrops or the puffs of a cloud, are first gathered into
 * one path string and then drawn in one call with one paint. Sizes and places vary through the
 * Easel's random draws, within limits that keep the overall layout.
 */
#include "theme/landscape/motifs/Weather.h"

#include <fmt/format.h>

namespace quorvel::landscape {

void Clouds::operator()(Easel& easel) const
{
    for (const Vec2 spot : {Vec2{540, 0}, {160, 0.55f}, {750, 1}}) {
        const Vec2 at{spot.x + easel.Between(-40, 40), Lerp(top, bottom, spot.y)};
        // Lower clouds are larger: 0.65 to 0.85 at the top, 0.95 to 1.15 at the bottom.
        const float size = easel.Between(0.65f, 0.85f) + spot.y * 0.3f;
        easel.Place({at, {spot.x < 300 ? -size : size, size}}, [&] {
            easel.Shape(White.WithAlpha(opacity), "M-96 0a26 26 0 0 1 0-52h14a33 33 0 0 1 42-18a44 44 0 0 1 84 4"
                                                  "a29 29 0 0 1 34 14h18a26 26 0 0 1 0 52Z");
        });
    }
}

void Streaks::operator()(Easel& easel) const
{
    constexpr int Count = 5;
    for (int i = 0; i < Count; ++i) {
        // Dividing by Count - 1 puts the first cloud at `top` and the last at `bottom`: 300, 400,
        // 500, 600, 700 with the defaults. Sides alternate.
        const Vec2 at{(i % 2 ? 740.f : 170.f) + easel.Between(-130, 130), Lerp(top, bottom, float(i) / (Count - 1))};
        easel.Place({at, {easel.Between(0.8f, 1.3f) * (i % 3 ? 1.f : -1.f), 1}}, [&] {
            easel.Shape(easel.Light(0.2f), "M-150-20H60a10 10 0 0 1 0 20H40a5 5 0 0 0 0 10H160a9 9 0 0 1 0 18H-60"
                                           "a9 9 0 0 1 0-18H-40a5 5 0 0 0 0-10H-150a10 10 0 0 1 0-20Z");
        });
    }
}

void CloudBank::operator()(Easel& easel) const
{
    const float foot = std::min(y + 300, easel.Floor);
    std::string outline = fmt::format("M-60 {}V{}", foot, y - 200);
    for (float x = -60; x < Width;) {
        const float puff = easel.Between(70, 150);
        x += puff;
        // Runs from -1 at the left edge through 0 in the middle to 1 at the right. Its square
        // lifts both sides: with `y` at 800 the puffs end near 800 in the middle and near 630 at
        // the edges, give or take 25.
        const float aside = (x - Width / 2) / (Width / 2);
        outline += fmt::format("A{0:.0f} {0:.0f} 0 0 1 {1:.0f} {2:.0f}", puff * 0.58f, x,
                               y - 170 * aside * aside + easel.Between(-25, 25));
    }
    easel.Shape(
        easel.Fade(y - 150, Lerp(White, easel.Light(), 0.4f).WithAlpha(opacity), foot, easel.Haze(opacity * 0.6f)),
        outline + fmt::format("V{}Z", foot));
}

void Mist::operator()(Easel& easel) const
{
    const Gradient mist = easel.Linear({0, y - thickness}, {0, y + thickness},
                                       {{0, easel.Haze(0)}, {0.5f, easel.Haze(0.7f)}, {1, easel.Haze(0)}});
    easel.Box(mist, {0, y - thickness}, {Width, thickness * 2});
}

void Snowfall::operator()(Easel& easel) const
{
    for (const float nearness : {0.f, 0.5f, 1.f}) {
        std::string flakes;
        // The division drops the remainder: 130 gives 43 flakes in each pass, 129 in all. Later
        // passes allow larger flakes, up to radius 3, 5.25 and 7.5, and are more opaque.
        for (int i = 0; i < count / 3; ++i)
            flakes += Dot(easel.Within({0, 0}, {Width, Height}), easel.Between(2, 3 + nearness * 4.5f));
        easel.Shape(White.WithAlpha(0.5f + nearness * 0.4f), flakes);
    }
}

void Flurry::operator()(Easel& easel) const
{
    // Stays at 1 after this layer, so a Stand that follows without new land would use it too.
    easel.Depth = 1;
    for (int i = 0; i < 36; ++i) {
        const float scale = size * easel.Between(0.5f, 1.2f);
        easel.Place({easel.Within({0, 150}, {Width, Height}), {scale, scale}, easel.Between(0, 360)},
                    [&] { easel.Shape(easel.OneOf(colors), "M-13 0Q-2-13 14 0Q-2 12-13 0Z"); });
    }
}

void Fireflies::operator()(Easel& easel) const
{
    for (int i = 0; i < count; ++i) {
        const Vec2 at = easel.Within({20, top}, {Width - 20, Height - 120});
        const float radius = easel.Between(2, 6);
        easel.Glow(Color::FromRgb(0xE2FF6B).WithAlpha(0.6f), at, radius * 7);
        easel.Disc(Color::FromRgb(0xFAFFC9), at, radius);
    }
}

void Thunderstorm(Easel& easel)
{
    easel.Glow(easel.Light(0.45f), {690, 600}, 340);
    easel.Shape(easel.Light(), "M716 330 640 560H690L628 740H664L622 960 716 706H676L744 526H692L770 330Z");
    // Lowest row first, because each outline is filled up to the top of the picture and would
    // otherwise hide the rows above it. The first row also covers the upper end of the bolt. The
    // colour nears the zenith's as `y` shrinks.
    for (const float y : {370.f, 250.f, 120.f}) {
        std::string outline = fmt::format("M-80 0V{}", y);
        for (float x = -80; x < Width;) {
            x += easel.Between(130, 220);
            outline += fmt::format("A125 110 0 0 0 {:.0f} {:.0f}", x, y + easel.Between(-35, 35));
        }
        easel.Shape(Lerp(Color::FromRgb(easel.Colors.Zenith), Color::FromRgb(easel.Colors.Sky), y / 560),
                    outline + "V0Z");
    }
    std::string rain;
    for (int i = 0; i < 130; ++i) {
        // Drops lean 20 to the left as they fall, so some start beyond the right edge to keep that
        // side from staying dry.
        const Vec2 at = easel.Within({0, 250}, {Width + 40, easel.Horizon});
        rain += fmt::format("M{:.0f} {:.0f}l-20 56", at.x, at.y);
    }
    easel.Stroke(White.WithAlpha(0.2f), 2.2f, rain);
}

} // namespace quorvel::landscape
