/*
 * Draws rocks and ice as flat filled paths around an origin near the figure's foot, with y growing
 * downwards, so that a summit lies near y -100. Later shapes paint over earlier ones, so each body
 * comes first and its lighter faces, shadows and snow follow. Figures in the land's colour get
 * their paler faces by mixing in haze, while the ice and the arch use fixed colours.
 */
#include "theme/landscape/figures/Rocks.h"

namespace quorvel::landscape {

namespace {

// Moves the land colour 22% of the way to the haze, so the paler faces stay within the scene's own
// palette.
Color Rim(const Easel& easel)
{
    return Lerp(easel.Land(), easel.Haze(), 0.22f);
}

} // namespace

void Volcano(Easel& easel)
{
    easel.Shape(easel.Fade(-70, Color::FromRgb(easel.Colors.Middle), 0, Color::FromRgb(easel.Colors.Far)),
                "M-160 0Q-60-34-15-99L-4-97 5-100 15-98Q60-34 160 0Z");
    easel.Shape(
        Snow,
        "M-47-61Q-28-80-15-99L-4-97 5-100 15-98Q28-80 48-60L33-66 30-54 18-67 11-52 1-66-9-53-16-68-30-55-31-67Z");
    easel.Shape(easel.Shadow(0.16f), "M5-100 15-98Q60-34 160 0H50Q14-46 5-100Z");
}

void Iceberg(Easel& easel)
{
    easel.Shape(Snow, "M-78 0-62-40-44-48-22-100 4-82 18-88 42-42 60-36 80 0Z");
    easel.Shape(0xA8D6F2, "M-22-100 4-82 18-88 42-42 60-36 80 0H-6L-20-36-10-58Z");
    easel.Shape(0x74B4E6, "M18-88 42-42 60-36 80 0H36L20-44Z");
    easel.Shape(0xD6ECFB, "M-44-48-36-22-48 0H-26L-30-30Z");
}

void IceFloe(Easel& easel)
{
    // The side goes first: its lower edge lies 10 to 13 units below that of the white top, which
    // then leaves just this strip showing.
    easel.Shape(0x8FC4EB, "M-100 0-64 16 30 20 84 10 100-4V6L84 22 30 33-64 28-100 10Z");
    easel.Shape(Snow, "M-100 0-70-16 10-22 76-17 100-4 84 10 30 20-64 16Z");
}

void Mesa(Easel& easel)
{
    easel.Shape(easel.Land(), "M-110 14-52-38-46-92-38-100H10L14-88H22L26-96H34L40-40 50-42 52-74H58L62-34 120 14Z");
    easel.Shape(Rim(easel), "M-110 14-52-38-46-92-38-100H-24L-28-64-24-40-52 14ZM-8-100H-3L-5-44-10-60Z");
    easel.Stroke(easel.Shadow(0.12f), 2.4f, "M-54-34H60M-68-21H75M-84-8H91");
}

void Pinnacle(Easel& easel)
{
    easel.Shape(easel.Fade(-90, easel.Land(), 0, Lerp(easel.Land(), easel.Haze(), 0.3f)),
                "M-34 0Q-24-18-22-44-22-58-16-64-16-98-2-100 12-102 14-74 22-70 22-48 24-18 36 0Z");
    easel.Shape(easel.Fade(-90, easel.Shadow(0.18f), 0, easel.Shadow(0)),
                "M-2-100Q12-102 14-74 22-70 22-48 24-18 36 0H8L10-40 3-58 6-76Z");
}

void RockArch(Easel& easel)
{
    // One outline goes over the outside and returns along the opening, so the gap stays unpainted
    // and whatever lies behind shows through.
    easel.Shape(0xC9552F,
                "M-64 12-54-20-56-44-46-72-32-92-6-100 24-97 44-84 52-58 50-36 62 12H26L32-20 30-52 20-74 0-81"
                "-20-73-30-50-28-22-22 12Z");
    easel.Shape(0xEB8548,
                "M-64 12-54-20-56-44-46-72-32-92-6-100 24-97 44-84 20-91-6-93-28-85-40-66-47-42-44-18-48 12Z");
    easel.Shape(
        0x8A3530,
        "M26 12 32-20 30-52 20-74 0-81-20-73-30-50-28-22-22 12H-30L-34-22-35-52-23-77 0-85 25-78 38-54 40-20 38 12Z");
    easel.Stroke(easel.Shadow(0.25f), 1, "M-54-32h20M-53-14h20M-49-56h13M39-44h11M40-26h12M39-8h17M35-68h12");
}

void Boulder(Easel& easel)
{
    easel.Shape(easel.Land(), "M-84 4-66-56-20-100 42-86 76-40 88 4Z");
    easel.Shape(Rim(easel), "M-66-56-20-100 42-86 4-62Z");
}

void StandingStone(Easel& easel)
{
    easel.Shape(easel.Land(), "M-20 6-17-62-11-96 6-100 16-84 21 6Z");
    easel.Shape(Rim(easel), "M6-100 16-84 21 6H13L10-80Z");
}

void StoneGate(Easel& easel)
{
    // Scaled by 0.88, each stone ends at y -88. The lintel spans roughly -101 to -79 and is drawn
    // afterwards, so it hides the stones' tops.
    easel.BothSides([&] { easel.Place({{-33, 0}, {0.8f, 0.88f}}, [&] { StandingStone(easel); }); });
    easel.Shape(easel.Land(), "M-52-80-54-96-44-101 46-100 53-94 51-79Z");
    easel.Shape(Rim(easel), "M-54-96-44-101 46-100 53-94Z");
}

void Crag(Easel& easel)
{
    // Only the right side is shaped as a rock face; the left is a straight cut at x -120, running
    // down to 30 below the origin.
    easel.Shape(easel.Land(), "M-120 30V-70L-70-84-40-96-10-100H34L42-96 30-84 20-80 8-60 10-44-2-30 4-8 40 30Z");
    easel.Shape(Lerp(easel.Land(), easel.Haze(), 0.16f),
                "M30-84 20-80 8-60 10-44-2-30-1-48-8-58 6-84ZM-30-78-22-60-36-30-34-56Z");
    easel.Shape(Snow, "M-120-70-70-85-40-97-10-101H34L42-96 20-94 6-96-14-91-36-92-58-80-76-79-120-62Z");
}

} // namespace quorvel::landscape
