#include "engine/input/InputHold.h"

#include "engine/scene/Component.h"
#include "support/EngineTest.h"

#include <optional>

namespace quorvel {
namespace {

using InputHoldTest = EngineTest;

/// A view that blocks taps for as long as it keeps its hold.
class Holder : public Component {
public:
    void Take() { hold = InputHold(*this, "holder"); }
    void GiveBack() { hold.Release(); }

private:
    InputHold hold;
};

TEST_F(InputHoldTest, TapsAreFreeOnlyOnceEveryOwnerHasGivenItsHoldBack)
{
    for (const bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst ? "given back in the order taken" : "given back in the other order");
        Holder& first = Scene::Root().AddChild("first").Add<Holder>();
        Holder& second = Scene::Root().AddChild("second").Add<Holder>();
        int changes = 0;
        InputHolds::OnChange().Add(owner, [&] { ++changes; });

        first.Take();
        second.Take();
        EXPECT_TRUE(InputHolds::IsAnyHeld());
        (firstGoesFirst ? first : second).GiveBack();
        EXPECT_TRUE(InputHolds::IsAnyHeld());
        // Giving back twice gives back nothing of the other's.
        (firstGoesFirst ? first : second).GiveBack();
        EXPECT_TRUE(InputHolds::IsAnyHeld());
        (firstGoesFirst ? second : first).GiveBack();
        EXPECT_FALSE(InputHolds::IsAnyHeld());
        EXPECT_EQ(changes, 4);

        InputHolds::OnChange().Remove(owner);
        first.Object().Destroy();
        second.Object().Destroy();
        Step();
    }
}

TEST_F(InputHoldTest, AHandleGivesItsHoldBackOnceWhereverItIsMoved)
{
    std::optional<InputHold> kept;
    {
        InputHold taken(owner, "moving");
        InputHold moved = std::move(taken);
        kept.emplace(std::move(moved));
        const InputHold other(owner, "other");
        EXPECT_TRUE(kept->IsHeld());
    }
    // The other one went with its scope; the moved one still holds, though the handles it left went too.
    EXPECT_TRUE(InputHolds::IsAnyHeld());
    EXPECT_EQ(InputHolds::Describe(), "moving");
    kept.reset();
    EXPECT_FALSE(InputHolds::IsAnyHeld());
}

TEST_F(InputHoldTest, AnOwnerThatIsDestroyedWhileItHoldsGivesItsHoldBack)
{
    Holder& view = Scene::Root().AddChild("view").Add<Holder>();
    view.Take();
    // A hold that the view handed to someone else goes with the view as well.
    SceneObject& screen = Scene::Root().AddChild("screen");
    InputHold handedOn(screen, "handed on");
    const InputHold other(owner, "other");

    view.Object().DestroyNow();
    screen.DestroyNow();
    EXPECT_TRUE(InputHolds::IsAnyHeld());
    EXPECT_EQ(InputHolds::Describe(), "other");
    EXPECT_FALSE(handedOn.IsHeld());
    Step();
    EXPECT_TRUE(InputHolds::IsAnyHeld());

    // Destroyed at the frame's end, with no hold of its own left.
    Holder& late = Scene::Root().AddChild("late").Add<Holder>();
    late.Take();
    late.Object().Destroy();
    Step();
    EXPECT_EQ(InputHolds::Describe(), "other");
    handedOn.Release();
    EXPECT_EQ(InputHolds::Describe(), "other");
}

} // namespace
} // namespace quorvel
