/*
 * Draws landmarks and bridges around a local origin, building each one from a few filled paths and
 * strokes laid over each other from back to front. Repeated parts such as sails, towers, storeys
 * and arches come from loops or small lambdas, with Place giving each its own position and scale.
 * Some posts and hangers are computed with the same curve as the path they must touch, so the
 * numbers in the formula and in the path have to change together.
 */
#include "theme/landscape/figures/Landmarks.h"

#include <fmt/format.h>

namespace quorvel::landscape {

void Lighthouse(Easel& easel)
{
    // Beams come first, so the tower covers the point they start from. Each call defines its own
    // gradient, and the mirrored group flips the second along with its beam.
    easel.BothSides([&] {
        easel.Shape(easel.Linear({0, 0}, {130, 0}, {{0, easel.Light(0.8f)}, {1, easel.Light(0)}}),
                    "M0-85 130-106V-62L0-81Z");
    });
    easel.Shape(0xFFFFFF, "M-14 1-8-74H8L14 1Z");
    // The stripes follow the taper of the tower, whose half width falls from 14 at y = 1 to 8 at y
    // = -74. At y = -13 that is 14 - 6 * 14 / 75 = 12.9.
    easel.Shape(Crimson, "M-12.9-13-11.7-28H11.7L12.9-13ZM-10.5-43-9.3-58H9.3L10.5-43ZM-9-89Q-6-96 0-98Q6-96 9-89Z");
    // Drawn after the stripes, so it darkens red and white alike.
    easel.Shape(easel.Shadow(0.22f), "M5 1 3-74H8L14 1Z");
    easel.Box(easel.Light(), {-6, -89}, {12, 14});
    easel.Stroke(Charcoal, 0.8f, "M-6-89V-75M6-89V-75M-11-75V-80H11V-75M0-98V-102");
    easel.Shape(Charcoal, "M-12-76H12L9-72H-9ZM-3 1V-6a3 3 0 0 1 6 0V1Z");
    easel.Shape(Lamplight, "M-1.5-33v-5h3v5ZM-1.5-62v-5h3v5Z");
    easel.Glow(easel.Light(0.9f), {0, -83}, 20);
}

void Windmill(Easel& easel)
{
    easel.Shape(0x9C5540, "M-19 2-10-58H10L19 2Z");
    easel.Shape(easel.Shadow(0.3f), "M7 2 4-58H10L19 2Z");
    easel.Shape(0x3F4560, "M-12-57Q-11-71 0-73Q11-71 12-57Z");
    easel.Shape(Plaster, "M-4 2V-7a4 4 0 0 1 8 0V2ZM-2.5-30v-7h5v7Z");
    easel.Stroke(Plaster, 1.2f, "M-22-16H22M-22-20H22M-22-16v-4M-11-16v-4M0-16v-4M11-16v-4M22-16v-4");
    // Four sails a right angle apart, at 32, 122, 212 and 302 degrees.
    for (float turn = 32; turn < 360; turn += 90)
        easel.Place({.at = {0, -61}, .turn = turn}, [&] {
            easel.Box(Plaster, {0, -48}, {11, 38});
            // The 38 unit strokes match the height of the sail cloth above.
            easel.Stroke(0xB08A70, 0.5f, "M5.5-48v38M0-41h11M0-35h11M0-29h11M0-23h11M0-17h11");
            easel.Stroke(Timber, 1.6f, "M0 0V-50");
        });
    easel.Disc(Crimson, {0, -61}, 2.8f);
}

void Castle(Easel& easel)
{
    constexpr Pigment Stone = 0xFBEBDD;
    // Takes the middle, the top and half the width. The foot is always at y = 10, so a top of -74
    // gives a height of 84.
    const auto tower = [&](float x, float top, float half) {
        easel.Box(Stone, {x - half, top}, {half * 2, 10 - top});
        easel.Box(easel.Shaded(Stone, 0.2f), {x + half * 0.3f, top}, {half * 0.7f, 10 - top});
        easel.Box(0x4A4585, {x - 1.5f, top + 6}, {2.6f, 6}, 1.3f);
        // The roof is drawn for a half width of 6 and overhangs it by 2. Scaled by half / 6, a
        // tower of half width 7 gets a roof reaching 9.3 to each side.
        easel.Place({{x, top}, Vec2{half, half} / 6}, [&] {
            easel.Shape(0x4F62C4, "M-8 0Q-2-10 0-21Q2-10 8 0Z");
            easel.Shape(0x3A479C, "M2 0 0-21Q2-10 8 0Z");
            easel.Shape(Crimson, "M-0.3-20V-28L8-26 0.3-23.5V-20Z");
        });
    };
    // These three stand behind the keep and the outer wall, so they are drawn before both.
    tower(3, -74, 7);
    tower(-12, -58, 5);
    tower(19, -52, 5.5f);
    easel.Shape(easel.Shaded(Stone, 0.08f), "M-16 0V-36L-2-48 12-36V0Z");
    easel.Disc(Lamplight, {-2, -35}, 3.2f);
    // Six notched steps of 9 units plus 5 and 8 lead from x = -33 to 34, the middles of the two
    // corner towers, which follow and hide the wall's ends.
    easel.Shape(easel.Shaded(Stone, 0.14f),
                "M-33 10V-24h5v3h4v-3h5v3h4v-3h5v3h4v-3h5v3h4v-3h5v3h4v-3h5v3h4v-3h5v3h8V10Z");
    tower(-33, -34, 6.5f);
    tower(34, -32, 6.5f);
    easel.Shape(0x4A3560, "M-6 6V-8a6 7 0 0 1 12 0V6Z");
}

void Pagoda(Easel& easel)
{
    // The spire's foot at y = -80 disappears behind the top roof, which reaches -83.5.
    easel.Stroke(0xE8B84A, 1.4f, "M0-80V-102M-2-94h4M-3-90h6");
    // Going upwards lets each storey's wall cover the ridge of the roof below. The widths are 1,
    // 0.85, 0.7 and 0.55, while the height stays the same.
    for (float storey = 0; storey < 4; ++storey)
        easel.Place({{0, -storey * 19.5f}, {1 - storey * 0.15f, 1}}, [&] {
            easel.Box(0xC9402F, {-16, -15}, {32, 17});
            easel.Shape(Lamplight, "M-3-1v-9h6v9ZM-12-4v-6h5v6ZM7-4v-6h5v6Z");
            easel.Shape(0x1F3F4A, "M-31-19Q-18-16-9-25H9Q18-16 31-19Q28-13 20-13H-20Q-28-13-31-19Z");
        });
}

void Snowman(Easel& easel)
{
    easel.Oval(SnowShadow, {14, -1}, {40, 5});
    // The arms start inside the middle ball, which then hides their inner ends.
    easel.Stroke(Timber, 1.6f, "M-14-48-36-62M-30-58-38-56M-31-59-32-67M14-48 34-54 40-66M34-54 42-54");
    for (const auto& [y, radius] : {std::pair{-20.f, 24.f}, {-48.f, 18.f}, {-73.f, 13.5f}}) {
        easel.Disc(SnowShadow, {0, y}, radius);
        // The white disc is 2 units smaller and shifted by about 1.9, so it stays just inside the
        // shaded one and leaves a crescent at the lower right.
        easel.Disc(0xFFFFFF, {-1.5f, y - 1.2f}, radius - 2);
    }
    easel.Stroke(Crimson, 5.5f, "M-11-62Q0-56 11-62M8-60Q13-52 12-42");
    easel.Shape(Charcoal, "M-15-81-16-84-10-85-11-100 8-102 9-87 15-88V-85Z");
    easel.Shape(Crimson, "M-10-85-10.3-89 8.7-91 9-87Z");
    for (const Vec2 coal : {Vec2{-6, -76}, {3, -77}, {-2, -50}, {-2, -42}, {-2, -25}})
        easel.Disc(Charcoal, coal, 1.6f);
    easel.Stroke(Charcoal, 0.9f, "M-6-67.5Q-1-64.5 4-68");
    easel.Shape(0xFF8A2A, "M-1-74V-70L-16-70.5Z");
}

void Fence(Easel& easel)
{
    easel.Stroke(Timber, 9, "M-140 0V-84M-46 4-48-90M48 4 50-86M140 0V-82");
    easel.Stroke(Timber, 6, "M-156-62-46-68 156-60M-156-28 48-32 156-26");
}

void Footbridge(Easel& easel)
{
    easel.Shape(0x7A2F35, "M-150 0Q0-132 150 0H112Q0-102-112 0Z");
    easel.Stroke(Crimson, 7, "M-146-5Q0-130 146-5");
    easel.Stroke(Crimson, 4.5f, "M-146-36Q0-161 146-36");
    easel.Stroke(Crimson, 2, "M-146-22Q0-147 146-22");
    for (float along = -1; along <= 1; along += 0.25f) {
        // Gives points on the deck's curve. Its control point lies 125 above the ends, and a
        // quadratic curve rises half of that, 62.5, in the middle. Steps of 0.25 are exact, so
        // both ends get a post.
        const Vec2 foot{along * 146, -5 - 62.5f * (1 - along * along)};
        easel.Line(Crimson, 5, foot, foot - Vec2{0, 36});
        easel.Disc(0xF2C14F, foot - Vec2{0, 39}, 3.6f);
    }
}

void Viaduct(Easel& easel)
{
    // The outline runs along the deck, then back from right to left through the arches.
    std::string arches = "M-160 0V-100H160V0";
    for (int arch = 0; arch < 8; ++arch)
        arches += "h-6l2-74a16 16 0 0 0-32 0l2 74h-6";
    // The darker copy shows 3 units to the right of the front, as the depth of the piers.
    easel.Place({{3, 0}}, [&] { easel.Shape(easel.Shaded(0xA8705F, 0.5f), arches); });
    easel.Shape(0xA8705F, arches);
    easel.Box(Snow, {-160, -101}, {320, 3});
}

void SuspensionBridge(Easel& easel)
{
    easel.BothSides([&] {
        std::string hangers;
        for (float x = 4; x < 90; x += 5) {
            // Runs from 0 where the cable hangs lowest to 1 at the tower, x = 46, and back to 0 at
            // 92. Squared, it matches the two curves of the cable below: x = 23 gives 0.5 and y =
            // -49.5.
            const float fromSag = (x < 46 ? x : 92 - x) / 46;
            const Vec2 top{x, -34 - 62 * fromSag * fromSag};
            hangers += fmt::format("M{} {:.1f}V-26", x, top.y);
            easel.Disc(easel.Light(), top - Vec2{0, 1.6f}, 0.8f);
        }
        easel.Stroke(0xFF5F4F, 0.45f, hangers);
        easel.Stroke(0xFF5F4F, 1.2f, "M0-34Q23-34 46-96Q69-34 92-34");
        easel.Shape(0xFF5F4F, "M40 0 42-100h2.6L44 0ZM48 0 47.4-100H50L52 0ZM0-28H92v4H0Z");
        easel.Stroke(0xFF5F4F, 2, "M44-93h4M44-76h4M44-58h4M44-42h4M43-12h6");
    });
}

} // namespace quorvel::landscape
