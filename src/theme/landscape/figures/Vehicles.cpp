/*
 * Draws boats, a train and things that fly or hang, each as shapes stacked from back to front. The
 * origin differs by figure: the bottom of the basket or cabin, the waterline, or the kite's lower
 * tip. Sizes differ too, from a balloon about 100 units tall to a train that trails some 600 units
 * to the left. Balloon, Sailboat and Kite take one colour from Bright and reuse it for their
 * matching parts.
 */
#include "theme/landscape/figures/Vehicles.h"

#include <fmt/format.h>

namespace quorvel::landscape {

namespace {

// Each call may pick another colour, so callers keep the result wherever several parts must match.
Pigment Bright(Easel& easel)
{
    return easel.OneOf({0xEF4F5F, 0xFFB020, 0x1FA89A, 0xF2762E, 0x7A58D1, 0xE8508F});
}

} // namespace

void Balloon(Easel& easel)
{
    easel.Stroke(Timber, 0.7f, "M-8-20-5-8M8-20 5-8");
    easel.Box(0x8A5535, {-6, -9}, {12, 9}, 2);
    const Pigment color = Bright(easel);
    // Paints the same envelope four times, ever narrower and in alternating colours, so that what
    // remains visible of each forms curved upright stripes.
    for (const auto& [girth, gore] : {std::pair{1.f, color}, {0.76f, Plaster}, {0.48f, color}, {0.17f, Plaster}})
        easel.Place({.scale = {girth, 1}}, [&, paint = gore] {
            easel.Shape(paint, "M-9-20C-16-34-36-44-36-66C-36-112 36-112 36-66C36-44 16-34 9-20Z");
        });
    easel.Shape(easel.Shadow(0.16f), "M9-20C16-34 36-44 36-66Q35-96 6-100C34-82 20-44 2-20Z");
    // The band from y -22 to -18 covers the envelope's mouth at y -20, where all the stripes end.
    easel.Box(easel.Shaded(color), {-9.5f, -22}, {19, 4}, 1.5f);
}

void Sailboat(Easel& easel)
{
    easel.Oval(White.WithAlpha(0.5f), {-6, 0}, {48, 2.5f});
    easel.Shape(0xFFFFFF, "M-2-98Q-14-52-38-18H-2Z");
    const Pigment color = Bright(easel);
    easel.Shape(color, "M2-90Q44-58 40-18Q20-24 3-17Q12-52 2-90ZM-22-44-28-34H-2V-44Z");
    easel.Stroke(Timber, 1.4f, "M0-10V-101");
    easel.Shape(0x22355F, "M-38-12 44-14Q36-2 28 0H-32Z");
    easel.Shape(0xFFFFFF, "M-38-12 44-14 41-10-37-9Z");
}

void TallShip(Easel& easel)
{
    easel.Stroke(0x2E2024, 1.4f, "M-26-14V-82M2-14V-102M28-14V-84M38-20 70-34");
    easel.Shape(0xE6D9BE, "M31-78Q52-56 66-34L40-29Q40-54 31-78Z");
    // One set of sails serves all three masts. The middle mast comes last, so its full-size sails
    // lie over the smaller ones beside it.
    for (const auto& [x, height] : {std::pair{-26.f, 0.78f}, {28.f, 0.8f}, {2.f, 1.f}})
        easel.Place({{x, -24}, {height, height}}, [&] {
            easel.Shape(Plaster,
                        "M-15-28H14Q21-14 15 0Q1-5-14 0Q-9-14-15-28ZM-12-52H11Q17-41 13-30Q0-34-12-30Q-8-41-12-52Z"
                        "M-8-69H7Q12-61 9-54H-8Q-5-61-8-69Z");
            easel.Shape(Crimson, "M0-79 14-76 0-73Z");
        });
    easel.Shape(0x6B3F2E, "M-48-28H-30L-28-19H30L48-25Q42 0 28 8H-36Q-46-6-48-28Z");
    easel.Stroke(0xE0A84A, 1.4f, "M-44-14Q0-10 42-15");
    for (float x = -30; x < 32; x += 11)
        easel.Disc(Lamplight, {x, -7}, 1.5f);
}

void Canoe(Easel& easel)
{
    easel.Oval(easel.Shadow(0.3f), {0, 6}, {140, 12});
    easel.Shape(0xF2B53A, "M-34-24Q-36-68-16-70Q2-68 2-24Z");
    easel.Disc(0xE8B08F, {-15, -80}, 11);
    easel.Shape(Timber, "M-36-84Q-26-88-25-97H-6Q-4-88 6-84Z");
    // The hull goes over the paddler, whose body ends near the rim; the paddle follows later, so
    // that it passes in front of the hull.
    easel.Shape(0xD13A32, "M-140-44Q-110-26 0-26T140-44Q138 0 96 2H-96Q-138 0-140-44Z");
    easel.Stroke(Plaster, 3.5f, "M-139-43Q-110-26 0-26T139-43");
    easel.Stroke(Timber, 4, "M14-70-30 4");
    easel.Stroke(Timber, 11, "M-26-3-36 14");
}

void Train(Easel& easel)
{
    // Starts with the oldest puff, so that newer, whiter ones lie over it. Puff 0 sits just above
    // the chimney with radius 14; puff 11 is about 447 units further left, has radius 69 and is
    // 73% of the way to the sky's colour.
    for (float puff = 11; puff >= 0; --puff)
        easel.Disc(Lerp(White, Color::FromRgb(easel.Colors.Sky), puff / 15),
                   {62 - puff * puff * 2.6f - puff * 12, -122 - std::sqrt(puff) * 52 + easel.Between(-14, 14)},
                   14 + puff * 5);
    // Three carriages, at x -215, -380 and -545: each is 154 long in a step of 165, which leaves a
    // gap of 11.
    for (float x = -215; x > -600; x -= 165) {
        easel.Box(0xB8323A, {x, -76}, {154, 62}, 5);
        easel.Box(Charcoal, {x - 4, -84}, {162, 12}, 6);
        for (float window = 12; window < 140; window += 28)
            easel.Box(Lamplight, {x + window, -64}, {18, 22}, 3);
    }
    easel.Shape(0x1F5F55, "M-50-14V-88H-4V-68H76Q92-46 76-24V-14Z");
    easel.Shape(Charcoal,
                "M-58-96H4V-86H-58ZM56-66 50-102H76L70-66ZM16-66a11 14 0 0 1 22 0ZM-548-20H84L102 0H76V-12H-548Z");
    easel.Box(Lamplight, {-39, -78}, {24, 24}, 3);
    easel.Glow(Lamplight, {88, -50}, 36);
    // The first six wheels stand 25 and 125 units from the left end of each carriage, so they have
    // to change along with the carriage loop. The last three belong to the engine.
    for (const float x : {-520.f, -420.f, -355.f, -255.f, -190.f, -90.f, -30.f, 8.f, 46.f})
        easel.Disc(Charcoal, {x, -12}, 13);
}

void CableCar(Easel& easel)
{
    // The cable passes through (0, -100), where the hanger begins, and the clip drawn next has the
    // same slope, 1 up for 3 across. Changing one means changing the others.
    easel.Stroke(Charcoal, 1.3f, "M-300 0 300-200");
    easel.Stroke(Charcoal, 4, "M-12-96 12-104M0-100Q10-82 0-62");
    easel.Shape(Crimson, "M-26-62H26Q36-60 38-30T28 0H-28Q-40 0-38-30T-26-62Z");
    easel.Box(Plaster, {-28, -67}, {56, 8}, 4);
    easel.Shape(0xCDEBFF, "M-28-53H-13V-29H-32ZM-9-53H9V-29H-9ZM13-53H28L32-29H13Z");
    easel.Box(Plaster, {-38, -21}, {76, 4});
}

void Kite(Easel& easel)
{
    easel.Stroke(White.WithAlpha(0.7f), 0.7f, "M0-60Q-10 300-200 760");
    const Pigment color = Bright(easel);
    easel.Stroke(Plaster, 1.4f, "M0 0C20 40-30 50-16 84S-30 130-50 140");
    // Each bow is one path that crosses itself, making two triangles that meet at the spot on the
    // tail.
    for (const Vec2 bow : {Vec2{4, 26}, {-14, 58}, {-14, 96}, {-32, 128}})
        easel.Place({.at = bow, .turn = easel.Between(0, 40)}, [&] { easel.Shape(color, "M-10-6 10 6V-6L-10 6Z"); });
    easel.Shape(color, "M0 0-34-66 0-100 34-66Z");
    easel.Shape(Plaster, "M0 0V-66H34ZM0-66V-100L-34-66Z");
}

void SkyLantern(Easel& easel)
{
    // The glow comes first, so that it surrounds the lantern without washing over its paper.
    easel.Glow(Color::FromRgb(0xFF9A3F).WithAlpha(0.45f), {0, -42}, 115);
    easel.Shape(easel.Fade(-100, Color::FromRgb(0xF2702E), 0, Color::FromRgb(0xFFE08F)),
                "M-24 0Q-42-56-38-80Q0-118 38-80Q42-56 24 0Z");
    easel.Oval(Color::FromRgb(0xFFFAD9), {0, 0}, {24, 7});
}

} // namespace quorvel::landscape
