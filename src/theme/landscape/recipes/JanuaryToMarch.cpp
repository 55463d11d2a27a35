/*
 * Builds twelve gallery pictures as plain data: a name, a mood, a number and a list of ingredients
 * for each. JanuaryToMarch only describes the scenes, with no drawing and no state kept between
 * calls. The lists run, as a rule, from the far layers to the near ones: Stars or a Sun open them,
 * Hills and Peaks follow, and figures and Snowfall come late. A Lake takes a list of its own,
 * which nests one scene inside another, so whether an ingredient sits in the inner or the outer
 * list is part of the picture.
 */
#include "theme/landscape/recipes/Ingredients.h"
#include "theme/landscape/recipes/Recipes.h"

namespace quorvel::landscape {

// clang-format off
Quarter JanuaryToMarch()
{
    // The outer braces open the std::array and the inner ones the plain array inside it. A
    // thirteenth entry would not compile, while one too few raises no count error and leaves an
    // empty-initialized Recipe at the end. Designated fields have to keep their declared order,
    // and those left out take their defaults. Within a picture, layers climb together: the Hills
    // of the cabin scene go from y 960 to 1110 to 1400 while depth goes 0.45, 0.85, 1. Some
    // figures depend on each other's numbers: the Viaduct's 1350 less its 400 is 950, close to the
    // Train's y of 946.
    return {{
        {"Aurora", Moods::PolarNight, 1060, {
            Stars{130},
            Lake{{Aurora{520, 330, 0x4FD6E8}, Aurora{820, 560},
                  Peaks{{{470, 850}, {140, 790}, {770, 760}}, 0.45f, 110},
                  Hills{.y = 1045, .depth = 0.9f, .swing = 10}, Row{Pine, 34, 62}}},
            Hills{.y = 1500, .depth = 1, .tilt = 120}, Row{Pine, 3, 380, 0, 220}, Row{Boulder, 3, 60, 600, 900}}},
        {"Cabin in the snow", Moods::BlueHour, 950, {
            Stars{50}, Crescent{{220, 420}}, Peaks{{{690, 560}, {230, 680}}, 0.1f, 130},
            Hills{.y = 960, .depth = 0.45f}, Row{Pine, 24, 120},
            Hills{.y = 1110, .depth = 0.85f, .swing = 12, .cover = Snow},
            Row{SnowyFir, 3, 320, 0, 230}, Row{SnowyFir, 3, 340, 690, 900}, Put{Cabin, {450, 1170}, 270},
            Hills{.y = 1400, .depth = 1, .cover = Snow}, Put{SnowyFir, {100, 1580}, 420}, Put{Fence, {700, 1470}, 110},
            Snowfall{}}},
        {"Penguins", Moods::PolarDawn, 900, {
            Sun{{660, 600}, 80}, Streaks{200, 560},
            Lake{{Put{Iceberg, {800, 900}, -170, 0, 0.3f}, Put{Iceberg, {270, 900}, 390}}},
            Strew{IceFloe, 9, 960, 1560, 35, 110}, Put{IceFloe, {470, 1230}, 330},
            Put{Penguin, {360, 1220}, 240}, Put{Penguin, {610, 1225}, -210}, Put{Penguin, {490, 1260}, 120}}},
        {"Cable car", Moods::Alpine, 1150, {
            Sun{{200, 330}, 60}, Streaks{220, 620},
            Peaks{{{120, 800}, {820, 760}}, 0.1f, 130}, Peaks{{{500, 640}}, 0.5f, 260},
            CloudBank{1200}, Peaks{{{790, 1090}, {90, 1130}}, 0.7f, 110},
            Hills{.y = 1470, .depth = 1, .cover = Snow}, Row{SnowyFir, 10, 200}, Put{CableCar, {330, 810}, 270}}},

        {"Stag among birches", Moods::Frost, 1100, {
            Sun{{450, 800}, 150}, Hills{.y = 1020, .depth = 0.1f}, Trunks{14, 190},
            Hills{.y = 1110, .depth = 0.4f, .swing = 16}, Trunks{22, 230},
            Hills{.y = 1190, .depth = 0.8f, .swing = 10, .cover = Snow}, Put{Stag, {440, 1215}, 460},
            Hills{.y = 1400, .depth = 1, .cover = Snow}, Trunks{44, 250, true}, Snowfall{60}}},
        {"Sky lanterns", Moods::Plum, 1150, {
            Stars{60},
            Lake{{Hills{.y = 1020, .depth = 0.1f, .swing = 60}, Hills{.y = 1120, .depth = 0.7f, .swing = 18},
                  Stand{Pagoda, 690, 200}, Row{Pine, 9, 80, 0, 380}, Strew{SkyLantern, 22, 1000, 300, 14, 48}}},
            Put{SkyLantern, {690, 380}, 110, 6}, Put{SkyLantern, {190, 260}, 90, -5},
            Put{SkyLantern, {350, 720}, 200, -4},
            Put{Canoe, {330, 1330}, 100}}},
        {"Snowman", Moods::Thaw, 1000, {
            Clouds{220, 520, 0.7f}, Hills{.y = 880, .swing = 60}, Hills{.y = 990, .depth = 0.45f, .cover = Snow},
            Stand{House{{Crimson}, {Snow}}, 160, 95}, Row{BareTree, 2, 230, 680, 900},
            Hills{.y = 1150, .depth = 1, .swing = 20, .cover = Snow}, Stand{Fence, 760, 110}, Stand{SnowyFir, 60, 300},
            Put{Snowman, {440, 1260}, 640}, Hills{.y = 1480, .depth = 1, .cover = Snow}, Snowfall{}}},
        {"Winter express", Moods::Ember, 1000, {
            Sun{{700, 640}, 90}, Peaks{{{850, 740}, {140, 640}, {480, 760}}, 0.1f, 110},
            Hills{.y = 1150, .depth = 0.4f}, Row{Pine, 22, 110},
            Put{Viaduct, {450, 1350}, 400}, Put{Train, {660, 946}, 105},
            Hills{.y = 1330, .depth = 0.8f, .cover = Snow},
            Row{SnowyFir, 3, 240, 0, 230}, Row{SnowyFir, 3, 220, 660, 900},
            Hills{.y = 1500, .depth = 1, .cover = Snow}, Snowfall{50}}},

        {"Rainbow", Moods::Shower, 1000, {
            Rainbow{{450, 960}, 520}, Clouds{220, 420, 0.7f}, CloudBank{930},
            Hills{.y = 950, .depth = 0.1f}, Hills{.y = 1040, .depth = 0.4f}, Row{Tree{}, 3, 120, 600, 860},
            Hills{.y = 1140, .depth = 0.6f, .tilt = 80}, Hills{.y = 1380, .depth = 0.85f},
            Put{Sheep, {180, 1170}, 70}, Put{Sheep, {680, 1230}, -100}, Put{Sheep, {380, 1290}, 150},
            Strew{Flower{{0xFFFFFF, 0xFFE070}, 0xF2A52A}, 30, 1420, 1610, 30, 70}}},
        {"Waterfall", Moods::Glen, 1180, {
            Sun{{450, 330}, 70}, Hills{.y = 520, .depth = 0.35f, .swing = 20}, Row{Pine, 20, 110},
            Lake{{Cliff{.left = 200, .right = 700, .top = 560, .depth = 0.55f, .rock = 0x3F6470},
                  Waterfall{{450, 548}, 200},
                  Cliff{.left = -60, .right = 240, .top = 480, .rock = 0x4F8088}, Row{Pine, 4, 190, 0, 220},
                  Cliff{.left = 670, .right = 960, .top = 640, .rock = 0x4F8088}, Row{Tree{}, 2, 190, 690, 900}}},
            Put{Boulder, {250, 1192}, 90, 0, 0.75f}, Put{Boulder, {660, 1196}, -110, 0, 0.75f},
            Hills{.y = 1540, .depth = 1}, Stand{Fern, 110, 330}, Stand{Fern, 800, 280}}},
        {"Kites", Moods::Breeze, 1200, {
            CloudBank{1010}, Clouds{200, 620, 0.6f},
            Put{Kite, {760, 760}, 110, 10}, Put{Kite, {220, 560}, 160, -14}, Put{Kite, {520, 660}, 290, 8},
            Hills{.y = 1170}, Hills{.y = 1270, .depth = 0.45f}, Stand{House{}, 720, 80}, Stand{Tree{}, 820, 130},
            Hills{.y = 1400, .depth = 0.8f, .tilt = 120}, Strew{Flower{{0xFFD93F}, 0xF2862A}, 34, 1460, 1610, 35, 70}}},
        {"Cranes", Moods::Marsh, 980, {
            Sun{{450, 520}, 150},
            Lake{{Hills{.y = 880, .swing = 50}, Hills{.y = 955, .depth = 0.3f, .swing = 16}, Row{Reeds, 24, 60}}},
            Put{Crane, {320, 1240}, 520}, Put{Crane, {650, 1190}, -390},
            Hills{.y = 1590, .depth = 1, .swing = 10}, Row{Reeds, 5, 460, 0, 220}, Row{Reeds, 6, 360, 600, 900}}},
    }};
}
// clang-format on

} // namespace quorvel::landscape
