/*
 * Pins down the arithmetic that places star marks, picks a set of pictures for a date and numbers
 * the pictures. The date tests go through MonthSetIndex and YearSetIndex with years before and
 * after the player's first one. The last two tests tie the catalogue's range to the landscape
 * recipes, whose joined order gives each picture its number.
 */
#include "engagement/gallery/GalleryCatalogue.h"
#include "engagement/gallery/UIDailyChallenge.h"
#include "theme/landscape/recipes/Recipes.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

using testing::ElementsAre;

TEST(StarRulesTest, MarksAreQuartersRoundedHalfToEven)
{
    EXPECT_THAT(StarValues(12), ElementsAre(3, 6, 9));
    // The marks lie at a quarter, a half and three quarters, and an exact half goes to the even
    // neighbour. For 10, 2.5 becomes 2 and 7.5 becomes 8; for 6, 1.5 becomes 2 and 4.5 becomes 4.
    EXPECT_THAT(StarValues(10), ElementsAre(2, 5, 8));
    EXPECT_THAT(StarValues(2), ElementsAre(0, 1, 2));
    EXPECT_THAT(StarValues(6), ElementsAre(2, 3, 4));
}

TEST(StarRulesTest, EveryDateHasAMonthSetOfTheCatalogue)
{
    // Without a fourth argument the year makes no difference here: the index is the month minus
    // one, so March gives 2 in 2025 and in 2026.
    const struct {
        int year, month, start, expected;
    } cases[] = {{2025, 3, 2024, 2},
                 {2026, 3, 2024, 2},
                 {2027, 12, 2027, 11},
                 {2027, 1, 2027, 0},
                 // A clock set back before the first year.
                 {2019, 7, 2027, 6},
                 {1970, 1, 2027, 0}};
    for (const auto [year, month, start, expected] : cases)
        EXPECT_EQ(MonthSetIndex(year, month, start), expected) << year << "-" << month << " from " << start;
    // Sweeps years on both sides of the first year, because an index outside the range would
    // select a set that does not exist.
    for (int year = 1990; year < 2060; ++year) {
        const int index = MonthSetIndex(year, 5, 2027);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, ItemPictureConfig::MonthSetCount());
    }
}

TEST(StarRulesTest, TwoYearSetsAlternateFromThePlayersFirstYear)
{
    constexpr int Sets = 2;
    const struct {
        // The expected index is twelve times the year's place in the cycle, plus the month minus
        // one. March 2025 from 2024 is 12 + 2 = 14. For 2023 the difference is -1, and a plain C++
        // remainder by 2 would stay negative, so it has to be wrapped to 1.
        int year, month, start, expected;
    } cases[] = {{2024, 3, 2024, 2},
                 {2025, 3, 2024, 14},
                 {2026, 3, 2024, 2},
                 // A clock set back before the first year still lands in one of the two years.
                 {2023, 3, 2024, 14},
                 {2022, 12, 2024, 11}};
    for (const auto [year, month, start, expected] : cases) {
        EXPECT_EQ(MonthSetIndex(year, month, start, Sets), expected) << year << "-" << month << " from " << start;
        // Whole-number division recovers the year from the month index: 14 / 12 is 1, while 2 / 12
        // and 11 / 12 are 0.
        EXPECT_EQ(YearSetIndex(year, start, Sets), expected / 12) << year << " from " << start;
    }
}

TEST(StarRulesTest, AStoredNumberBeyondTheCatalogueHasNoPicture)
{
    EXPECT_TRUE(ItemPictureConfig::Picture(0));
    EXPECT_TRUE(ItemPictureConfig::Picture(47));
    // Numbers run from 0 to 47, so 48 is the first one past the end. -4 is a multiple of four, so
    // its remainder alone would not show that it is out of range.
    EXPECT_FALSE(ItemPictureConfig::Picture(48));
    EXPECT_FALSE(ItemPictureConfig::Picture(-4));
    EXPECT_EQ(ItemPictureConfig::MonthSetCount() % 12, 0);
}

// Saves hold each won picture's number: a picture that moved would hand players another one than they won.
TEST(StarRulesTest, EveryPictureKeepsItsNumber)
{
    // The position in this list is the stored number: Rainbow, at 8, is the first picture of the
    // third month set, since 2 * 4 + 0 = 8. Inserting or swapping names would renumber the ones
    // after or between them.
    constexpr std::array Names{"Aurora",
                               "Cabin in the snow",
                               "Penguins",
                               "Cable car",
                               "Stag among birches",
                               "Sky lanterns",
                               "Snowman",
                               "Winter express",
                               "Rainbow",
                               "Waterfall",
                               "Kites",
                               "Cranes",
                               "Blossom and volcano",
                               "Tulip fields",
                               "Garden bridge",
                               "Pagoda in the mist",
                               "Balloons",
                               "Castle",
                               "Poppies",
                               "Swans",
                               "Lighthouse",
                               "Regatta",
                               "Lavender",
                               "Fireflies",
                               "Palm beach",
                               "Caravan",
                               "Fireworks",
                               "Sunflowers",
                               "Cactus country",
                               "Camp under the stars",
                               "Whale",
                               "Giraffes",
                               "Hay harvest",
                               "Orchard",
                               "Island village",
                               "Stone arch",
                               "Autumn lake",
                               "Pumpkins",
                               "Toadstools",
                               "Maple lane",
                               "Geese",
                               "Tall ship",
                               "Standing stones",
                               "City bridge",
                               "Snowy village",
                               "Igloo",
                               "Wolf moon",
                               "Festive fir"};
    std::vector<std::string_view> names;
    // The quarters have to be joined in calendar order, since a recipe's number is its place in
    // the joined list.
    for (const auto& quarter : {landscape::JanuaryToMarch(), landscape::AprilToJune(), landscape::JulyToSeptember(),
                                landscape::OctoberToDecember()})
        for (const landscape::Recipe& recipe : quarter)
            names.push_back(recipe.Name);
    EXPECT_THAT(names, testing::ElementsAreArray(Names));
    // Twelve month sets of four pictures make 48, so the catalogue's range cannot grow or shrink
    // without the list of names.
    ASSERT_EQ(Names.size(), static_cast<std::size_t>(ItemPictureConfig::MonthSetCount() * 4));
}

} // namespace
} // namespace quorvel
