/*
 * Checks how rectangles are anchored, inset, scaled and measured, and how the game area follows
 * the shape of the screen. The rectangle tests share a box of 100 by 100 in a panel of 400 by 100,
 * and chain helpers that return the box they changed. The screen tests restart the engine to apply
 * a new size or to clear the banner.
 */
#include "engine/canvas/Camera.h"
#include "support/PointerTest.h"
#include "utils/layout/CanvasRects.h"
#include "utils/layout/ScreenUtils.h"

namespace quorvel::CustomUtils {
namespace {

using namespace RectUtils;
using namespace ScreenUtils;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

class RectUtilsTest : public PointerTest {
protected:
    SceneObject& panel = canvas->AddChild("Panel").SetSizeDelta({400, 100});
    SceneObject& box = panel.AddChild("Box").SetSizeDelta({100, 100});
};

TEST_F(RectUtilsTest, AnInsetMovesOneEdgeAlone)
{
    SetAnchorHorizontalFullStrech(SetPivotLeft(box), 5, 15);
    // The vertical anchors meet at the middle, so a box 100 tall reaches 50 past them on both
    // sides, hence the insets of -50.
    EXPECT_EQ(box.Offsets(), (Insets{5, -50, 15, -50}));
    EXPECT_EQ(anchorSizeWidth(box), 400);
    // (400 - 5 - 15) * 0.5 = 190, since the second argument asks for the scaled width.
    EXPECT_EQ(RectSizeWidth(box.SetLocalScale(0.5f), true), 190);
    EXPECT_EQ(GetRectHorizontalType(box), RectHorizontalType::STRETCH);
    EXPECT_EQ(GetRectVerticalType(SetAnchorTop(box)), RectVerticalType::TOP);
    EXPECT_EQ(GetRectVerticalType(SetAnchorY(box, 1, 0, false)), RectVerticalType::CUSTOM);
    EXPECT_TRUE(IsZero(box.SetOffsets(Insets::All(1e-6f))));
    EXPECT_FALSE(IsZero(SetTop(box, 0.01f)));
}

TEST_F(RectUtilsTest, FittingTakesTheSmallestScale)
{
    // The candidates are 400 / 100, 100 / 100 and the limit of 5. FitWidth leaves out the height,
    // and the box is measured unscaled, so repeated calls do not pile up.
    EXPECT_EQ(Fit(box, panel, 5).LocalScale().x, 1);
    EXPECT_EQ(FitWidth(box, panel, 5).LocalScale().y, 4);
    EXPECT_EQ(FitWidth(box, panel, 3).LocalScale().y, 3);
    EXPECT_EQ(ToOneScale(box).SizeDelta(), (Vec2{300, 300}));
}

TEST_F(RectUtilsTest, ReanchoringKeepsTheAreaCoveredAlsoBelowANestedCanvas)
{
    panel.Fill().Add<Canvas>();
    box.SetAnchoredPosition({50, -20}).SetLocalScale({-2, 1});
    const Rect covered = box.WorldRect();
    EXPECT_NEAR(RectWorldWidth(box), 200 * WidthSizeToWorldFactor(GetCanvas(canvas)), 1e-4f);
    // The size takes over the factor 2 while the scale keeps its sign, so the box stays mirrored.
    // The second helper starts from what the first left, and both are held against the original
    // area.
    for (const auto reanchor : {SetAnchorToMiddle, SetAnchorToCurrentSize}) {
        reanchor(box);
        EXPECT_EQ(box.LocalScale(), (Vec2{-1, 1}));
        EXPECT_LT(Distance(box.WorldRect().min, covered.min) + Distance(box.WorldRect().max, covered.max), 1e-4f);
    }
    EXPECT_TRUE(IsStretchingWidth(box) && IsZero(box));
}

TEST_F(RectUtilsTest, OnlyWhatLiesOnACanvasIsARectElement)
{
    SceneObject& tile = Scene::Root().AddChild("Tile");
    EXPECT_EQ(&RectTransform(box), &box);
    EXPECT_FALSE(TryRectTransform(tile) || CanRectTransform(Ref<Canvas>()));
    EXPECT_THAT([&] { RectTransform(tile); },
                ThrowsMessage<std::exception>(StrEq("Cannot cast transform to RectTransform(), sceneObject: Tile")));
}

class ScreenUtilsTest : public EngineTest {
protected:
    void Resize(Vec2 size)
    {
        options.screenSize = size;
        Restart();
    }
};

TEST_F(ScreenUtilsTest, TheGameKeepsItsWidthOnLongScreensAndItsHeightOnOthers)
{
    struct Case {
        Vec2 screen;
        Vec2 game;
        float match;
        float tabletness;
    };
    // The tall screen keeps the width: 1170 * 1080 / 540 = 2340. The wide one keeps the height:
    // 1600 * 1920 / 2000 = 1536.
    for (const Case& expected : {Case{{1080, 1920}, {1080, 1920}, 1, 0}, Case{{540, 1170}, {1080, 2340}, 0, 0},
                                 Case{{1600, 2000}, {1536, 1920}, 1, 1}}) {
        Resize(expected.screen);
        EXPECT_NEAR(gameWidth(), expected.game.x, 0.01f);
        EXPECT_NEAR(gameHeight(), expected.game.y, 0.01f);
        EXPECT_EQ(MatchWidthOrHeight(), expected.match);
        EXPECT_EQ(NormalToIpad(0, 1), expected.tabletness);
    }
    Resize({500, 1000});
    MatchWidthOrHeight(MainCamera{});
    // Half the width is then 2.8125, the same as 5 * 1080 / 1920.
    EXPECT_FLOAT_EQ(Camera::HalfHeight(), 5.625f);
}

TEST_F(ScreenUtilsTest, TheBannerTakesRoomOnlyWhileItIsOn)
{
    SetBannerYInPixel(50);
    EXPECT_FLOAT_EQ(BottomBannerAndSafeArea2(), 100);
    // The 50 pixels make 100 units here and the 7 is added on top; with the third argument true
    // neither counts.
    EXPECT_FLOAT_EQ(BottomBanner(1080, true, false, 7), 107);
    EXPECT_EQ(BottomBanner(1080, true, true, 7), 0);
    Restart();
    EXPECT_EQ(BottomBannerAndSafeArea(), 0);
}

} // namespace
} // namespace quorvel::CustomUtils
