/*
 * Describes twelve pictures and, unlike a bare table, first sets up two figures that several
 * ingredients share. OctoberToDecember makes the shared tree and house, then returns the array
 * whose entries use them beside figures written out in place. Layers again go from far to near,
 * and ingredients such as Flurry and Snowfall close the lists they appear in, behind the figures
 * they belong with in reading order. Changing a shared figure changes each ingredient that names
 * it, so a change meant for one tree or house has to be written at that ingredient.
 */
#include "theme/landscape/recipes/Ingredients.h"
#include "theme/landscape/recipes/Recipes.h"

namespace quorvel::landscape {

// clang-format off
Quarter OctoberToDecember()
{
    // Used four times, twice in the autumn lake and twice in the maple lane, so a new colour here
    // shows in both pictures. The single trees of the maple lane don't use it: each spells out one
    // colour, so that a chosen tree at a chosen spot keeps that colour. Two of those colours,
    // 0xF5B52E and 0xD1402E, also occur in this list and have to be changed separately if they are
    // to stay alike.
    const Tree autumn{{0xE8702A, 0xD1402E, 0xF5B52E}};
    // Five ingredients of the snowy village share this house: two Rows on the middle ground and
    // three Stands on the nearer one. The first list offers four colours and the second only Snow,
    // so a change here keeps the far and near houses alike.
    const House snowedIn{{0xE8A06B, 0xD1605A, 0xF2D9A8, 0x7FA8C9}, {Snow}};
    // Several scenes work only in the written order and with matching numbers. The Wolf's y of 940
    // is the Crag's 1480 less its size of 540, so moving or resizing the Crag means moving the
    // Wolf too. The TallShip comes after the first Swell and before the other three, whose second
    // value climbs from 0.52 to 1. Among the geese, each Mist stands between a Row of Pine and the
    // next Hills, so it comes after the farther trees and before the nearer ground.
    return {{
        {"Autumn lake", Moods::Russet, 960, {
            Clouds{200, 420, 0.6f},
            Lake{{Peaks{{{170, 600}, {580, 470}}, 0.1f, 120},
                  Hills{.y = 880, .depth = 0.6f, .swing = 24}, Row{autumn, 14, 120},
                  Hills{.y = 950, .depth = 0.9f, .swing = 4}, Row{Pine, 7, 190}, Row{autumn, 9, 160}}},
            Put{Canoe, {470, 1230}, 140}, Hills{.y = 1580, .depth = 1, .swing = 14}, Row{Reeds, 5, 320, 0, 240}}},
        {"Pumpkins", Moods::Witching, 1050, {
            Stars{60}, Moon{{450, 660}, 240}, Hills{.y = 1000, .depth = 0.2f},
            Hills{.y = 1100, .depth = 0.9f, .swing = 14}, Stand{BareTree, 680, 680}, Stand{Fence, 190, 110},
            Strew{Bird, 4, 520, 680, 26, 44, 260, 470}, Strew{Pumpkin, 9, 1150, 1330, 50, 120},
            Put{Pumpkin, {370, 1400}, 270}, Put{Pumpkin, {720, 1540}, -190}, Put{Pumpkin, {120, 1570}, 150}}},
        {"Toadstools", Moods::Amber, 1100, {
            Hills{.y = 1020, .depth = 0.05f}, Trunks{26, 40}, Hills{.y = 1120, .depth = 0.4f}, Trunks{64, 220},
            Sunbeams{{760, 60}, 0.35f}, Canopy{110, 0.7f},
            Hills{.y = 1230, .depth = 0.72f, .swing = 16}, Stand{Fern, 110, 330}, Stand{Fern, 800, 300},
            Put{Toadstool, {400, 1270}, 540, -4}, Put{Toadstool, {680, 1300}, 290, 9},
            Put{Toadstool, {190, 1330}, 180, -10},
            Hills{.y = 1400, .depth = 1, .swing = 24}, Row{Grass, 14, 100}, Flurry{{0xF2B53A, 0xE8702A}}}},
        {"Maple lane", Moods::Maple, 900, {
            Sun{{450, 560}, 90}, Hills{.y = 790}, Hills{.y = 900, .depth = 0.5f, .swing = 10}, Stand{House{}, 470, 80},
            Row{autumn, 4, 130, 0, 380}, Row{autumn, 4, 130, 560, 900}, Trail{{450, 900}, 0xFBE3B8},
            Put{Tree{{0xF5B52E}}, {250, 1010}, 260}, Put{Tree{{0xD1402E}}, {680, 1030}, -300},
            Put{Tree{{0xD1402E}}, {90, 1330}, 520}, Put{Tree{{0xF5C22E}}, {830, 1420}, -540},
            Put{Fence, {90, 1520}, 130},
            Flurry{{0xD1402E, 0xF5B52E, 0xA8322A}, 1.5f}}},

        {"Geese", Moods::Haze, 1000, {
            Sun{{600, 600}, 150}, Hills{.y = 920, .swing = 60}, Hills{.y = 1040, .depth = 0.2f, .swing = 60},
            Hills{.y = 1160, .depth = 0.42f}, Row{Pine, 30, 60}, Mist{1320, 170},
            Hills{.y = 1340, .depth = 0.68f, .tilt = 140}, Row{Pine, 20, 110}, Mist{1500, 190},
            Hills{.y = 1500, .depth = 1, .tilt = -100}, Row{Pine, 12, 190}, Put{Geese, {730, 520}, 105, 4}}},
        {"Tall ship", Moods::Storm, 1020, {
            Thunderstorm, Sea, Swell{1030, 0.3f, 30}, Put{TallShip, {400, 1150}, 540, -8},
            Swell{1110, 0.52f, 56}, Swell{1250, 0.74f, 74}, Swell{1420, 1, 90}}},
        {"Standing stones", Moods::Moor, 1100, {
            Sunbeams{{450, 940}, 0.35f}, Sun{{450, 940}, 75}, Streaks{240, 620}, Hills{.y = 1060, .swing = 20},
            Hills{.y = 1130, .depth = 0.45f, .swing = 6}, Row{StandingStone, 6, 110}, Mist{1160, 70},
            Hills{.y = 1220, .depth = 0.78f, .swing = 6}, Stand{StoneGate, 450, 490},
            Stand{StandingStone, 120, 320}, Stand{StandingStone, 790, -350},
            Hills{.y = 1400, .depth = 1}, Row{Grass, 14, 80},
            Strew{Flower{{0xB078C4, 0x8F5FB0}, 0xE8C4F0}, 30, 1450, 1610, 30, 60}}},
        {"City bridge", Moods::Afterglow, 1120, {
            Stars{50}, Crescent{{450, 400}}, Streaks{480, 760},
            Lake{{Hills{.y = 1120, .depth = 0.1f, .swing = 0}, Row{Skyscraper, 12, 300},
                  Hills{.y = 1116, .depth = 0.5f, .swing = 0}, Row{Skyscraper, 16, 190},
                  Put{SuspensionBridge, {450, 1120}, 560}}},
            Put{Sailboat, {620, 1340}, 150}}},

        {"Snowy village", Moods::Moonlit, 950, {
            Stars{}, Moon{{690, 380}, 65}, Peaks{{{180, 560}, {720, 640}}, 0.2f, 130},
            Hills{.y = 980, .depth = 0.7f, .swing = 14, .cover = Snow},
            Row{SnowyFir, 12, 130}, Put{Church{Crimson}, {420, 1060}, 460},
            Hills{.y = 1070, .depth = 0.85f, .swing = 14, .cover = Snow},
            Row{snowedIn, 2, 130, 20, 340}, Row{snowedIn, 2, 130, 620, 900},
            Hills{.y = 1250, .depth = 1, .swing = 20, .cover = Snow},
            Stand{snowedIn, 190, 180}, Stand{snowedIn, 470, -150}, Stand{snowedIn, 720, 190},
            Hills{.y = 1480, .depth = 1, .cover = Snow},
            Stand{SnowyFir, 90, 320}, Stand{SnowyFir, 820, 270}, Snowfall{}}},
        {"Igloo", Moods::Glacier, 950, {
            Sun{{450, 520}, 90}, Streaks{220, 700}, Peaks{{{130, 720}, {790, 690}}, 0.2f, 150},
            Hills{.y = 980, .depth = 0.6f, .swing = 14, .cover = Snow}, Put{Igloo, {590, 1070}, 240},
            Hills{.y = 1200, .depth = 1, .swing = 20, .cover = 0xDCEAFA},
            Put{PolarBear, {300, 1300}, 200}, Put{PolarBear, {600, 1330}, -100},
            Hills{.y = 1480, .depth = 1, .cover = Snow}}},
        {"Wolf moon", Moods::Midnight, 1150, {
            Stars{120}, Moon{{470, 700}, 270}, Peaks{{{790, 1010}, {480, 1100}}, 0.15f, 70},
            Hills{.y = 1330, .depth = 0.55f}, Row{Pine, 16, 160},
            Put{Crag, {380, 1480}, 540}, Put{Wolf, {440, 940}, 330},
            Hills{.y = 1480, .depth = 1}, Row{Pine, 6, 280, 380, 900}}},
        {"Festive fir", Moods::Yule, 1100, {
            Stars{}, ShootingStar{{170, 380}, {400, 190}, 5}, Hills{.y = 1020, .depth = 0.2f}, Row{Pine, 18, 150},
            Hills{.y = 1190, .depth = 0.9f, .swing = 12, .cover = Snow},
            Stand{SnowyFir, 90, 340}, Stand{SnowyFir, 820, 380},
            Put{FestiveFir, {450, 1270}, 780}, Put{Fox, {220, 1360}, 150},
            Hills{.y = 1470, .depth = 1, .cover = Snow}, Snowfall{90}}},
    }};
}
// clang-format on

} // namespace quorvel::landscape
