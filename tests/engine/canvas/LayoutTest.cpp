/*
 * Checks where anchors and linear layouts put rectangles, by comparing world boxes written as
 * short strings. Layout is worked out when a box is read, so the tests change the tree and read at
 * once without stepping a frame. Parents depend on children and the reverse: a width handed down
 * decides how text wraps, and the resulting height goes back up.
 */
#include "engine/canvas/Layout.h"

#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "support/EngineTest.h"

#include <fmt/format.h>

namespace quorvel {
namespace {

/// Wraps like a text of that length, in lines that are 10 high.
class Paragraph : public Component, public SizeSource {
public:
    explicit Paragraph(float length) : Length(length) {}

    float PreferredWidth() const override { return Length; }
    // A length of 250 in a width of 100 needs three lines, so it is 30 high.
    float PreferredHeight(float width) const override { return 10 * std::ceil(Length / width); }

    // A plain field that tells no one when it changes, so InvalidateLayout must follow a write to
    // it.
    float Length;
};

class LayoutTest : public EngineTest {
protected:
    /// "left,bottom widthxheight" in the world.
    static std::string Box(const SceneObject& object)
    {
        const Rect rect = object.WorldRect();
        return fmt::format("{},{} {}x{}", RoundToInt(rect.min.x), RoundToInt(rect.min.y), RoundToInt(rect.Width()),
                           RoundToInt(rect.Height()));
    }

    static SceneObject& AddParagraph(SceneObject& parent, float length)
    {
        return parent.AddChild<Paragraph>({}, length).Object();
    }

