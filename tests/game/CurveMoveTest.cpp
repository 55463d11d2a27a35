/*
 * Flies an object along a bent path, timed in steps and in seconds, and checks where it is, how
 * often it arrives and when it goes out of sight.
 */
#include "game/CurveMove.h"

#include "support/EngineTest.h"

namespace quorvel {
namespace {

struct CurveMoveTest : EngineTest {
    SceneObject& mover = Scene::Root().AddChild("Mover").SetActive(false);
    SceneObject& marker = Scene::Root().AddChild("Marker");
    CurveMove& curve = Scene::Root().AddChild<CurveMove>("Curve", mover, marker);
    int arrivals = 0;
};

TEST_F(CurveMoveTest, FliesThroughTheBendAndHidesTheMoverSoonAfter)
{
    curve.SetTarget({0, 0}, {2, 4}, {4, 0}, 0.5f);
    curve.Move([&] { ++arrivals; });
    EXPECT_FALSE(marker.IsActive());
    // Halfway through, start, bend and end weigh 1/4, 1/2 and 1/4: x is 0 + 1 + 1 and y is 0 + 2 +
    // 0.
    Step(15);
    EXPECT_LT(Distance(mover.Position(), {2, 2}), 0.01f);

    Step(17);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(mover.Position(), (Vec2{4, 0}));
    EXPECT_TRUE(mover.IsActive() && marker.IsActive());
    RunFor(0.25f);
    EXPECT_FALSE(mover.IsActive());
}

TEST_F(CurveMoveTest, AFlightBegunAtTheLastOnesArrivalStaysVisible)
{
    curve.SetTarget({0, 0}, {2, 4}, {4, 0}, 0.5f);
    curve.Move([&] { curve.Move([&] { ++arrivals; }); });
    // By now the first flight's hiding would have struck, while the second has yet to land.
    RunFor(0.9f);
    EXPECT_TRUE(mover.IsActive());
    RunFor(0.2f);
    EXPECT_EQ(arrivals, 1);
}

} // namespace
} // namespace quorvel
