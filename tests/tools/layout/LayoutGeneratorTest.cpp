/*
 * Runs the crossword generator with fixed seeds and compares the result as a picture, cropped to
 * the letters. The generator outlives each LayOut call, so a test can go on to look at the words
 * left over, the log and single cells. The last test leaves the generator out and checks on its
 * own how one layout is chosen among several.
 */
#include "tools/layout/LayoutGenerator.h"

#include "MatrixPicture.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

using testing::ElementsAre;

class LayoutGeneratorTest : public EngineTest {
protected:
    MatrixPicture LayOut(std::vector<std::string> words, int seed, bool isVertical = false)
    {
        generator.levelData = {.NumericLevel = 7, .Words = std::move(words)};
        generator.GenerateLevel(seed, isVertical);
        return PictureOf(generator.matrixBoxs);
    }

    LayoutGenerator generator;
};

TEST_F(LayoutGeneratorTest, TheLongestWordThatFitsCrossesTheFirstFreeLetter)
{
    // "ACT" lies across first. "CAST", longer than "CAT", goes down through the A, and "CAT" then
    // goes down through the T.
    EXPECT_THAT(LayOut({"ACT", "CAT", "CAST"}, 0), ElementsAre("..C", "C.A", "ACT", "S..", "T.."));
    EXPECT_THAT(generator.listWordsInLevel, testing::IsEmpty());
}

TEST_F(LayoutGeneratorTest, AWordThatCrossesNothingGetsARowOfItsOwn)
{
    EXPECT_THAT(LayOut({"CAT", "DOG", "FLY"}, 0, true), ElementsAre("C..", "A..", "T..", "...", "DOG", "FLY"));
    // Only "CAT" counts as found; the words given rows of their own do not.
    EXPECT_EQ(generator.totalNumberFounded, 1);
    // The first word starts at [10, 10], so the sixth row of the picture is row 15 of the matrix,
    // where "FLY", word 2 of the list, begins.
    EXPECT_EQ(generator.matrixBoxs.At(15, 10).indexWord, 2);
}

TEST_F(LayoutGeneratorTest, AWordHeldBackCrossesNothingAlthoughItCould)
{
    // "OWL" shares O and W with "HOW" and would otherwise be free to cross it.
    generator.heldBack = {"OWL"};
    EXPECT_THAT(LayOut({"HOW", "OWL", "WHO"}, 0), ElementsAre("W..", "HOW", "O..", "...", "OWL"));
}

TEST_F(LayoutGeneratorTest, OnePlacementCanCrossTwoWords)
{
    EXPECT_THAT(LayOut({"NUN", "PEN", "TON", "TOP"}, 3), ElementsAre("TOP", "O.E", "NUN"));

    // "NUN", word 0, is placed last and crosses the final N of "TON", word 2, and of "PEN", word
    // 1. Words placed earlier keep indexWord.
    for (const auto& [column, firstWord] : {std::pair{10, 2}, {12, 1}}) {
        const ItemBox& cell = generator.matrixBoxs.At(12, column);
        EXPECT_EQ(std::tuple(cell.indexWord, cell.isCrossed, cell.indexWordCross, cell.DirectionWordOfItemBox),
                  std::tuple(firstWord, true, 0, WordDirection::Crossed));
    }
}

TEST_F(LayoutGeneratorTest, TheEdgeOfTheMatrixEndsThePassAndTheLeftoverRows)
{
    // With the start at [10, 10], three rows and three columns remain. "DOG" takes row 12, the
    // last one, and "CART" finds no row below it.
    generator.matrixBoxs = MatrixBoxs(13, 13);
    EXPECT_THAT(LayOut({"CAT", "DOG", "CART"}, 0), ElementsAre("CAT", "...", "DOG"));
    EXPECT_THAT(Logged(Log::Channel::Error), ElementsAre("over data level: 7"));

    // The first word has no such fallback: "CART" from column 10 needs column 13, and the
    // exception reaches the caller.
    EXPECT_THROW(LayOut({"CART"}, 0), std::out_of_range);
}

TEST(LayoutChoiceTest, EachFilterDecidesOnlyWhatTheOnesBeforeItLeftOpen)
{
    // The arguments come in the order in which the filters decide, which is not the order of the
    // fields.
    const auto way = [](int words, int rows, int columns, int crossings) {
        return ConditionCheckBestWay{0, crossings, words, rows, columns};
    };
    // Except in the last pair, the worse layout has 9 crossings against 1, so it would win if
    // crossings were looked at too early. A difference of 3 between rows and columns still counts
    // as square and one of 4 does not, which is why 7 by 7 beats the smaller 3 by 7.
    const std::pair<ConditionCheckBestWay, ConditionCheckBestWay> betterAndWorse[] = {
        {way(5, 2, 12, 1), way(4, 4, 4, 9)}, // more words
        {way(5, 7, 7, 1), way(5, 3, 7, 9)},  // square enough
        {way(5, 4, 9, 1), way(5, 2, 8, 9)},  // the squarer of two that are not
        {way(5, 6, 3, 1), way(5, 5, 5, 9)},  // smaller, and a difference of 3 is square enough
        {way(5, 4, 6, 1), way(5, 6, 4, 9)},  // wider
        {way(5, 4, 6, 2), way(5, 4, 6, 1)},  // more crossings
    };
    RandomGenerator random(1);
    for (const auto& [better, worse] : betterAndWorse) {
        // Both orders are tried, so the place in the list cannot be what decides.
        EXPECT_EQ(ChooseLayout({better, worse}, random), better);
        EXPECT_EQ(ChooseLayout({worse, better}, random), better);
    }
    EXPECT_EQ(random.Next(), RandomGenerator(1).Next()) << "Nothing is drawn without a tie.";

    std::set<int> chosen;
    // The two layouts differ only in their index, so the draw decides, and twenty draws have to
    // bring up both.
    for (int draw = 0; draw < 20; ++draw)
        chosen.insert(ChooseLayout({{.indexCheck = 0}, {.indexCheck = 1}}, random).indexCheck);
    EXPECT_THAT(chosen, ElementsAre(0, 1));
}

} // namespace
} // namespace quorvel
