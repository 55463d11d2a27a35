/*
 * Draws plants around a local origin, from single silhouettes to flowers built up in layers. Stems
 * and shadows go first, then heads, caps or ribs are painted over them, so the order of calls
 * decides what stays visible. Petals and fern leaflets are generated as one path for each ring or
 * frond. Random tilts and colours come from the easel and make repeated plants differ.
 */
#include "theme/landscape/figures/Plants.h"

#include <fmt/format.h>

namespace quorvel::landscape {

namespace {

/// A ring of petals around the origin, as one path.
std::string Petals(int count, float reach, float plumpness)
{
    const float step = 360 / float(count);
    std::string path = "M0 0";
    for (int i = 0; i < count; ++i) {
        const float angle = float(i) * step;
        // The two control points spread by a share of the step: 5 petals and plumpness 0.66 give
        // 47.5 degrees to each side.
        const Vec2 before = Direction(angle - step * plumpness) * reach;
        const Vec2 after = Direction(angle + step * plumpness) * reach;
        // Each curve leaves the origin and returns to it, so it never touches its control points.
        // The petal's tip lies at 0.75 * reach * cos(spread), about 29 for a reach of 58.
        path += fmt::format("C{:.1f} {:.1f} {:.1f} {:.1f} 0 0", before.x, before.y, after.x, after.y);
    }
    return path;
}

} // namespace

void Grass(Easel& easel)
{
    easel.Shape(easel.Land(),
                "M-22 8Q-26-40-52-66Q-20-46-12-8Q-12-60-22-92Q0-60 0-10Q6-64 24-100Q14-52 12-8Q24-44 52-60"
                "Q28-36 22 8Z");
}

void Reeds(Easel& easel)
{
    easel.Shape(easel.Land(), "M-6 2Q-8-44-26-70Q-4-48-2 2ZM2 2Q6-40 28-58Q10-36 6 2Z");
    easel.Stroke(easel.Land(), 1.1f, "M0 2Q0-50 6-100M-3 2Q-4-40-9-82");
    // Short thick strokes with round ends, laid along the two stems, make the seed heads.
    easel.Stroke(easel.Land(), 4, "M3.8-78 5.2-92M-6.6-62-8.2-75");
}

void Flower::operator()(Easel& easel) const
{
    easel.Shape(0x3F7F3F, "M-2 0Q4-36-2-70H2Q8-36 2 0Z");
    // Flattening happens before the turn, so the bloom tilts as a whole. Its centre is 2 units
    // above the stem's end, which it covers.
    easel.Place({{0, -72}, {1, 0.82f}, easel.Between(-25, 25)}, [&] {
        easel.Shape(easel.OneOf(petals), Petals(5, 58, 0.66f));
        easel.Disc(heart, {0, 0}, 7.5f);
    });
}

void Sunflower(Easel& easel)
{
    easel.Shape(0x357A3C,
                "M-1.5 20Q3-30-1.5-70H1.5Q6-30 1.5 20ZM2-22Q12-44 30-30Q18-14 2-22ZM2-8Q-12-32-28-16Q-14 0 2-8Z");
    easel.Place({{0, -72}, {0.94f, 1}, easel.Between(-30, 30)}, [&] {
        // With 14 petals the step is 25.7 degrees, so a turn of 13 puts this darker ring's petals
        // in the gaps of the ring in front.
        easel.Place({.turn = 13}, [&] { easel.Shape(0xF29A1A, Petals(14, 42, 0.85f)); });
        easel.Shape(0xFFCB2E, Petals(14, 40, 0.85f));
        easel.Disc(0x7A4520, {0, 0}, 13);
        easel.Disc(0x52301C, {0, 0}, 8.5f);
    });
}

void LilyPad(Easel& easel)
{
    easel.Oval(easel.Shadow(0.3f), {0, 5}, {52, 17});
    // The large arc runs nearly all the way round, and the way back through (4, 0) cuts the notch.
    easel.Shape(easel.OneOf({0x5FB45A, 0x7FC863, 0x3F9A58}), "M4 0 44 8A50 17 0 1 1 50-2Z");
}

void WaterLily(Easel& easel)
{
    LilyPad(easel);
    // Mirroring turns one call into a pair, so three calls give six petals and the upright one
    // falls on itself.
    const auto petal = [&](Pigment color, float turn) {
        easel.BothSides(
            [&] { easel.Place({.turn = turn}, [&] { easel.Shape(color, "M0 0Q-17-20 0-42Q17-20 0 0Z"); }); });
    };
    // From dark to light, since later petals lie in front.
    petal(0xF08AB0, 72);
    petal(0xF08AB0, 16);
    petal(0xFFB8D0, 42);
    petal(0xFFE6EE, 0);
}

void Toadstool(Easel& easel)
{
    easel.Shape(0xFBEBD0, "M-9-58Q-8-24-15-4Q-15 3 0 3T15-4Q8-24 9-58Z");
    easel.Oval(0xD9B48F, {0, -56}, {45, 8});
    easel.Shape(0xE8CFA8, "M-9-60H9L13-40Q0-34-13-40Z");
    easel.Shape(0xE04432, "M-48-58C-44-112 44-112 48-58Q48-53 42-56Q0-68-42-56Q-48-53-48-58Z");
    // Shares the cap's lower right corner points, so the shade ends on the same rim.
    easel.Shape(easel.Shadow(0.18f), "M14-97Q44-90 48-58Q48-53 42-56L28-60Q30-82 14-97Z");
    for (const auto& [at, size] :
         {std::pair{Vec2{-28, -72}, 6.f}, {{-10, -87}, 6.f}, {{2, -71}, 5.f}, {{19, -84}, 4.5f}, {{33, -68}, 4.f}})
        easel.Oval(Plaster, at, {size, size * 0.72f});
}

void Fern(Easel& easel)
{
    for (const float lean : {-58.f, -24.f, 10.f, 48.f}) {
        std::string frond = "M-0.6 0 0-96 0.6 0Z";
        // Twelve pairs of leaflets, each starting and ending on the stem. Their length is (104 -
        // up) / 4.5, from 19.1 at the lowest to 2 at the top, and 104 must stay above the loop's
        // end to keep it positive. The path supplies the minus sign of y, so up has to be positive
        // too.
        for (float up = 18; up < 98; up += 7)
            for (const float side : {-1.f, 1.f})
                frond += fmt::format("M0-{0}q{1:.1f} 2 {2:.1f}-8q{3:.1f}-2 {4:.1f} 8Z", up, side * (104 - up) / 7,
                                     side * (104 - up) / 4.5f, -side * (104 - up) / 7, -side * (104 - up) / 4.5f);
        easel.Place({.turn = lean + easel.Between(-8, 8)}, [&] { easel.Shape(easel.Land(), frond); });
    }
}

void Pumpkin(Easel& easel)
{
    easel.Oval(easel.Shadow(0.5f), {0, -2}, {62, 10});
    easel.Shape(0x5F7A3A, "M-8-72Q-6-92 6-100L14-93Q6-88 8-72Z");
    // Ribs overlap from the outside in and get lighter, with the middle one last.
    easel.BothSides([&] { easel.Oval(0xD9561A, {30, -39}, {28, 36}); });
    easel.BothSides([&] { easel.Oval(0xF57A1F, {17, -39}, {25, 39}); });
    easel.Oval(0xFF9C33, {0, -38}, {18, 39});
}

void HayBale(Easel& easel)
{
    easel.Oval(easel.Shadow(0.8f), {34, -2}, {86, 11});
    // The side's straight edge at x = -10 lies behind the middle of the round face, which must be
    // drawn after it.
    easel.Shape(0xD1942F, "M-10-100H44A42 50 0 0 1 44 0H-10Z");
    easel.Stroke(0xB57722, 3, "M14-98A42 48 0 0 1 14-2M32-98A42 48 0 0 1 32-2");
    easel.Oval(0xFFDC7A, {-10, -50}, {44, 50});
    // Half turns of growing radius, from 6 to 33, join into a spiral that stays within the face.
    easel.Stroke(0xDEA640, 3.5f,
                 "M-10-50a6 7 0 0 1 10 4a13 15 0 0 1-25-4a20 23 0 0 1 39 0a26 31 0 0 1-52 0a33 39 0 0 1 62-14");
}

} // namespace quorvel::landscape
