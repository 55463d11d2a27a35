/*
 * Draws animals from fixed path data around a local origin, with negative y going up, so a caller
 * sets position and size from outside. Shapes are painted from back to front, and many limbs start
 * inside a body that is drawn later and hides their ends. Colours written as numbers are pigments
 * and take the scene's light, while a Color such as White keeps its brightness. Geese and
 * WhaleTail also take values from the easel's Between, so their result depends on what was drawn
 * before them.
 */
#include "theme/landscape/figures/Animals.h"

namespace quorvel::landscape {

void Bird(Easel& easel)
{
    easel.Shape(easel.Land(), "M0 0Q-34-44-90-26Q-36-66 0-22Q40-72 92-38Q38-48 0 0Z");
}

void Geese(Easel& easel)
{
    // Nine geese, with the leader at place 0 on the origin. Place 4 has size 1.28 and sits at
    // (-537.6, 312), place -4 has size 0.72 and sits at (-302.4, -104), so the lower arm looks
    // nearer. Whole steps are exact in a float, so the last goose is not lost to rounding.
    for (float place = 4; place >= -4; --place) {
        const float back = std::abs(place);
        const float size = 1 + place * 0.07f;
        easel.Place({{-back * 105 * size, place * 52 + back * 26}, {size, size}, -10}, [&] {
            easel.Shape(easel.Land(), "M-40 2Q-16-8 10-4L34-6Q40-10 44-6L52-4 42-1 14 3Q-6 16-40 2Z");
            // A negative scale flips the wings below the body at 70% of their height: a tip at y =
            // -50 lands at 35. The body lies outside this Place and stays upright.
            easel.Place({.scale = {1, easel.Between(0, 1) < 0.35f ? -0.7f : 1}}, [&] {
                easel.Shape(easel.Land(), "M8 0Q8-22 0-30L-26-50Q-14-24-16 0ZM10 0Q20-20 10-42L0-20Z");
            });
        });
    }
}

void Stag(Easel& easel)
{
    easel.Shape(easel.Land(), "M-30-44Q-24-49-10-47Q4-47 10-51L16-66 10-72 18-70Q22-73 26-69L35-64Q35-61 32-61L25-60"
                              "Q26-46 19-35L17-18 18 0H15L13-18 11-30 8-17 9 0H6L4-17V-30Q-6-28-15-32L-18-19-15 0H-18"
                              "L-23-19-22-28-28-18-28 0H-31L-32-20Q-28-28-31-38L-34-39Z");
    // Antlers are open lines, too thin for the filled outline above.
    easel.Stroke(easel.Land(), 1.5f,
                 "M20-70Q8-78 6-96M13-77 3-80M9-84 14-93M7-89 0-93M22-70Q30-80 29-98M27-79 36-83"
                 "M29-86 22-93M29-90 35-96");
}

void Camel(Easel& easel)
{
    easel.Shape(easel.Land(), "M-34-44Q-30-56-20-60Q-10-74 2-60Q10-52 20-50Q28-50 28-62Q28-74 38-73L48-69Q48-64 38-64"
                              "Q38-42 16-36L15-20 22 0H18L10-20 8-32 4-18 3 0H-1V-19L0-33Q-10-32-18-36L-18-20-12 0H-16"
                              "L-23-20-25-32-30-19-33 0H-37L-34-21-32-38-37-28Z");
    // The long way round an arc of radius 5.5 between two points 6 apart makes a nearly full
    // circle, the rider's head.
    easel.Shape(easel.Land(), "M-17-62Q-17-80-11-85A5.5 5.5 0 1 1-5-85Q0-78 0-60Z");
    // The cloth rises to y = -63 in its middle and so covers the rider's lower edge at -62 to -60.
    // Drawn earlier, it would leave that edge in view.
    easel.Shape(Crimson, "M-22-60Q-10-66 4-60L5-44H-21Z");
    easel.Stroke(0xFFD36B, 1.6f, "M-21-45H5");
}

void Giraffe(Easel& easel)
{
    easel.Shape(easel.Land(),
                "M-22-42Q-18-49-4-53Q6-60 17-90L13-94 18-93 18-100H20L21-94Q25-94 33-86Q32-83 29-84L22-86"
                "Q17-66 13-46L10-36 11-18 14 0H11L7-18 5-32 2-17 1 0H-2L-1-18-1-35Q-8-34-12-35L-13-19-10 0"
                "H-13L-17-19-18-28-21-18-22 0H-25L-24-19-22-36-26-24-27-25Z");
}

void Wolf(Easel& easel)
{
    // The pieces are joined with nothing between them. The last one starts with a space because
    // "-6" and "4" would otherwise merge into -64.
    easel.Shape(easel.Land(),
                "M-28 0Q-52 4-64-12Q-46-6-34-12Q-34-36-12-52Q-6-60-6-68L-14-73-4-77-9-84 4-83Q12-90 22-101"
                "L25-97 20-89 29-93Q26-82 21-74Q28-60 24-54L26-50Q20-40 19-30V-5L25-3V0H11L8-26 2-14-2-6"
                " 4-3V0Z");
}

void Sheep(Easel& easel)
{
    // Legs start at y = -30, inside the fleece, and must be drawn before it.
    easel.Stroke(Charcoal, 8, "M-28-30V-2M-12-30V0M16-30V-2M30-30V0");
    // The relative arcs add up to zero in x and y, which brings the outline back to (-40, -32).
    // Changing one step without balancing it elsewhere makes Z close the fleece with a straight
    // cut.
    easel.Shape(0xFFFDF5,
                "M-40-32a17 17 0 0 1-8-32a18 18 0 0 1 26-18a19 19 0 0 1 34 0a18 18 0 0 1 28 14a19 19 0 0 1-2 36"
                "a17 15 0 0 1-26 6a17 15 0 0 1-26 0a17 15 0 0 1-26-6Z");
    easel.Shape(Charcoal, "M40-76Q56-82 66-58Q68-46 56-46Q42-50 39-64Q26-60 26-68Z");
    easel.Disc(0xFFFDF5, {46, -79}, 9);
    easel.Disc(0xFFFDF5, {54, -64}, 2);
}

void Crane(Easel& easel)
{
    easel.Oval(easel.Haze(0.35f), {0, 0}, {18, 2});
    // Legs begin at y = -42 and the neck at -58, both inside the white body, which has to follow
    // them.
    easel.Stroke(Charcoal, 1.2f, "M-2-42-3-21-1 0M3-42 10-27-1-22");
    easel.Shape(Charcoal, "M-14-56Q-32-50-34-34L-27-39-26-32-20-40-10-42Z");
    easel.Stroke(Charcoal, 4.2f, "M13-58C26-66 10-82 16-93");
    easel.Shape(0xFFFFFF, "M-24-45Q-14-66 8-63Q14-64 16-66L20-61Q18-42-2-40Q-14-40-24-45Z");
    easel.Stroke(0xD0D6D9, 0.9f, "M8-55Q2-44-14-47");
    easel.Shape(0xD9B45F, "M20-96 35-92 20-92.5Z");
    easel.Oval(0xFFFFFF, {17.5f, -95}, {4, 3.2f});
    easel.Oval(Crimson, {18.5f, -97.4f}, {2.6f, 1.4f});
    easel.Disc(Charcoal, {19.4f, -95}, 0.6f);
}

void Swan(Easel& easel)
{
    easel.Oval(White.WithAlpha(0.25f), {-6, 4}, {72, 8});
    easel.Stroke(0xFFFFFF, 11, "M34-14C52-38 16-62 24-84Q32-100 44-86");
    easel.Shape(0xFFFFFF, "M-66-40Q-46-28-20-32H30Q52-20 36 2H-36Q-58-8-66-40Z");
    easel.Shape(0xE0ECF2, "M20-16Q12-52-24-52L-50-58-42-46-54-46-42-34-48-31Q-24 0 20-16Z");
    easel.Shape(0xF2802E, "M48-89 60-73 42-81Z");
    easel.Shape(Charcoal, "M42-90 49-89 43-81Z");
}

void Penguin(Easel& easel)
{
    easel.Oval(SnowShadow, {4, 0}, {34, 5});
    // Each half reaches to x = -1, past the mirror axis, so the two overlap and no seam shows down
    // the middle.
    easel.BothSides([&] {
        easel.Oval(0xFF9F2E, {11, -1}, {10, 4});
        easel.Shape(Charcoal, "M0-100Q20-100 21-72Q38-52 39-28Q32-30 28-42Q30-2-1-2V-100Z");
    });
    // Belly, eyes and beak are centred around x = 2 to 3, which turns the bird slightly to the
    // right. They would lose that inside BothSides.
    easel.Shape(0xFFFFFF, "M2-82Q6-92 13-87Q18-82 15-70C28-40 26-5 2-5S-24-40-11-70Q-14-82-9-87Q-2-92 2-82Z");
    easel.Oval(0xFFE29A, {2, -66}, {12, 5});
    easel.Disc(Charcoal, {-5, -81}, 2);
    easel.Disc(Charcoal, {10, -81}, 2);
    easel.Shape(0xFF9F2E, "M-2-77H8L3-70Z");
}

void PolarBear(Easel& easel)
{
    easel.Oval(0xA8C2E6, {0, 0}, {84, 7});
    // The far legs are darker and go first, so the body hides their tops.
    easel.Shape(0xDECDB0, "M-44-40-30 0H-8V-6L-16-10-16-40ZM14-40 8 0H30V-6L26-10 36-40Z");
    easel.Shape(0xFFF3D9,
                "M-70-56Q-68-96-26-94Q0-90 18-92Q36-90 52-82Q52-92 59-90Q63-88 63-83Q76-80 80-72L94-64Q94-54 82-54"
                "Q62-50 48-44L52-10 62-6V0H36L22-34Q-4-26-30-34L-50-10-44-5V0H-68L-66-30Z");
    easel.Disc(Charcoal, {92, -63}, 3.6f);
    easel.Disc(Charcoal, {73, -71}, 2);
}

void Fox(Easel& easel)
{
    easel.Shape(0xD9561F, "M-6 0C-50 6-70-20-58-52Q-38-40-34-24-28-12-6-14Z");
    easel.Shape(Plaster, "M-58-52Q-46-45-40-36L-48-37-50-29-56-33-60-26Q-63-40-58-52Z");
    easel.Shape(0xF2762A, "M-22 0Q-32-34 0-58L-2-76 0-100 13-84H20L30-99 33-76Q38-70 50-67Q44-57 28-56Q30-38 22-24V0Z");
    easel.Shape(Plaster, "M8-68Q28-64 50-67Q44-57 28-56Q30-38 20-26Q8-42 14-56Z");
    easel.Shape(0x3F2428, "M2-93 9-83 2-80ZM29-92 30-80 24-83ZM13-16H22V-4L27 0H13Z");
    easel.Disc(0x3F2428, {49, -67}, 2.6f);
    easel.Disc(0x3F2428, {27, -73}, 1.9f);
}

void WhaleTail(Easel& easel)
{
    // Because the callback runs once for each side, drips and foam vary from left to right while
    // the tail itself is symmetrical.
    easel.BothSides([&] {
        easel.Shape(0x1F3A5F, "M-1 10H17Q8-22 10-44C20-58 58-54 68-98C50-84 16-100-1-76Z");
        easel.Shape(0xA8C9DE, "M6-64C18-66 48-64 60-88C42-80 20-90 6-74Z");
        for (float x = 20; x < 66; x += 5.5f) {
            // The squared term follows the fluke as it rises outwards: before the random drop, x =
            // 20 gives y = -54.7 and x = 64 gives -79.3.
            const Vec2 drip{x, -52 - x * x / 150 + easel.Between(2, 10)};
            easel.Line(White.WithAlpha(0.65f), 1, drip, drip + Vec2{0, easel.Between(6, 22)});
            easel.Disc(White.WithAlpha(0.8f), drip + Vec2{0, easel.Between(28, 44)}, 1);
        }
        // Foam shrinks outwards but keeps a positive radius: 9.2 to 13.2 at x = 4, and 2.2 to 6.2
        // at x = 39, the last step.
        for (float x = 4; x < 40; x += 7)
            easel.Disc(White, {x, 5}, 12 - x / 5 + easel.Between(-2, 2));
    });
}

} // namespace quorvel::landscape
