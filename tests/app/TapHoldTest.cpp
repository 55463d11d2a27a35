/*
 * Checks that holds on the input add up: Play is out of the driver's sight while one hold is left,
 * whether the others were released or destroyed, and comes back with the last one's end.
 */
#include "engine/input/InputHold.h"
#include "engine/scene/Scene.h"
#include "support/driver/GameTest.h"
#include "support/driver/Sight.h"

#include <optional>

namespace quorvel {
namespace {

class TapHolds : public GameTest {
protected:
    TapHolds() { device.Wait(5); }

    static bool CanPlay() { return Sight().Find("Play").has_value(); }
};

TEST_F(TapHolds, TheCatcherStandsExactlyWhileSomeHoldIsLeft)
{
    ASSERT_TRUE(CanPlay());
    SceneObject& view = Scene::Root().AddChild("View");
    InputHold first(view, "first");
    // Kept in an optional so that reset() can end this hold by destroying it, where the first is
    // ended by Release().
    std::optional<InputHold> second(std::in_place, owner, "second");
    device.Step();
    EXPECT_FALSE(CanPlay());
    first.Release();
    device.Step();
    EXPECT_FALSE(CanPlay());
    second.reset();
    device.Step();
    EXPECT_TRUE(CanPlay());

    // A view destroyed while it holds says nothing; its hold goes with it all the same.
    first = InputHold(view, "first again");
    device.Step();
    EXPECT_FALSE(CanPlay());
    view.Destroy();
    device.Step();
    device.Step();
    EXPECT_TRUE(CanPlay());
    player.Tap("Play");
}

} // namespace
} // namespace quorvel
