/*
 * Describes twelve pictures whose layout rests wholly on the numbers written here. Put gives a
 * figure a point of its own, whereas Row and Stand give no y and are listed after the ground they
 * go with, so moving one of them to another place in the list can change more than what overlaps
 * what. Strew takes a count and pairs of numbers instead of single places. JulyToSeptember is one
 * return statement without input or branches, so the same twelve descriptions come back from each
 * call, in the order in which they are written.
 */
#include "theme/landscape/recipes/Ingredients.h"
#include "theme/landscape/recipes/Recipes.h"

namespace quorvel::landscape {

// clang-format off
Quarter JulyToSeptember()
{
    // Place in the list matters as much as the numbers. In the whale scene the WhaleTail, at y
    // 1170, comes after the Swell at 1060 and before those at 1190, 1330 and 1470, which puts it
    // between the waves. The island village is built in bands: its three Strews take 830 to 1050,
    // 1120 to 1330 and 1400 to 1620, which do not overlap, while their next pair grows from 110
    // and 150 to 190 and 230. Bare names such as Sea and MilkyWay are ready-made values, whereas
    // names with braces are built on the spot.
    return {{
        {"Palm beach", Moods::Tropic, 980, {
            Sun{{520, 900}, 180}, Streaks{240, 720}, Sea, Put{Sailboat, {330, 1050}, 120}, Beach{1260},
            Hills{.y = 1530, .depth = 1, .swing = 20, .tilt = 100}, Stand{Palm, 60, 1240}, Stand{Palm, 900, -470},
            Row{Grass, 9, 110},
            Strew{Bird, 4, 430, 600, 20, 32, 600, 800}}},
        {"Caravan", Moods::Desert, 1000, {
            Sun{{300, 560}, 130}, Dune{{720, 760}}, Dune{{130, 850}, 0.25f},
            Hills{.y = 1090, .depth = 0.55f, .swing = 8, .tilt = -40},
            Put{Camel, {220, 1118}, 170}, Put{Camel, {420, 1112}, 190}, Put{Camel, {650, 1104}, 215},
            Dune{{700, 1180}, 0.72f}, Dune{{160, 1350}, 1}}},
        {"Fireworks", Moods::Midnight, 1130, {
            Stars{50},
            Lake{{Firework{{680, 330}, 150, 0x5FD6FF}, Firework{{190, 830}, 100, 0x7FF2A0}, Firework{{350, 520}, 240},
                  Firework{{660, 760}, 170, 0xFF6B9A}, Hills{.y = 1050, .depth = 0.3f},
                  Hills{.y = 1116, .depth = 0.9f, .swing = 0}, Stand{Church{}, 440, 230},
                  Row{House{{Plaster, 0xF2B08F, 0x9FC4E8}}, 11, 86}}},
            Put{Sailboat, {680, 1400}, -190}}},
        {"Sunflowers", Moods::Breeze, 950, {
            Sunbeams{{450, 420}}, Sun{{450, 420}, 100}, CloudBank{840},
            Hills{.y = 900, .depth = 0.3f, .swing = 24}, Hills{.y = 980, .depth = 0.9f, .swing = 8},
            Strew{Sunflower, 70, 1010, 1640, 60, 260},
            Put{Sunflower, {730, 1640}, 520}, Put{Sunflower, {130, 1740}, 500},
            Put{Sunflower, {400, 1640}, -740}}},

        {"Cactus country", Moods::Canyon, 1050, {
            Sun{{470, 760}, 140}, Streaks{220, 620}, Hills{.y = 1020, .swing = 10},
            Put{Mesa, {770, 1040}, -270, 0, 0.25f}, Put{Mesa, {170, 1080}, 380, 0, 0.45f},
            Hills{.y = 1110, .depth = 0.4f, .swing = 10},
            Hills{.y = 1220, .depth = 0.68f, .swing = 22}, Row{Cactus, 3, 130, 100, 480},
            Hills{.y = 1400, .depth = 1}, Stand{Cactus, 650, 620}, Stand{Boulder, 170, 80}, Row{Grass, 8, 70}}},
        {"Camp under the stars", Moods::Starfield, 1100, {
            MilkyWay, Stars{110}, ShootingStar{{170, 520}, {400, 330}},
            Peaks{{{730, 830}, {200, 890}}, 0.3f, 70},
            Hills{.y = 1130, .depth = 0.65f, .swing = 20}, Row{Pine, 20, 120},
            Hills{.y = 1220, .depth = 0.9f, .swing = 10}, Put{Tent, {430, 1270}, 220},
            Hills{.y = 1480, .depth = 1}, Stand{Pine, 70, 640}, Stand{Pine, 840, 560}}},
        {"Whale", Moods::Lagoon, 930, {
            Sun{{450, 700}, 190}, Clouds{200, 420, 0.6f}, Sea, Swell{1060, 0.4f, 14},
            Put{WhaleTail, {450, 1170}, 500, -5}, Swell{1190, 0.6f, 24}, Swell{1330, 0.8f, 34}, Swell{1470, 1, 42},
            Strew{Bird, 5, 380, 540, 20, 36, 120, 800}}},
        {"Giraffes", Moods::Savanna, 1120, {
            Sun{{400, 790}, 270}, Streaks{200, 480}, Strew{Bird, 5, 360, 480, 18, 30, 120, 420},
            Lake{{Hills{.y = 1040, .depth = 0.15f, .swing = 20}, Stand{Acacia, 90, 110},
                  Hills{.y = 1090, .depth = 1, .swing = 6}, Stand{Acacia, 860, 480}, Stand{Giraffe, 290, 440},
                  Stand{Giraffe, 510, -250}, Row{Grass, 26, 40}}},
            Hills{.y = 1560, .depth = 1}, Row{Grass, 12, 150}}},

        {"Hay harvest", Moods::Harvest, 950, {
            Clouds{220, 480, 0.75f}, CloudBank{780}, Hills{.y = 860},
            Hills{.y = 950, .depth = 0.75f, .swing = 8, .cover = 0x8FAE4F},
            Row{Tree{}, 3, 190, 40, 330}, Put{Barn, {530, 975}, 250},
            Hills{.y = 1000, .depth = 0.45f, .swing = 14}, Hills{.y = 1180, .depth = 0.62f},
            Put{HayBale, {770, 1080}, 65}, Put{HayBale, {170, 1100}, 80}, Put{HayBale, {620, 1260}, 140},
            Put{HayBale, {250, 1420}, 230}, Hills{.y = 1560, .depth = 1, .swing = 14}, Row{Grass, 22, 120}}},
        {"Orchard", Moods::Cider, 950, {
            Sun{{720, 380}, 80}, Streaks{200, 620}, Hills{.y = 880},
            Hills{.y = 1000, .depth = 0.45f, .swing = 20}, Row{Tree{{0x7FA844}, Crimson}, 7, 150},
            Hills{.y = 1190, .depth = 0.72f, .swing = 14}, Stand{Fence, 740, 100}, Stand{Fence, 120, 100},
            Put{Tree{{0x5FA03F}, 0xE8352E}, {430, 1270}, 800}, Put{Sheep, {640, 1340}, -120},
            Hills{.y = 1490, .depth = 1}, Row{Grass, 16, 80}}},
        {"Island village", Moods::Seaside, 760, {
            Sun{{200, 400}, 70}, Streaks{220, 600}, Sea, Put{Sailboat, {170, 900}, 110},
            Hills{.y = 1060, .depth = 0.9f, .swing = 14, .tilt = -900, .cover = 0x6F9455},
            Put{Windmill, {760, 790}, 310}, Row{IslandHouse, 5, 110, 380, 900},
            Strew{IslandHouse, 9, 830, 1050, 110, 150, 620, 900},
            Strew{IslandHouse, 7, 1120, 1330, 150, 180, 330, 900},
            Strew{IslandHouse, 7, 1400, 1620, 190, 230, 100, 900}}},
        {"Stone arch", Moods::Rose, 1080, {
            Stars{40}, Moon{{450, 800}, 90}, Hills{.y = 1070, .swing = 12}, Row{Mesa, 4, 110},
            Hills{.y = 1170, .depth = 0.4f, .swing = 14}, Put{RockArch, {450, 1200}, 700},
            Hills{.y = 1250, .depth = 1, .swing = 18, .cover = 0xA8483A},
            Hills{.y = 1440, .depth = 1, .cover = 0x5F2A3A},
            Row{Grass, 6, 100}, Strew{Boulder, 4, 1500, 1600, 50, 90}}},
    }};
}
// clang-format on

} // namespace quorvel::landscape
