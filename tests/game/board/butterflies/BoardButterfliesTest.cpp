/*
 * Follows the daily challenge butterfly over the planet board as it lands, moves on, is caught and
 * is replaced. The fixture puts one on the N of ANT, and the tests then reveal letters or send it
 * to a target. Butterflies are found through their visible images, so the checks cover what the
 * player sees as well as the flags of the board.
 */
#include "game/board/BoardTest.h"

namespace quorvel {
namespace {

using enum Crossword::PlanetWord;
using testing::ElementsAre;

struct BoardButterfliesTest : BoardTest {
    BoardButterfliesTest()
    {
        Core().SetMode(GameMode::DailyChallenge);
        Show(Crossword::Planet());
        // The open A makes ANT a touched word with two hidden letters. The butterfly's place is
        // then given to both Core and the board, and the run lets it land before a test begins.
        Board().RevealCharacter(Ant, 0, false);
        Core().SetPositionButterFly(Ant, 1);
        Board().SetButterfly(Ant, 1);
        RunFor(1.1f);
    }

    static std::vector<Vec2> Butterflies()
    {
        std::vector<Vec2> seen;
        for (const auto& image : Board().Object().GetAllInChildren<Image>()) {
            // Images that are switched off are passed over, so a butterfly that has gone is not
            // counted even if its object is still in the tree.
            if (image->Object().Name() == "Wings" && image->IsActiveAndEnabled())
                seen.push_back(image->Object().Position());
        }
        return seen;
    }

    static auto IsOn(int w, int c)
    {
        // The tile is looked up when the matcher runs, not when it is made, and a small distance
        // is allowed for rounding.
        return testing::Truly([=](Vec2 point) { return Distance(point, Tile(w, c).Object().Position()) < 0.01f; });
    }
};

TEST_F(BoardButterfliesTest, AHintMovesItAlongItsWordButNotOffTheLastLetter)
{
    EXPECT_THAT(Butterflies(), ElementsAre(IsOn(Ant, 1)));
    Board().RevealCharacter(Ant, 1, true, BoosterType::HINT);
    RunFor(1.1f);
    EXPECT_THAT(Butterflies(), ElementsAre(IsOn(Ant, 2)));
    // The hint opened the letter under the butterfly, but T was still hidden, so it moved there.
    // Once T is opened too, no letter is left to move to and the board reports the butterfly.
    EXPECT_FALSE(Tile(Ant, 1).HasButterFly || Board().IsHasButterflyDailyChallenge());

    Board().RevealCharacter(Ant, 2, true, BoosterType::HINT);
    EXPECT_TRUE(Board().IsHasButterflyDailyChallenge());
}

TEST_F(BoardButterfliesTest, OneFliesOffWhileTheNextLandsOnATouchedWord)
{
    int caught = 0;
    RevealSwiped("ANT");
    Board().SetButterFlyToTarget({0, 11}, [&] { ++caught; });
    // ANT is complete, and its A is also the third letter of PLANET. That makes PLANET the only
    // unfinished word with an open letter, and P is its first hidden one.
    Board().GetNextIndexWordButterFly();
    RunFor(0.5f);
    // Halfway through, the caught butterfly is still flying and the new one is already visible, so
    // both are counted.
    EXPECT_EQ(Butterflies().size(), 2);
    RunFor(1);
    EXPECT_EQ(caught, 1);
    EXPECT_THAT(Butterflies(), ElementsAre(IsOn(ThePlanet, 0)));
    EXPECT_EQ(Core().WordRevealsTutorialDaily, "PLANET");
}

TEST_F(BoardButterfliesTest, QuickCatchesAreAllCounted)
{
    int caught = 0;
    for (int round = 0; round < 3; ++round) {
        Board().SetButterFlyToTarget({0, 11}, [&] { ++caught; });
        Board().SetButterfly(Eat, round);
        // The pause is shorter than a flight, so the catches overlap. Each must still run its own
        // callback, and only the butterfly set last, on letter 2, stays.
        RunFor(0.3f);
    }
    RunFor(2);
    EXPECT_EQ(caught, 3);
    EXPECT_THAT(Butterflies(), ElementsAre(IsOn(Eat, 2)));
}

TEST_F(BoardButterfliesTest, AddressesOffTheBoardAreIgnoredAndTheNextLevelHasNoButterfly)
{
    Core().SetPositionButterFly(-1, -1);
    EXPECT_FALSE(Board().IsHasButterflyDailyChallenge());
    Core().SetPositionButterFly(Eat, 40);
    Board().SetButterfly(Eat, 40);
    // After the refused addresses, a butterfly is really placed, so that the new board has one to
    // remove.
    Board().SetButterfly(Eat, 1);

    Show(Crossword::Planet());
    EXPECT_THAT(Butterflies(), testing::IsEmpty());
    EXPECT_FALSE(Tile(Eat, 1).HasButterFly);
}

} // namespace
} // namespace quorvel
