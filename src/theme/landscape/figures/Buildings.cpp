/*
 * Draws buildings around a local origin near the middle of their foot, stacking walls, roofs and
 * openings in paint order so that later parts hide the joints of earlier ones. House and Church
 * are callable objects that carry their colours, and the others are plain functions, yet each is
 * drawn by a call with just an easel. House and Church share one choice of window paint, which
 * depends on the gloom of the scene. Several walls reach a little below y = 0, so they sink into
 * the ground instead of ending on it.
 */
#include "theme/landscape/figures/Buildings.h"

#include <fmt/format.h>

namespace quorvel::landscape {

namespace {

Paint Glass(const Easel& easel)
{
    // Both arms are wrapped in Paint because a conditional needs one common type. A gloom of
    // exactly 0.15 still counts as daylight.
    return easel.Colors.Gloom > 0.15f ? Paint{Lamplight} : Paint{0x3F5578};
}

} // namespace

void House::operator()(Easel& easel) const
{
    // Each colour is picked once and kept, so the side wall and chimney match the gable and the
    // roof matches its edge.
    const Pigment wall = easel.OneOf(walls);
    const Pigment roof = easel.OneOf(roofs);
    easel.Box(easel.Shaded(wall), {0, -56}, {62, 60});
    easel.Shape(wall, "M-54 4V-54L-22-92 10-54V4Z");
    // The chimney spans y = -108 to -86 and the roof starts at -98, so the roof drawn next hides
    // its lower 12 units.
    easel.Box(easel.Shaded(wall, 0.4f), {22, -108}, {11, 22});
    constexpr auto Roof = "M-23-98H38L70-50H10L-22-88-54-49-61-53Z";
    // Half of the 4 unit line lies outside the path. The fill covers the inner half and leaves a
    // dark rim 2 units wide.
    easel.Stroke(easel.Shaded(roof, 0.4f), 4, Roof);
    easel.Shape(easel.Sunlit(roof, 0.2f), Roof);
    easel.Shape(Glass(easel), "M-43-40h14v17h-14ZM-15-40h14v17h-14ZM-28-68h12v13h-12ZM20-38h12v16H20ZM41-38h12v16H41Z");
}

void Church::operator()(Easel& easel) const
{
    easel.Box(easel.Shaded(Plaster, 0.18f), {0, -26}, {44, 28});
    easel.Shape(roof, "M8-42H38L48-24H8Z");
    // The tower comes after the nave and covers its left end: the nave's roof starts at x = 8, the
    // tower ends at 11.
    easel.Box(Plaster, {-11, -60}, {22, 62});
    easel.Shape(easel.Shaded(roof), "M0-102Q4-76 14-58H-14Q-4-76 0-102Z");
    easel.Disc(Glass(easel), {0, -48}, 5);
    easel.Stroke(Charcoal, 0.8f, "M0-51.5V-48H2.5");
    easel.Shape(Glass(easel), "M-4 0V-12a4 4 0 0 1 8 0V0ZM-2.5-26v-8a2.5 2.5 0 0 1 5 0v8ZM18-8v-9a2.5 2.5 0 0 1 5 0v9Z"
                              "M31-8v-9a2.5 2.5 0 0 1 5 0v9Z");
}

void IslandHouse(Easel& easel)
{
    // White fills three of the five entries, so repeating an entry is how its weight is set.
    const Pigment wall = easel.OneOf({0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFE6C4, 0xFFD2C9});
    if (easel.Between(0, 1) < 0.25f) {
        // The dome's base reaches down to y = -68, and the front wall, which starts at -70, hides
        // its lower edge.
        easel.Box(wall, {-34, -84}, {60, 16});
        easel.Shape(0x1F6BD1, "M-34-82a30 32 0 0 1 60 0Z");
        easel.Stroke(0x7FB8F5, 4, "M-24-92Q-21-103-11-106");
    }
    easel.Box(easel.Shaded(0xE2EEFF, 0.14f), {0, -70}, {60, 100}, 5);
    // Walls run down to y = 30, so the house still meets ground that falls away below its origin.
    easel.Box(wall, {-50, -70}, {84, 100}, 5);
    easel.Shape(0x2873C4, "M-36-4V-36a9 9 0 0 1 18 0V-4ZM2-48h15v19H2ZM43-48h8v18h-8Z");
    if (easel.Between(0, 1) < 0.35f)
        for (int puff = 0; puff < 7; ++puff)
            easel.Disc(easel.OneOf({0xE8468F, 0xF575AD}), easel.Within({-62, -72}, {-38, -30}), 10);
}

void Cabin(Easel& easel)
{
    // Squashing to a quarter turns the round glow into a pool of light on the ground, 110 units to
    // each side but only 27.5 up and down.
    easel.Place({.at = {0, 6}, .scale = {1, 0.25f}}, [&] { easel.Glow(Lamplight.WithAlpha(0.8f), {0, 0}, 110); });
    // The fade uses the same y values as the smoke path: alpha is 0.6 at the chimney, y = -104,
    // and 0 at the top, -220. Moving one means moving the other.
    easel.Shape(easel.Fade(-104, White.WithAlpha(0.6f), -220, White.WithAlpha(0)),
                "M27-104C14-130 46-140 34-164S36-204 56-220H96C60-200 58-184 60-164 60-134 26-130 34-104Z");
    easel.Box(0x7A5560, {23, -100}, {14, 40});
    easel.Box(Snow, {20, -105}, {20, 8}, 4);
    easel.Shape(0xA85A3A, "M-50 2V-48L0-90 50-48V2Z");
    easel.Stroke(0x7A3F2E, 1.6f, "M-49-8H49M-49-19H49M-49-30H49M-49-41H49M-44-52H44M-30-63H30");
    easel.Stroke(Timber, 7, "M-58-40 0-88 58-40");
    // This line is wider than the timber and runs 5 to 7 units higher, so only the timber's lower
    // edge stays visible.
    easel.Stroke(Snow, 11, "M-61-45 0-95 61-45");
    easel.Shape(Lamplight, "M-38-38h24v22h-24ZM-7-56v-8a7 7 0 0 1 14 0v8ZM10 2V-30a11 9 0 0 1 22 0V2Z");
    easel.Stroke(Timber, 2, "M-26-38v22M-38-27h24");
    easel.Shape(Snow, "M-64 6Q-46-10-20 0Q-4-2 6 6ZM36 6Q50-8 66 6Z");
}

void Barn(Easel& easel)
{
    easel.Box(0xC9CFD6, {52, -92}, {32, 94});
    // Shades the right 12 of the silo's 32 units, up to its edge at x = 84.
    easel.Box(easel.Shadow(0.2f), {72, -92}, {12, 94});
    easel.Shape(0x6F7F94, "M50-92a18 18 0 0 1 36 0Z");
    easel.Shape(0xC93F38, "M-52 2V-50L-36-80 0-96 36-80 52-50V2Z");
    easel.Stroke(Plaster, 5, "M-56-46-37-81 0-98 37-81 56-46");
    easel.Box(0x9C2F2F, {-22, -42}, {44, 42});
    easel.Box(Charcoal, {-8, -74}, {16, 17});
    easel.Stroke(Plaster, 3, "M-22 0V-42H22V0L-22-42M22-42-22 0M-8-74H8V-57H-8Z");
}

void Skyscraper(Easel& easel)
{
    const float half = easel.Between(9, 15);
    easel.Box(easel.Land(), {-half, -88}, {half * 2, 88});
    // The block rises at most 10 units above the tower's top but is 12 high, so it overlaps the
    // tower at any random height.
    easel.Box(easel.Land(), {-half / 2, -easel.Between(88, 98)}, {half, 12});
    if (easel.Between(0, 1) < 0.4f)
        easel.Shape(easel.Land(), "M-3-86 0-118 3-86Z");
    // All lit windows go into one path, which keeps a skyline of many towers cheap to draw.
    std::string windows;
    for (float y = -83; y < -5; y += 6)
        for (float x = 2.5f - half; x < half - 3.5f; x += 4.5f)
            if (easel.Between(0, 1) < 0.4f)
                windows += fmt::format("M{:.1f} {}h2v3h-2Z", x, y);
    // Depth 0 gives alpha 0.3 and depth 1 gives full strength.
    easel.Shape(Lamplight.WithAlpha(0.3f + easel.Depth * 0.7f), windows);
}

void Tent(Easel& easel)
{
    easel.Glow(Lamplight.WithAlpha(0.45f), {0, -30}, 170);
    // FromRgb makes these colours rather than pigments, so the cloth keeps its glow when the scene
    // is dark.
    easel.Shape(Color::FromRgb(0xE8702A), "M-20-100 56-90Q78-40 116-8L44 2Z");
    easel.Shape(Color::FromRgb(0xFFA83A), "M-20-100Q0-40 46 2H-86Q-40-40-20-100Z");
    easel.Shape(Color::FromRgb(0xFFEDB0), "M-20-76Q-14-28 8 2H-48Q-26-28-20-76Z");
    easel.Stroke(easel.Light(0.5f), 1, "M-20-100-116 4M56-90 140-4");
}

void Igloo(Easel& easel)
{
    easel.Oval(SnowShadow, {14, 0}, {128, 14});
    easel.Shape(Snow, "M-100 0a100 100 0 0 1 200 0Z");
    // The shade's upper corner (20, -98) lies on the dome's rim, 100 units from the origin, so its
    // outer arc matches the dome's.
    easel.Shape(0xD6E4F7, "M20-98A100 100 0 0 1 100 0H56Q60-60 20-98Z");
    easel.Stroke(0xA8C2E6, 1.8f,
                 "M-96-27Q0-14 96-27M-84-54Q0-42 84-54M-60-79Q0-70 60-79M-22-75-18-96M24-75 20-96M0-48V-74"
                 "M-48-50-42-76M48-50 42-76M24-21 22-48M70-24 64-51M-72-24-66-51M48 0 47-22M4 0V-20");
    // The porch has to follow the block joints, since its fill wipes out those that run behind it.
    easel.Shape(0xFFFFFF, "M-80 6V-14a36 38 0 0 1 72 0V6Z");
    easel.Stroke(0xA8C2E6, 1.8f, "M-80 6V-14a36 38 0 0 1 72 0V6M-44-52V-40M-71-39-62-31M-17-39-26-31");
    easel.Shape(Color::FromRgb(0xFFB84F), "M-67 6V-13a23 25 0 0 1 46 0V6Z");
}

} // namespace quorvel::landscape
