/*
 * Draws trees from the foot of the trunk up to about y -100, plus a branch and willow strands that
 * start at the origin. The silhouettes use the land's colour alone, and the others layer fixed or
 * chosen colours from back to front. Both firs share FirTiers, the bare tree grows by recursion in
 * Limb, and Foliage only builds path text, which Tree fills in three tones. The easel's Between,
 * Within and OneOf vary sizes, places and colours.
 */
#include "theme/landscape/figures/Trees.h"

#include <fmt/format.h>

namespace quorvel::landscape {

namespace {

void FirTiers(Easel& easel, Pigment needles, bool snowy)
{
    easel.Box(Timber, {-3, -12}, {6, 14});
    // Goes from the lowest tier to the top, so that each tier overlaps the one beneath. Tier 3 has
    // its tip at y -55 and a scale of 1.05 by 1.1; tier 0 has its tip at -100 and a scale of 0.42
    // by 0.62.
    for (float tier = 3; tier >= 0; --tier) {
        easel.Place({{0, -100 + tier * 15}, {0.42f + tier * 0.21f, 0.62f + tier * 0.16f}}, [&] {
            easel.Shape(needles, "M0 0Q12 24 30 39Q20 43 14 39Q0 47-14 39Q-20 43-30 39Q-12 24 0 0Z");
            if (snowy)
                easel.Shape(Snow, "M0-1Q10 20 24 33Q15 36 10 30Q2 39-6 31Q-14 37-24 33Q-10 20 0-1Z");
            // Shades the right half last, so that the snow is darkened along with the needles.
            easel.Shape(easel.Shadow(0.18f), "M0 0Q12 24 30 39Q20 43 14 39Q8 43 2 43Z");
        });
    }
}

// Draws one straight piece, then calls itself for two shorter ones from its end, turned 14 to 38
// degrees to either side. `forks` counts down to 0, which ends the recursion; 5 gives 63 lines,
// and each further fork about doubles that.
void Limb(Easel& easel, Vec2 from, float angle, float length, int forks)
{
    const Vec2 to = from + Direction(angle) * length;
    // Thickness grows by 1.7 per remaining fork: 0.35 for a twig, about 4.97 at 5 forks.
    easel.Line(easel.Land(), 0.35f * std::pow(1.7f, float(forks)), from, to);
    if (forks == 0)
        return;
    for (const float side : {-1.f, 1.f})
        Limb(easel, to, angle + side * easel.Between(14, 38), length * easel.Between(0.66f, 0.84f), forks - 1);
}

/// Small leaves all over an oval, as one path.
std::string Foliage(Easel& easel, Vec2 center, Vec2 radii, int count)
{
    std::string path;
    for (int i = 0; i < count; ++i) {
        // Turning 137.5 degrees per leaf keeps neighbours from lining up in spokes, and the square
        // root spreads them evenly over the area: leaf 55 of 110 sits at 0.71 of the radii, with
        // half the leaves inside it.
        const Vec2 at = center + Direction(float(i) * 137.5f) * radii * std::sqrt(float(i) / float(count));
        const Vec2 tip = Direction(easel.Between(20, 160)) * easel.Between(4.5f, 6.5f);
        // At right angles to the leaf's length. The two curves bulge by it to opposite sides, and
        // the second ends where the first began, which closes the leaf.
        const Vec2 belly = Vec2{-tip.y, tip.x} * 0.55f;
        path += fmt::format("M{:.1f} {:.1f}q{:.1f} {:.1f} {:.1f} {:.1f}q{:.1f} {:.1f} {:.1f} {:.1f}", at.x, at.y,
                            tip.x / 2 + belly.x, tip.y / 2 + belly.y, tip.x, tip.y, -tip.x / 2 - belly.x,
                            -tip.y / 2 - belly.y, -tip.x, -tip.y);
    }
    return path;
}

} // namespace

void Pine(Easel& easel)
{
    easel.Shape(easel.Land(), "M0-100 11-72H6L18-46H11L25-20H17L31 8H-31L-17-20H-25L-11-46H-18L-6-72H-11Z");
}

void BareTree(Easel& easel)
{
    // The root flare narrows to 4.8 wide at y -20, close to the first limb's thickness, so the two
    // read as one trunk.
    easel.Shape(easel.Land(), "M-7 2Q-2-4-2.4-20H2.4Q2-4 7 2Z");
    Limb(easel, {0, 0}, -90, 29, 5);
}

void Acacia(Easel& easel)
{
    easel.Stroke(easel.Land(), 5, "M0 0Q4-24-2-40Q-12-58-30-72M-2-40Q12-56 16-84");
    easel.Stroke(easel.Land(), 2.2f, "M1-32Q30-48 48-66M-14-58Q-12-74-16-86M11-62Q26-72 32-86M-22-66-48-72");
    for (const Vec2 crown : {Vec2{-38, -72}, {-8, -87}, {22, -85}, {50, -66}})
        easel.Place({crown}, [&] {
            easel.Shape(easel.Land(), "M-28 1Q-28-5-18-6Q-14-12-4-10Q4-14 12-9Q22-10 24-4Q32-2 28 2Q0 5-28 1Z");
        });
}

void Palm(Easel& easel)
{
    easel.Shape(easel.Land(), "M-3 2Q-2-46 18-82L20-81Q4-46 3 2Z");
    // A negative x scale mirrors the frond, and the turn changes sign with it, so both sides get
    // the same four lifts, each varied by up to 7 degrees.
    for (const float side : {-1.f, 1.f})
        for (const float lift : {-58.f, -22.f, 10.f, 42.f})
            easel.Place({{19, -82}, {side * 0.8f, 0.8f}, side * (lift + easel.Between(-7, 7))}, [&] {
                easel.Shape(easel.Land(), "M0 0Q22-16 42 8L35 3 34 7 29 1 27 5 23-1 20 4 17-1 13 3 11-1 7 3Z");
            });
    easel.Disc(easel.Land(), {17, -78}, 2.4f);
    easel.Disc(easel.Land(), {21.5f, -78}, 2.2f);
}

void Cactus(Easel& easel)
{
    easel.Stroke(easel.Land(), 14, "M0 2V-93");
    easel.Stroke(easel.Land(), 10, "M0-34H-10Q-21-34-21-46V-64M0-48H10Q21-48 21-60V-78");
    easel.Stroke(easel.Light(0.16f), 1.2f, "M3.5-4V-93M-1.5-4V-95M-19-46V-64M23-60V-78");
}

void SnowyFir(Easel& easel)
{
    FirTiers(easel, 0x24605F, true);
}

void FestiveFir(Easel& easel)
{
    easel.Glow(Lamplight.WithAlpha(0.45f), {0, -48}, 72);
    FirTiers(easel, 0x23905F, false);
    for (float swag = 0; swag < 4; ++swag) {
        const float half = 8 + swag * 5.4f;
        // Dividing by `half` keeps the bulbs 3.4 units apart across, however wide the row: the top
        // row, 8 to each side, gets 5 bulbs and the bottom one, 24.2 to each side, gets 15.
        for (float along = -1; along <= 1; along += 3.4f / half) {
            // The squared term lets the middle sag by 4, and the last one sets the right end 6
            // lower than the left.
            const Vec2 bulb{along * half, -82 + swag * 19 + (1 - along * along) * 4 + along * 3};
            easel.Disc(Lamplight.WithAlpha(0.3f), bulb, 1.7f);
            easel.Disc(easel.Light(), bulb, 0.8f);
        }
        for (float along = -0.8f; along < 1; along += 11 / half)
            easel.Disc(Color::FromRgb(easel.OneOf({0xF2555F, 0xF2555F, 0xFFB92E, 0x6FC4FF})),
                       {along * half, -72 + swag * 19.f + along * 2 - swag}, 2);
    }
    easel.Glow(Lamplight, {0, -102}, 22);
    easel.Shape(easel.Light(),
                "M0-111 2.4-105 8.6-104.6 3.8-100.6 5.3-94.5 0-98-5.3-94.5-3.8-100.6-8.6-104.6-2.4-105Z");
}

void Cypress(Easel& easel)
{
    easel.Shape(0x3A7548, "M0-100C9-76 16-24 6 0H-6C-16-24-9-76 0-100Z");
    easel.Shape(0x245540, "M0-100C9-76 16-24 6 0H-1C5-30 3-70 0-100Z");
}

void Tree::operator()(Easel& easel) const
{
    // Chosen once, so that the crown and all its leaves are tones of the same colour.
    const Pigment color = easel.OneOf(leaves);
    easel.Shape(Timber, "M-6 2Q-2-10-3-26L-14-44-11-45 0-32 10-46 13-44 3-26Q2-10 6 2Z");
    easel.Shape(easel.Shaded(color, 0.2f),
                "M-26-36a17 17 0 0 1-8-31a19 19 0 0 1 18-22a19 19 0 0 1 34 2a18 18 0 0 1 17 21"
                "a16 16 0 0 1-9 30a20 14 0 0 1-25-3a20 14 0 0 1-27 3Z");
    easel.Shape(color, "M-30-47a14 14 0 0 1-4-20a19 19 0 0 1 18-22a19 19 0 0 1 34 2a14 14 0 0 1 6 23a15 15 0 0 1-24 10"
                       "a19 15 0 0 1-30 7Z");
    // Three hundred-odd leaves are drawn for the nearest trees only. The groups go from dark to
    // light while shrinking and moving up and to the left, which makes the light seem to fall from
    // there.
    if (easel.Depth > 0.95f) {
        easel.Shape(easel.Shaded(color, 0.2f), Foliage(easel, {0, -66}, {44, 35}, 110));
        easel.Shape(color, Foliage(easel, {-3, -70}, {39, 31}, 170));
        easel.Shape(easel.Sunlit(color, 0.32f), Foliage(easel, {-9, -79}, {27, 19}, 46));
    }
    if (!fruit)
        return;
    // Fixed spots keep the fruit apart and inside the crown; a shift of at most 2 units each way
    // hides the pattern.
    for (const Vec2 at :
         {Vec2{-28, -46}, {-14, -60}, {-24, -74}, {0, -86}, {6, -66}, {22, -72}, {28, -48}, {11, -45}, {-10, -43}})
        easel.Place({at + easel.Within({-2, -2}, {2, 2})}, [&] {
            easel.Shape(*fruit, "M0-2.6C5-5 5 4.6 0 3.2C-5 4.6-5-5 0-2.6Z");
            easel.Disc(White.WithAlpha(0.5f), {-1.6f, -1}, 0.8f);
        });
}

void BlossomBranch(Easel& easel)
{
    easel.Shape(0x4A2F3F, "M0-3Q22 2 38 10 62 14 100 34 60 17 37 13.5 20 7 0 4Z");
    easel.Stroke(0x4A2F3F, 1.1f, "M20 4Q36-8 58-9M37 12Q42 26 54 36M58 16Q72 8 86 10M10 3Q14 18 24 28");
    for (const Vec2 spur : {Vec2{16, 14},
                            {24, 27},
                            {30, -2},
                            {44, -8},
                            {57, -9},
                            {43, 24},
                            {54, 35},
                            {50, 13},
                            {70, 10},
                            {85, 10},
                            {74, 22},
                            {94, 30},
                            {8, -3}})
        for (int flower = 0; flower < 3; ++flower) {
            const Vec2 at = spur + easel.Within({-5, -5}, {5, 5});
            // A flower with five like petals looks the same after 72 degrees, so this range covers
            // every orientation.
            easel.Place({at, Vec2{1, 1} * easel.Between(0.26f, 0.42f), easel.Between(0, 72)}, [&] {
                easel.Shape(
                    easel.OneOf({0xFFC4D6, 0xFFE3EC, 0xFFA8C4}),
                    "M0 4A4.4 4.4 0 1 1-3.8 1.2A4.4 4.4 0 1 1-2.4-3.2A4.4 4.4 0 1 1 2.4-3.2A4.4 4.4 0 1 1 3.8 1.2"
                    "A4.4 4.4 0 1 1 0 4Z");
                easel.Disc(0xE8608F, {0, 0}, 2.2f);
            });
        }
}

void WillowStrands(Easel& easel)
{
    // Strands get shorter to the right: before the random factor, 100 at x 0 and about 36 at the
    // last, x 58.5.
    for (float x = 0; x < 60; x += 4.5f) {
        const float length = (100 - x * 1.1f) * easel.Between(0.7f, 1.05f);
        std::string leaves;
        // Leaves alternate sides every 2.4 units. The y * y / 1600 term bends the strand to the
        // right, by 6.25 at y 100.
        for (float y = 0, side = 1; y < length; y += 2.4f, side = -side)
            leaves += fmt::format("M{:.1f} {:.1f}q{:.1f} 1.5 {:.1f} 6q{:.1f}-2 {:.1f}-6Z", x + y * y / 1600, y,
                                  side * 2.4f, side * 2.2f, side * -2.2f, side * -2.2f);
        easel.Shape(easel.OneOf({0x2F8A55, 0x5FB45A, 0x1F6B4F, 0x8CCB5F}), leaves);
    }
}

} // namespace quorvel::landscape
