/*
 * Builds small scene trees and checks the flat list that PlaceGraphics makes of them, from back to
 * front. The list carries each graphic's clip, alpha and hittable flag, all worked out from its
 * ancestors. It is gathered afresh for every check, so changes to the tree show without stepping
 * the engine.
 */
#include "engine/canvas/Graphic.h"

#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

struct Blocker : Graphic {
    Blocker() { BlocksPointer = true; }
    void Draw(Painter&, Rect) const override {}
};

class GraphicTest : public EngineTest {
protected:
    static std::vector<PlacedGraphic> Placed()
    {
        std::vector<PlacedGraphic> placed;
        PlaceGraphics(placed);
        return placed;
    }

    static std::string NamesBackToFront()
    {
        std::string names;
        for (const PlacedGraphic& placed : Placed())
            names += placed.graphic->Object().Name();
        return names;
    }

    SceneObject& root = Scene::Root();
};

TEST_F(GraphicTest, CanvasesAndWorldGraphicsShareOneOrderWithTiesInTreeOrder)
{
    auto& popup = root.AddChild<Canvas>({}, 100);
    // With no order of its own this canvas takes the popup's 100. It ties with "e" and goes behind
    // it because it comes earlier in the tree.
    popup.Object().AddChild<Canvas>({}).Object().AddChild<Blocker>("d");
    // An own order is absolute, not added to the parent's: 5 puts "b" behind "c" at 10, although
    // the popup is at 100.
    popup.Object().AddChild<Canvas>({}, 5).Object().AddChild<Blocker>("b");
    root.AddChild<Blocker>("e").SortingOrder = 100;
    root.AddChild<Blocker>("c").SortingOrder = 10;
    auto& ground = root.AddChild<Blocker>("a");
    EXPECT_EQ(NamesBackToFront(), "abcde");

    // Disabling a canvas hides everything below it, including "b", whose nearer canvas is still
    // enabled.
    popup.SetEnabled(false);
    ground.SetEnabled(false);
    root.Find("c")->SetActive(false);
    EXPECT_EQ(NamesBackToFront(), "e");
}

TEST_F(GraphicTest, ClipsAndGroupsAddUpAndACanvasWithItsOwnOrderEscapesTheClip)
{
    SceneObject& outer = root.AddChild<Clip>({}).Object().SetSizeDelta({4, 4});
    outer.Add<CanvasGroup>().Alpha = 0.5f;
    SceneObject& inner = outer.AddChild<Clip>({}).Object().SetSizeDelta({4, 4}).SetLocalPosition({1, 1});
    inner.Add<CanvasGroup>().Alpha = 0.5f;
    auto& canvas = inner.AddChild<Blocker>({}).Object().Add<Canvas>();
    // The outer clip spans -2 to 2 and the inner one, moved by 1, spans -1 to 3; their overlap is
    // -1 to 2. The group alphas multiply to 0.25.
    EXPECT_EQ(Placed().at(0).clip, (Rect{{-1, -1}, {2, 2}}));
    EXPECT_EQ(Placed().at(0).alpha, 0.25f);

    canvas.SortingOrder = 1;
    EXPECT_EQ(Placed().at(0).clip, Camera::View());
}

TEST_F(GraphicTest, OnlyTheNearestCanvasButEveryGroupDecidesWhatCanBeHit)
{
    SceneObject& outer = root.AddChild();
    SceneObject& inner = outer.AddChild<Blocker>({}).Object();
    EXPECT_FALSE(Placed().at(0).hittable);
    auto& canvas = outer.Add<Canvas>();
    EXPECT_TRUE(Placed().at(0).hittable);
    canvas.HitTest = false;
    EXPECT_FALSE(Placed().at(0).hittable);
    inner.Add<Canvas>();
    EXPECT_TRUE(Placed().at(0).hittable);
    // Groups combine differently from canvases: a refusal anywhere above wins, and the inner
    // group's default can't lift it, whereas the inner canvas did override the outer one's
    // HitTest.
    outer.Add<CanvasGroup>().BlocksPointer = false;
    inner.Add<CanvasGroup>();
    EXPECT_FALSE(Placed().at(0).hittable);
}

} // namespace
} // namespace quorvel
