/*
 * Builds a set of twelve picture recipes, each with a title, a mood, a number and the layers that
 * make up the scene. The order of the layers carries meaning. Stand and Row take both the crest
 * and the depth of the last land, so they have to follow the Hills or Cliff they belong to, and a
 * new land put between them would carry the figures off. Sun and Moon come before Sea or Lake,
 * whose ripples read where the light is. What is listed inside a Lake is mirrored in its water;
 * what follows the Lake is painted over it.
 */
#include "theme/landscape/recipes/Ingredients.h"
#include "theme/landscape/recipes/Recipes.h"

namespace quorvel::landscape {

// clang-format off
Quarter AprilToJune()
{
    // Put does not look at the land: it uses depth 1 unless a fifth value is given, as with the
    // pinnacles at 0.62, where the 0 before it is the turn. Negative sizes mirror a figure, so
    // that a pair of branches or trees can face each other. In "Balloons" the Strew runs upward,
    // from 1100 to 900, so the small ones hang low and the large ones high. In "Poppies" sizes and
    // heights grow together: the flower halfway through the 130 lies near 1272 and is about 81
    // tall, before its random factor.
    return {{
        {"Blossom and volcano", Moods::Blossom, 1080, {
            Streaks{480, 860},
            Lake{{Put{Volcano, {470, 1080}, 420}, Hills{.y = 1066, .depth = 0.7f, .swing = 8},
                  Row{Tree{{0xFFB8D0, 0xFFD6E3}}, 16, 66}}},
            Put{BlossomBranch, {910, 200}, -520, 6},
            Put{BlossomBranch, {-10, 380}, 620, -6}, Flurry{{0xFFC4D6, 0xFFE3EC}}}},
        {"Tulip fields", Moods::Morning, 1000, {
            Clouds{240, 500, 0.7f}, CloudBank{880}, Hills{.y = 985, .depth = 0.45f, .swing = 6}, Row{Tree{}, 9, 60},
            Stand{Windmill, 170, 150}, Field{{380, 1000}, {0xEF3F4F, 0xFFC92E, 0xF57FB0, 0xFFF3E0, 0xF2802E}},
            Put{Windmill, {570, 1020}, 540}}},
        {"Garden bridge", Moods::Peach, 1060, {
            Sun{{450, 560}, 110},
            Lake{{Hills{.y = 840, .swing = 60}, Hills{.y = 1010, .depth = 0.35f},
                  Row{Tree{{0xFFC4D6, 0x8FB890}}, 8, 160},
                  Put{Tree{{0xFF9FC0}}, {90, 1050}, 560}, Put{Tree{{0xFFC4D6}}, {830, 1050}, -480},
                  Put{Footbridge, {450, 1060}, 215}}},
            Strew{LilyPad, 8, 1380, 1570, 80, 150}, Flurry{{0xFFD6E3, 0xFFFFFF}}}},
        {"Pagoda in the mist", Moods::Jade, 1100, {
            Sun{{250, 450}, 90}, Hills{.y = 1200, .depth = 0.25f}, Row{Pinnacle, 6, 520}, Mist{1150, 170},
            Put{Pinnacle, {110, 1420}, 740, 0, 0.62f}, Put{Pinnacle, {830, 1420}, -880, 0, 0.62f}, Mist{1330, 190},
            Hills{.y = 1380, .depth = 0.85f, .swing = 10, .knoll = {500, 220}}, Stand{Pagoda, 500, 500},
            Row{Pine, 4, 170, 120, 350}, Row{Pine, 4, 170, 660, 880}, Hills{.y = 1500, .depth = 1},
            Strew{Bird, 5, 380, 540, 18, 30, 480, 720}}},

        {"Balloons", Moods::Sunrise, 1150, {
            Sun{{300, 1060}, 110}, Streaks{220, 900},
            Hills{.y = 1120, .swing = 50}, Hills{.y = 1230, .depth = 0.3f}, Hills{.y = 1350, .depth = 0.6f},
            Row{Cypress, 7, 90, 500, 900}, Hills{.y = 1490, .depth = 1},
            Strew{Balloon, 6, 1100, 900, 45, 100}, Put{Balloon, {170, 560}, 200}, Put{Balloon, {760, 380}, 140},
            Put{Balloon, {520, 880}, 480}}},
        {"Castle", Moods::Lilac, 1100, {
            Stars{24}, Sun{{450, 690}, 210}, CloudBank{980, 0.8f}, Hills{.y = 1100, .depth = 0.15f},
            Hills{.y = 1190, .depth = 0.55f, .swing = 0, .knoll = {450, 170}}, Put{Castle, {450, 1020}, 500},
            Hills{.y = 1180, .depth = 0.65f, .swing = 0, .knoll = {450, 140}}, Trail{{450, 1040}, 0xE8D0D6, 260},
            Put{Tree{{0x2F8A7A}}, {250, 1140}, 150}, Put{Tree{{0x2F8A7A}}, {660, 1140}, -170},
            Put{Pine, {90, 1600}, 480}, Put{Pine, {830, 1600}, 420}}},
        {"Poppies", Moods::Honeyed, 900, {
            Sun{{220, 560}, 80}, Clouds{200, 440, 0.6f}, Hills{.y = 800, .swing = 50},
            Hills{.y = 960, .depth = 0.5f, .swing = 10, .knoll = {560, 110}}, Stand{House{{0xFFDDA0}}, 560, 130},
            Row{Cypress, 5, 190, 240, 470}, Row{Cypress, 2, 200, 670, 790},
            Hills{.y = 1020, .depth = 0.68f, .swing = 24}, Hills{.y = 1260, .depth = 0.9f},
            Strew{Flower{{0xE8352E, 0xF2552E, 0xD62839}}, 130, 1060, 1660, 22, 190}}},
        {"Swans", Moods::Pond, 800, {
            Sun{{640, 480}, 80},
            Lake{{Hills{.y = 720}, Hills{.y = 785, .depth = 0.4f, .swing = 8},
                  Row{Tree{{0x5FB478, 0x8CCB6F}}, 9, 140}}},
            Put{Swan, {335, 1060}, 220}, Put{Swan, {600, 1060}, -220},
            Strew{LilyPad, 13, 1150, 1590, 90, 200}, Strew{WaterLily, 4, 1200, 1520, 130, 230, 120, 780},
            Put{WillowStrands, {0, -20}, 800}, Put{WillowStrands, {910, -20}, -520}}},

        {"Lighthouse", Moods::Afterglow, 1080, {
            Stars{60}, Streaks{700, 980}, Sea, Put{Sailboat, {170, 1130}, 100},
            Cliff{.left = 400, .right = 960, .top = 1010, .rock = 0x66688A, .cap = 0x4F9468},
            Stand{House{}, 730, 110}, Put{Lighthouse, {540, 1016}, 560},
            Swell{1330, 0.6f}, Put{Boulder, {230, 1440}, 110}, Swell{1410, 0.8f, 34}, Swell{1510, 1, 40},
            Strew{Bird, 4, 680, 820, 22, 36, 120, 360}}},
        {"Regatta", Moods::Seaside, 900, {
            Sun{{700, 380}, 70}, Streaks{200, 560}, CloudBank{800}, Sea,
            Put{Sailboat, {770, 950}, 150}, Put{Sailboat, {140, 990}, 230},
            Swell{1060, 0.45f, 14}, Put{Sailboat, {470, 1230}, 640, -4}, Swell{1190, 0.6f, 22},
            Swell{1330, 0.78f, 32}, Swell{1470, 1, 42}}},
        {"Lavender", Moods::Lavender, 920, {
            Sun{{360, 800}, 130}, Streaks{240, 640}, Hills{.y = 870, .swing = 26},
            Field{{400, 920}, {0x9166E0, 0x7A55D1}, 0x3A3560},
            Put{Tree{{0x4F7F55}}, {660, 945}, 330}, Put{House{{0xFFDDB0}}, {150, 926}, 70}}},
        {"Fireflies", Moods::Glade, 1100, {
            Moon{{450, 640}, 80}, Hills{.y = 1000, .depth = 0.05f}, Trunks{16, 110}, Canopy{330, 0.3f},
            Hills{.y = 1110, .depth = 0.45f}, Trunks{32, 190}, Canopy{200, 0.65f},
            Hills{.y = 1230, .depth = 0.72f, .swing = 14}, Put{Fox, {450, 1250}, 290}, Row{Grass, 16, 60},
            Hills{.y = 1450, .depth = 1}, Trunks{62, 300}, Row{Fern, 5, 200}, Canopy{80}, Fireflies{520, 70}}},
    }};
}
// clang-format on

} // namespace quorvel::landscape
