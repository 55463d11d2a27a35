/*
 * Builds picture recipes as plain data: one from Home, one from Daily and a list of sixteen from
 * Chapters. Nothing is drawn here; the layers run later, when they are given an Easel. Lands
 * mostly go from far to near, with a growing `y` and depth, and the figures on them grow as well.
 * Since Stand and Row use the last land, each group of figures sits right after its own Hills. The
 * chapters that have Stars pass BehindTitle to them, so that no star lands among the letters of
 * the title.
 */
#include "theme/landscape/recipes/Ingredients.h"
#include "theme/landscape/recipes/Recipes.h"

namespace quorvel::landscape {

namespace {

/// Where a level's title stands over a chapter's background, whether the screen crops the picture's top (3:4) or its
/// sides (9:19.5).
constexpr Rect BehindTitle{{300, 0}, {600, 320}};

} // namespace

// clang-format off
Recipe Home()
{
    // The pines get taller from land to land, 130, then 190 and 200, then 270 and 260, which gives
    // the view its depth. On the two nearest lands they are split into a left and a right Row, so
    // the middle stays open: between 230 and 640 on the first, between 160 and 700 on the last.
    // Each tree still varies from 0.65 to 1.15 of its size, so a 190 pine ends up between about
    // 124 and 219.
    return {"Home", Moods::Morning, 1000, {
        Sun{{630, 850}, 118}, Clouds{220, 490},
        Hills{.y = 980, .swing = 20, .knoll = {540, 190}}, Hills{.y = 1100, .depth = 0.18f, .swing = 55},
        Hills{.y = 1220, .depth = 0.5f, .tilt = 60}, Row{Pine, 16, 130},
        Hills{.y = 1350, .depth = 0.75f}, Row{Pine, 5, 190, 0, 230}, Row{Pine, 6, 200, 640, 900},
        Hills{.y = 1490, .depth = 1}, Row{Pine, 2, 270, 0, 160}, Row{Pine, 3, 260, 700, 900}}};
}

Recipe Daily()
{
    // Both tree Rows follow the land of depth 0.3 and take that depth. Left and right of the open
    // middle they hold three trees each: on the left a slot is 80 wide, and the first tree stands
    // somewhere from 8 to 72. The flowers come from Strew, which ignores the land and paints at
    // depth 1, from about 30 tall near 1440 to 60 near 1610.
    return {"Daily", Moods::Lilac, 1080, {
        Sun{{660, 930}, 95}, Clouds{230, 540, 0.22f},
        Hills{.y = 1010, .swing = 55}, Hills{.y = 1130, .depth = 0.3f},
        Row{Tree{{0xF2A0C4, 0xE8B8E8}}, 3, 120, 0, 240}, Row{Tree{{0xF2A0C4, 0xE8B8E8}}, 3, 120, 680, 900},
        Hills{.y = 1250, .depth = 0.62f}, Hills{.y = 1410, .depth = 0.9f},
        Strew{Flower{{0xF2A0C4, 0xC9B0F5}, 0xFFD36B}, 30, 1440, 1610, 30, 60}}};
}

std::vector<Recipe> Chapters()
{
    // Where a light comes before Sea or Lake, its x also places the glitter: in "Palm shore" the
    // dashes centre within 25 of 450, in "Harbour light" near the Crescent at 190. "Mountain lake"
    // lists no light and gets plain ripples from its own layers. Its far pines are inside the Lake
    // and so are reflected, while the near ones come after it and are not. `Stars{.clear =
    // BehindTitle}` keeps the default count of 90. In "Red canyon" the second Mesa gives its own
    // depth of 0.3, as Put would otherwise use 1. `Snowfall{50}` makes 48 flakes, 16 in each of
    // three passes.
    return {
        {"Pine dusk", Moods::Dusk, 980, {
            Sun{{275, 865}, 118}, Clouds{220, 490, 0.22f},
            Hills{.y = 960, .knoll = {720, 150}}, Hills{.y = 1070, .depth = 0.25f, .swing = 55},
            Hills{.y = 1190, .depth = 0.55f}, Row{Pine, 18, 130},
            Hills{.y = 1340, .depth = 0.78f}, Row{Pine, 12, 190},
            Hills{.y = 1490, .depth = 1}, Row{Pine, 2, 300, 0, 170}, Row{Pine, 2, 280, 720, 900}}},
        {"Mountain lake", Moods::Alpine, 1120, {
            Clouds{220, 520, 0.25f},
            Lake{{Peaks{{{470, 850}, {130, 790}, {790, 770}}, 0.35f, 90},
                  Hills{.y = 1100, .depth = 0.75f, .swing = 14}, Row{Pine, 34, 70}}},
            Hills{.y = 1520, .depth = 1}, Row{Pine, 2, 340, 0, 170}, Row{Pine, 2, 300, 740, 900}}},
        {"Red canyon", Moods::Canyon, 1150, {
            Sun{{620, 950}, 110}, Streaks{260, 720},
            Hills{.y = 1110, .swing = 10}, Stand{Mesa, 780, -210}, Put{Mesa, {150, 1170}, 320, 0, 0.3f},
            Hills{.y = 1210, .depth = 0.45f, .swing = 18}, Hills{.y = 1340, .depth = 0.72f}, Stand{Cactus, 800, 200},
            Hills{.y = 1490, .depth = 1}, Stand{Cactus, 110, 300}}},
        {"Jade peaks", Moods::Jade, 1200, {
            Sun{{640, 860}, 80}, Streaks{240, 660},
            Hills{.y = 1270, .depth = 0.25f}, Row{Pinnacle, 6, 420}, Hills{.y = 1200, .depth = 0.35f},
            Put{Pinnacle, {90, 1380}, 540, 0, 0.6f}, Put{Pinnacle, {820, 1380}, -460, 0, 0.6f},
            Hills{.y = 1320, .depth = 0.7f, .swing = 26}, Hills{.y = 1480, .depth = 1}, Row{Reeds, 10, 170}}},
        {"Moonlit pines", Moods::Moonlit, 1050, {
            Stars{.clear = BehindTitle}, Moon{{690, 850}, 75},
            Peaks{{{150, 830}, {480, 920}}, 0.15f, 70}, Hills{.y = 1150, .depth = 0.45f}, Row{Pine, 22, 110},
            Hills{.y = 1320, .depth = 0.72f}, Row{Pine, 13, 180}, Hills{.y = 1480, .depth = 1}}},
        {"Dunes", Moods::Desert, 1150, {
            Sun{{240, 900}, 90}, Streaks{260, 640},
            Dune{{680, 930}}, Dune{{150, 1050}, 0.35f}, Dune{{760, 1170}, 0.65f}, Dune{{200, 1360}, 1}}},
        {"Palm shore", Moods::Tropic, 1060, {
            Sun{{450, 1010}, 150}, Streaks{240, 720}, Sea,
            Hills{.y = 1480, .depth = 1}, Stand{Palm, 40, 640}, Stand{Palm, 880, -540}}},
        {"Green downs", Moods::Breeze, 1150, {
            Clouds{220, 520, 0.25f}, CloudBank{1020, 0.6f},
            Hills{.y = 1060}, Hills{.y = 1160, .depth = 0.4f}, Stand{Windmill, 770, 230}, Row{Tree{}, 3, 100, 20, 240},
            Hills{.y = 1310, .depth = 0.7f, .swing = 55}, Hills{.y = 1460, .depth = 1}}},
        {"Northern lights", Moods::PolarNight, 1100, {
            Stars{.clear = BehindTitle}, Aurora{900, 700, 0x2FB894},
            Peaks{{{760, 900}, {160, 940}, {470, 1000}}, 0.3f, 80},
            Hills{.y = 1280, .depth = 0.7f}, Row{Pine, 18, 140}, Hills{.y = 1460, .depth = 1}}},
        {"Autumn hills", Moods::Russet, 1100, {
            Sun{{220, 900}, 95}, Clouds{220, 520, 0.25f},
            Hills{.y = 1000, .swing = 60}, Hills{.y = 1150, .depth = 0.45f},
            Row{Tree{{0xE8862E, 0xD1502E, 0xF2B53A}}, 12, 110},
            Hills{.y = 1330, .depth = 0.72f}, Row{Tree{{0xD1502E, 0xE8862E}}, 6, 190}, Hills{.y = 1470, .depth = 1}}},
        {"Harbour light", Moods::Afterglow, 1080, {
            Stars{40, BehindTitle}, Crescent{{190, 820}, 46}, Streaks{560, 960}, Sea,
            Cliff{.left = 700, .right = 960, .top = 1120, .rock = 0x4A5578, .cap = 0x3F7A6B},
            Stand{Lighthouse, 780, 270},
            Swell{1330, 0.7f}, Swell{1460, 1}}},
        {"Savanna", Moods::Savanna, 1150, {
            Sun{{330, 1010}, 170}, Streaks{260, 720},
            Hills{.y = 1100, .swing = 25}, Hills{.y = 1210, .depth = 0.55f, .swing = 14}, Stand{Acacia, 120, 150},
            Hills{.y = 1380, .depth = 1, .swing = 14}, Stand{Acacia, 790, 380}, Row{Grass, 22, 60}}},
        {"Snowy evening", Moods::BlueHour, 1080, {
            Stars{40, BehindTitle}, Peaks{{{700, 820}, {220, 880}}, 0.1f, 100},
            Hills{.y = 1170, .depth = 0.4f}, Row{Pine, 22, 100},
            Hills{.y = 1310, .depth = 0.65f}, Row{SnowyFir, 3, 220, 0, 220}, Row{SnowyFir, 3, 220, 690, 900},
            Hills{.y = 1470, .depth = 0.9f}, Snowfall{50}}},
        {"Lagoon", Moods::Lagoon, 1080, {
            Sun{{700, 880}, 80}, Clouds{220, 520, 0.25f}, Sea,
            Put{Sailboat, {140, 1130}, 170}, Put{Sailboat, {790, 1110}, -90},
            Swell{1250, 0.55f, 18}, Swell{1370, 0.75f}, Swell{1490, 1}}},
        {"Firefly wood", Moods::Glade, 1150, {
            Stars{50, BehindTitle}, Crescent{{700, 800}, 50},
            Hills{.y = 1060, .depth = 0.1f}, Row{Pine, 18, 170}, Hills{.y = 1240, .depth = 0.5f}, Row{Pine, 10, 260},
            Hills{.y = 1450, .depth = 1}, Row{Fern, 5, 170}, Fireflies{1000, 26}}},
        {"City lights", Moods::Rose, 1180, {
            Stars{30, BehindTitle}, Sun{{230, 920}, 100}, Streaks{300, 740},
            Lake{{Hills{.y = 1180, .depth = 0.15f, .swing = 0}, Row{Skyscraper, 13, 260},
                  Hills{.y = 1176, .depth = 0.65f, .swing = 0}, Row{Skyscraper, 16, 170}}}}},
    };
}
// clang-format on

} // namespace quorvel::landscape
