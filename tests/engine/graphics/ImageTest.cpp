/*
 * Draws images through the PixelTest fixture and compares single pixels of a screenshot with
 * colours worked out by hand. Positions count from the top left in pixels, and an image covers its
 * first column and row but not the one just past its size.
 */
#include "engine/render/PixelTest.h"

namespace quorvel {
namespace {

using ImageTest = PixelTest;

TEST_F(ImageTest, GraphicsAreDrawnByOrderAndFadedByTheirGroups)
{
    // Red is added first, yet its higher order puts it over green up to x = 19. Blue at alpha 0.2
    // over green leaves 0.8 * 255 = 204 (CC) of green and 51 (33) of blue.
    Show(Sprite::Solid(), {0, 0}, {20, 20}, Red).SortingOrder = 1;
    Show(Sprite::Solid(), {10, 0}, {30, 20}, Green);
    Show(Sprite::Solid(), {30, 0}, {20, 20}, Blue).Object().Add<CanvasGroup>().Alpha = 0.2f;

    const Bitmap shot = TakeScreenshot();
    EXPECT_EQ(shot.At(19, 19), Red);
    EXPECT_EQ(shot.At(20, 19), Green);
    EXPECT_EQ(shot.At(30, 19), 0xFF00CC33);
    EXPECT_EQ(shot.At(19, 20), Black);
}

TEST_F(ImageTest, AClipCutsWhatIsBelowIt)
{
    SceneObject& window = Show({}, {10, 10}, {20, 20}).Object();
    window.Add<Clip>();
    // The disc is far larger than the window and shares its centre (20, 20), so what is left must
    // be the full 20 by 20 = 400 pixels, corners included.
    Show(Disc(), {-30, -30}, {100, 100}).Object().SetParent(window, KeepWorld::Yes).SetLocalRotation(30);

    const Bitmap shot = TakeScreenshot();
    EXPECT_EQ(std::ranges::count(shot.Pixels, Black), shot.Pixels.size() - 400);
    EXPECT_EQ(shot.At(10, 10), White);
    EXPECT_EQ(shot.At(29, 29), White);
}

TEST_F(ImageTest, ASlicedDiscIsAPillWhoseEndsAreThoseOfADiscOfItsHeight)
{
    Show(Disc(), {0, 0}, {30, 30});
    // Two borders of 20 do not fit into a height of 30, so each end has to shrink to 15, half of
    // the plain disc above.
    Show(Disc().WithBorder(Insets::All(20)), {0, 100}, {200, 30});

    const Bitmap shot = TakeScreenshot();
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 15; ++x) {
            ASSERT_EQ(shot.At(x, 100 + y), shot.At(x, y));
            ASSERT_EQ(shot.At(185 + x, 100 + y), shot.At(15 + x, y));
        }
    }
    EXPECT_EQ(shot.At(100, 101), White);
}

TEST_F(ImageTest, EachSettingPutsThePictureWhereItBelongs)
{
    struct Case {
        const char* name;
        std::function<void(Image&)> set;
        /// Five pixels across the middle of a 100-pixel square, then the one at its top left.
        std::vector<std::uint32_t> expected;
    };
    const auto fill = [](FillFrom origin) {
        return [origin](Image& image) {
            image.FillOrigin = origin;
            image.FillAmount = 0.3f;
        };
    };
    // The samples lie at y = 50. A fill of 0.3 covers 30 pixels: from the left it reaches x = 0
    // but not 35, and from the top it misses the middle row, leaving just the corner sample.
    const Case cases[] = {
        {"stretched", [](Image&) {}, {Red, Red, Blue, Blue, Black, Red}},
        {"contain", [](Image& i) { i.Type = ImageType::Contain; }, {Red, Red, Blue, Blue, Black, Black}},
        {"cover", [](Image& i) { i.Type = ImageType::Cover; }, {Red, Red, Blue, Blue, Black, Red}},
        {"tiled", [](Image& i) { i.Type = ImageType::Tiled; }, {Red, Blue, Red, Blue, Black, Red}},
        {"from the left", fill(FillFrom::Left), {Red, Black, Black, Black, Black, Red}},
        {"from the right", fill(FillFrom::Right), {Black, Black, Black, Blue, Black, Black}},
        {"from the top", fill(FillFrom::Top), {Black, Black, Black, Black, Black, Red}},
        {"mirrored",
         [](Image& i) {
             i.Object().SetLocalScale({-1, 1});
         },
         {Blue, Blue, Red, Red, Black, Blue}},
        {"grey",
         [](Image& i) { i.Greyscale = true; },
         {0xFF4C4C4C, 0xFF4C4C4C, 0xFF1C1C1C, 0xFF1C1C1C, Black, 0xFF4C4C4C}},
    };
    for (const Case& each : cases) {
        Image& image = Show(Flag(), {0, 0}, {100, 100});
        each.set(image);
        const Bitmap shot = TakeScreenshot();
        const std::vector found{shot.At(0, 50),  shot.At(35, 50),  shot.At(65, 50),
                                shot.At(99, 50), shot.At(100, 50), shot.At(0, 0)};
        EXPECT_EQ(found, each.expected) << each.name;
        // Gone before the next case, or its pixels would show where black is expected.
        image.Object().DestroyNow();
    }
}

TEST_F(ImageTest, ATurnedImageKeepsItsFillAndHasSmoothEdgesWithNoDarkFringe)
{
    Show(Sprite::Solid(), {0, 0}, {200, 200}, Green);
    Image& bar = Show(Sprite::Solid(), {50, 90}, {100, 20});
    bar.FillAmount = 0.5f;
    bar.Object().SetLocalRotation(45);

    // The bar's centre is (100, 100). Turned by 45 degrees, its filled left half points to the
    // lower left and its empty half to the upper right.
    const Bitmap shot = TakeScreenshot();
    EXPECT_EQ(shot.At(80, 120), White);
    EXPECT_EQ(shot.At(120, 80), Green);
    int blended = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            // White and green both have a full green channel, so any mix of them must too; a
            // fringe blended with black would lower it.
            ASSERT_EQ(shot.At(x, y) & Green, Green);
            blended += shot.At(x, y) != Green && shot.At(x, y) != White;
        }
    }
    EXPECT_GT(blended, 50);
}

} // namespace
} // namespace quorvel
