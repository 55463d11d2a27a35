/*
 * Checks the two rules for moles without a board: which cells they take, in order of preference,
 * and when a gold one is due.
 */
#include "game/board/events/MoleCells.h"

#include "support/EngineTest.h"

namespace quorvel {
namespace {

using testing::UnorderedElementsAre;

using MoleCells = EngineTest;

constexpr LetterInfo A{0, 0}, B{0, 1}, C{0, 2}, D{0, 3}, Star{1, 0};

TEST_F(MoleCells, AvoidTheLastCellsAndTheStarsWhileThereIsRoom)
{
    for (int round = 0; round < 20; ++round) {
        // C and D suffice here. With only C left the star is taken before the recent A and B, and
        // those return when nothing else remains. The rounds repeat because a single draw could be
        // right by luck.
        EXPECT_THAT(ChooseMoleCells({{A, B, C, D}, {Star}}, {A, B}, 2), UnorderedElementsAre(C, D));
        EXPECT_THAT(ChooseMoleCells({{A, B, C}, {Star}}, {A, B}, 2), UnorderedElementsAre(C, Star));
        EXPECT_THAT(ChooseMoleCells({{A, B}, {}}, {A, B}, 2), UnorderedElementsAre(A, B));
    }
    // Asking for more cells than exist gives fewer, not a repeated one.
    EXPECT_THAT(ChooseMoleCells({{A}, {}}, {}, 3), UnorderedElementsAre(A));
}

TEST_F(MoleCells, GoldWaitsForTwoThirdsOfTheWords)
{
    EXPECT_FALSE(IsGoldMoleDue(7, 12));
    EXPECT_TRUE(IsGoldMoleDue(8, 12));
    EXPECT_FALSE(IsGoldMoleDue(6, 10));
    EXPECT_TRUE(IsGoldMoleDue(7, 10));
}

} // namespace
} // namespace quorvel
