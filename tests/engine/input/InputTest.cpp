/*
 * Feeds raw pointer and key events through InputFeed and checks what Pointer and Keyboard report
 * after each Step, then which object a point or tap finds. Events wait until a frame takes them,
 * so the tests feed first and step afterwards. Panels are found by HitTest in drawing order;
 * colliders are found by layer and distance, and hear of a press through OnPressed.
 */
#include "engine/input/Input.h"

#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/input/Collider.h"
#include "engine/input/PointerHandler.h"
#include "support/PointerTest.h"

namespace quorvel {
namespace {

using InputTest = PointerTest;
using ::testing::ElementsAre;

TEST_F(InputTest, AStrokeInsideOneFrameIsSpreadOverTwoAndKeepsItsPoints)
{
    const Vec2 pixels[] = {{10, 10}, {20, 30}, {50, 60}};
    // Press and release must not share a frame, or a quick tap would go unseen. The first frame
    // ends at the press, the second takes the two moves and the release, and the move after the
    // release leaves no path.
    InputFeed::MovePointer(pixels[0]);
    InputFeed::SetPointerPressed(true);
    InputFeed::MovePointer(pixels[1]);
    InputFeed::MovePointer(pixels[2]);
    InputFeed::SetPointerPressed(false);
    InputFeed::MovePointer({500, 500});

    Step();
    EXPECT_TRUE(Pointer::WentDown() && Pointer::IsPressed() && !Pointer::WentUp());
    EXPECT_THAT(Pointer::Path(), ElementsAre(Camera::ScreenToWorld(pixels[0])));
    Step();
    EXPECT_TRUE(Pointer::WentUp() && !Pointer::IsPressed() && !Pointer::WentDown());
    EXPECT_THAT(Pointer::Path(), ElementsAre(Camera::ScreenToWorld(pixels[1]), Camera::ScreenToWorld(pixels[2])));
    Step();
    EXPECT_FALSE(Pointer::WentUp());
    EXPECT_TRUE(Pointer::Path().empty());
}

TEST_F(InputTest, EveryKeyPressGetsOneFrame)
{
    InputFeed::PressKey(Key::Escape);
    InputFeed::PressKey(Key::Escape);
    for (const bool expected : {true, true, false}) {
        Step();
        EXPECT_EQ(Keyboard::WentDown(Key::Escape), expected);
    }
}

TEST_F(InputTest, APauseLiftsTheFingerAndDropsWhatWasFedMeanwhile)
{
    PressAt({});
    // The pause itself ends the press, which shows as WentUp in the first frame after it. The
    // later Release then finds nothing left to lift.
    engine->SetPaused(true);
    InputFeed::PressKey(Key::Escape);
    engine->SetPaused(false);
    Step();
    EXPECT_TRUE(Pointer::WentUp());
    Release();
    EXPECT_FALSE(Pointer::WentUp() || Keyboard::WentDown(Key::Escape));
}

TEST_F(InputTest, HitTestingFollowsDrawingOrderShapeAndClipping)
{
    SceneObject& back = AddPanel(*canvas, {}, {1000, 1000});
    SceneObject& front = AddPanel(*canvas);
    const auto hitAt = [&](Vec2 point) { return HitTest(canvas->LocalToWorld().Apply(point)).Get(); };
    EXPECT_EQ(hitAt({190, 190}), &front);
    EXPECT_EQ(hitAt({0, 900}), nullptr);

    // Turned by 45 degrees, the panel sees (190, 190) at about 269 along one axis, which is
    // outside, and (270, 0) at about 191 on both, which is inside.
    front.SetLocalRotation(45);
    EXPECT_EQ(hitAt({190, 190}), &back);
    EXPECT_EQ(hitAt({270, 0}), &front);
    front.SetLocalRotation(0).SetLocalScale(0);
    EXPECT_EQ(hitAt({}), &back);

    front.SetLocalScale(1).Add<Clip>();
    // The child reaches past the clip's edge, so it is hit at 190 but not at 210.
    SceneObject& overhang = AddPanel(front, {200, 0});
    EXPECT_EQ(hitAt({190, 0}), &overhang);
    EXPECT_EQ(hitAt({210, 0}), &back);

    // A canvas of its own with order 5 lifts the back panel over its later sibling.
    back.Add<Canvas>(5);
    EXPECT_EQ(hitAt({}), &back);
}

Collider& AddCollider(Vec2 center, int layer, Collider::Shape shape = Collider::Shape::Box)
{
    return Scene::Root().AddChild().SetPosition(center).SetSizeDelta({2, 2}).Add<Collider>(layer, shape);
}

TEST_F(InputTest, TheNearestEnabledColliderOfALayerIsFoundThroughAnyCanvas)
{
    AddPanel(*canvas).Fill();
    Collider& round = AddCollider({0, 0}, 1, Collider::Shape::Round);
    Collider& box = AddCollider({1, 0}, 1);
    // Both colliders reach 1 from their centres and contain this point; the round one is nearer,
    // 0.4 against 0.6.
    EXPECT_EQ(Collider::At({0.4f, 0}, 1).Get(), &round);
    EXPECT_EQ(Collider::At({0.6f, 0}, 1).Get(), &box);
    // Within the round one's square but about 1.27 from its centre, so outside the circle.
    EXPECT_FALSE(Collider::At({-0.9f, 0.9f}, 1));
    EXPECT_FALSE(Collider::At({0, 0}, 2));

    round.SetEnabled(false);
    EXPECT_EQ(Collider::At({0.4f, 0}, 1).Get(), &box);
    box.Object().SetLocalScale(0);
    EXPECT_FALSE(Collider::At({1, 0}, 1));
}

TEST_F(InputTest, OnlyAGraphicAboveItKeepsAPressFromACollider)
{
    AddPanel(*canvas).Add<Canvas>(100);
    Collider& collider = AddCollider({}, 0);
    int presses = 0;
    collider.OnPressed.Add(owner, [&] { ++presses; });
    TapAt({});
    EXPECT_EQ(presses, 0);
    collider.SortingOrder = 161;
    TapAt({});
    EXPECT_EQ(presses, 1);
}

} // namespace
} // namespace quorvel