    // The bottom left pivot puts the panel's lower left corner at the world origin, so the
    // expected boxes can be read as positions inside the panel.
    SceneObject& panel = Scene::Root().AddChild().SetPivot(Anchor::BottomLeft).SetSizeDelta({200, 100});
};

TEST_F(LayoutTest, AnchoredRectanglesFollowTheirParentAtOnce)
{
    SceneObject& cover = panel.AddChild().SetPivot(Anchor::TopRight).Fill({10, 20, 30, 40});
    SceneObject& badge = cover.AddChild().Place(Anchor::TopRight, {-5, -5}).SetSizeDelta({10, 10});
    // The insets are left, bottom, right and top: 200 - 10 - 30 = 160 wide and 100 - 20 - 40 = 40
    // high.
    EXPECT_EQ(Box(cover), "10,20 160x40");
    EXPECT_EQ(cover.Offsets(), (Insets{10, 20, 30, 40}));

    panel.SetSizeDelta({300, 200});
    // The cover's top right corner is now at 270,160. The badge's centre lies 5 inside it at
    // 265,155, and half its size brings the box to 260,150.
    EXPECT_EQ(Box(badge), "260,150 10x10");
    badge.SetPosition({50, 50});
    EXPECT_EQ(Box(badge), "45,45 10x10");
}

TEST_F(LayoutTest, AColumnWrapsItsTextAndTakesTheHeightThatResults)
{
    panel.SetSizeDelta({120, 0}).Add<LinearLayout>(LayoutOptions{.spacing = 5, .padding = Insets::All(10)});
    SceneObject& text = AddParagraph(panel, 250);
    SceneObject& button = panel.AddChild().SetSizeDelta({40, 20});
    panel.AddChild().SetSizeDelta({40, 500}).SetActive(false);
    SceneObject& background = panel.AddChild<LayoutItem>({}, LayoutItem::Options{.ignored = true}).Object().Fill();
    // The text wraps at 120 - 2 * 10 = 100 into three lines. The column is then 10 + 30 + 5 + 20 +
    // 10 = 75 high; the inactive child and the ignored background add nothing, though the
    // background still fills the result.
    EXPECT_EQ(Box(text), "10,35 100x30");
    EXPECT_EQ(Box(button), "40,10 40x20");
    EXPECT_EQ(Box(background), "0,0 120x75");

    text.Get<Paragraph>()->Length = 60;
    InvalidateLayout();
    EXPECT_EQ(Box(text), "30,35 60x10");
    // Now first, the button sits at the top, and its own offset across the column is kept: centred
    // at 40, plus 3.
    button.SetSiblingIndex(0).SetAnchoredPosition({3, 0});
    EXPECT_EQ(Box(button), "43,25 40x20");
    button.SetActive(false);
    EXPECT_EQ(Box(panel), "0,0 120x30");
}

TEST_F(LayoutTest, ARowAlignsItsChildren)
{
    struct Case {
        Align align;
        const char* first;
        const char* second;
    };
    auto& layout = panel.Add<LinearLayout>(LayoutOptions{});
    SceneObject& fixed = panel.AddChild().SetSizeDelta({40, 20});
    SceneObject& text = AddParagraph(panel, 50);
    for (const auto& [align, first, second] :
         {Case{Align::Start, "0,80 40x20", "50,90 50x10"}, Case{Align::Center, "50,40 40x20", "100,45 50x10"},
          Case{Align::End, "100,0 40x20", "150,0 50x10"}, Case{Align::Stretch, "0,40 40x20", "150,0 50x100"}}) {
        layout.SetOptions({.axis = Axis::Horizontal, .spacing = 10, .along = align, .across = align});
        EXPECT_EQ(Box(fixed), first);
        EXPECT_EQ(Box(text), second);
    }
}

TEST_F(LayoutTest, ARowSharesSpareRoomAndTakesMissingRoomFromItsText)
{
    panel.SetSizeDelta({200, 0}).Add<LinearLayout>(LayoutOptions{.axis = Axis::Horizontal});
    SceneObject& fixed = panel.AddChild().SetSizeDelta({80, 10});
    SceneObject& text = AddParagraph(panel, 300);
    EXPECT_EQ(Box(fixed), "0,10 80x10");
    // The text wants 300 but gets the 120 that the fixed child leaves, hence three lines. Those
    // set the row's height to 30, in which the fixed child is centred.
    EXPECT_EQ(Box(text), "80,0 120x30");

    text.Add<LayoutItem>(LayoutItem::Options{.grow = 1});
    fixed.Add<LayoutItem>(LayoutItem::Options{.grow = 3});
    // The weights 3 and 1 divide the full 200 into 150 and 50, whatever the children preferred. At
    // 50 wide the text needs six lines.
    EXPECT_EQ(Box(text), "150,0 50x60");
}

TEST_F(LayoutTest, AColumnTooShortClosesItsGapsBeforeItsChildrenOverlap)
{
    struct Case {
        float height;
        const char* first;
        const char* last;
    };
    panel.Add<LinearLayout>(LayoutOptions{.spacing = 20, .along = Align::Start});
    SceneObject& first = panel.AddChild().SetSizeDelta({40, 30});
    panel.AddChild().SetSizeDelta({40, 30});
    SceneObject& last = panel.AddChild().SetSizeDelta({40, 30});
    // Room to spare, the gaps half closed, and closed with the last child still running out.
    for (const auto& [height, firstBox, lastBox] :
         {Case{200, "80,170 40x30", "80,70 40x30"}, Case{110, "80,80 40x30", "80,0 40x30"},
          Case{70, "80,40 40x30", "80,-20 40x30"}}) {
        panel.SetSizeDelta({200, height});
        EXPECT_EQ(Box(first), firstBox) << height;
        EXPECT_EQ(Box(last), lastBox) << height;
    }
}

TEST_F(LayoutTest, NestedLayoutsCanBeReadWhileHidden)
{
    panel.SetActive(false).SetSizeDelta({}).Add<LinearLayout>(LayoutOptions{.padding = Insets::All(1)});
    SceneObject& row = panel.AddChild<LinearLayout>({}, LayoutOptions{.axis = Axis::Horizontal, .spacing = 4}).Object();
    AddParagraph(row, 30);
    SceneObject& last = AddParagraph(row, 20);
    // 1 of padding, 30 of text and 4 of spacing give 35. The row is 54 by 10, and padding makes
    // the panel 56 by 12.
    EXPECT_EQ(Box(last), "35,1 20x10");
    EXPECT_EQ(Box(panel), "0,0 56x12");
}

TEST_F(LayoutTest, ARootCanvasCoversTheViewAndShowsTheWholeDesignOnAnyScreen)
{
    for (const auto& [screen, canvasSize] :
         {std::pair<Vec2, Vec2>{{540, 960}, {1242, 2208}}, {{500, 1000}, {1242, 2484}}, {{600, 800}, {1656, 2208}}}) {
        options.screenSize = screen;
        // The screen size is an engine option, so the engine is restarted to take it up, and the
        // canvas has to be built anew each time.
        Restart();
        SceneObject& canvas = Scene::Root().AddChild<CanvasScaler>({}).Object();
        SceneObject& corner = canvas.AddChild().Place(Anchor::TopRight);
        EXPECT_LT(Distance(canvas.Size(), canvasSize), 0.01);
        EXPECT_GE(Camera::View().max.x, Camera::DesignHalfSize.x - 1e-4);

        // After a zoom the canvas must still cover the view, so its corner has to map to the
        // screen's corner in both directions.
        Camera::SetHalfHeight(20);
        EXPECT_LT(Distance(Camera::WorldToScreen(corner.Position()), screen), 0.01);
        EXPECT_LT(Distance(Camera::ScreenToWorld(screen), corner.Position()), 0.01);
    }
}

} // namespace
} // namespace quorvel
