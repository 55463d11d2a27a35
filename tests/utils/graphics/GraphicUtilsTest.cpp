/*
 * Checks helpers that give images and labels their pictures, materials, shadows, alignment and
 * layout text. The tests share one solid image and one label on the canvas, and read the outcome
 * from those objects, from the log or, for the shadow, from a screenshot.
 */
#include "utils/graphics/GraphicUtils.h"

#include "engine/sdl/Screenshot.h"
#include "support/PointerTest.h"
#include "utils/graphics/ImageUtils.h"
#include "utils/graphics/StyledTextUtils.h"

namespace quorvel::CustomUtils {
namespace {

using namespace ImageUtils;
using ::testing::ElementsAre;

class GraphicUtilsTest : public PointerTest {
protected:
    Image& image = canvas->AddChild<Image>("Icon", Sprite::Solid());
    TextLabel& label = canvas->AddChild<TextLabel>("Label", "Hi", TextStyle{.size = 36});
};

TEST_F(GraphicUtilsTest, AMissingPictureChangesNothingAndIsLoggedOnlyWhileShown)
{
    SetSprite(image, {});
    SetTextureAndNativeSize(image, TexturePositionData{.Scale = 2});
    SetTextureAndNativeSize(image, Sprite(), true);
    // The image is hidden by now, so this call logs nothing, and neither does the one without an
    // image; the two entries come from the first two calls.
    SetSprite(image, {});
    SetSprite(nullptr, {});
    EXPECT_TRUE(image.Picture && !image.Object().IsActiveSelf() && image.Object().LocalScale().x == 1);
    EXPECT_THAT(Logged(Log::Channel::Error),
                ElementsAre("<b>[Error]</b> Image.SetSprite a null sprite",
                            "<b>[Error]</b> Image.SetTextureAndNativeSize a null textureSpritePositionData.Texture2D"));

    SetSpriteAndNativeSize(image, SpritePositionData{Sprite::Solid(), {3, 4}, 2});
    EXPECT_EQ(image.Object().AnchoredPosition(), (Vec2{3, 4}));
    EXPECT_EQ(image.Object().Size(), Sprite::Solid().Size());
}

TEST_F(GraphicUtilsTest, AMaterialsActionFollowsOnlyItsChanges)
{
    std::vector<bool> changes;
    // The image starts without the material, so the first false is no change, and neither is the
    // second true.
    for (const bool on : {false, true, true, false, true})
        CheckMaterial(image, on, GreyscaleMaterial, [&](bool now) { changes.push_back(now); });
    EXPECT_THAT(changes, ElementsAre(true, false, true));
    EXPECT_TRUE(image.Greyscale);
}

TEST_F(GraphicUtilsTest, AnImagesShadowIsDrawnUnderIt)
{
    image.Object().SetSizeDelta({400, 400});
    AddShadow(image, {1, 0, 0}, 200, 0);
    const Bitmap shot = TakeScreenshot();
    // The shot is half the canvas size, with the image's centre at (270, 480). The image reaches
    // 100 pixels to the right and its shadow 200: at 60 the image covers the shadow, at 130 the
    // shadow shows.
    EXPECT_EQ(shot.At(270 + 60, 480), 0xFFFFFFFF);
    EXPECT_EQ(shot.At(270 + 130, 480), 0xFFFF0000);
}

TEST_F(GraphicUtilsTest, RestylingKeepsAColourSetSince)
{
    const Color red{1, 0, 0};
    GraphicListUtils::SetColor(std::vector<Ref<Graphic>>{label, image}, red);
    AddShadow(StyledTextUtils::SetAlignment(label, TextAnchor::LowerLeft), {}, 1, -1);
    EXPECT_EQ(label.Tint, red);
    EXPECT_TRUE(label.Style().horizontal == Align::Start && label.Style().vertical == Align::End);
}

TEST_F(GraphicUtilsTest, ALabelsLayoutTextIsWrittenAndAppliedFieldByField)
{
    label.Object().SetAnchoredPosition({10.5f, -20});
    EXPECT_EQ(StyledTextUtils::GenerateConfigText(label), "10.5,-20|1|36|#FFFFFFFF|Hi");
    // The fields are position, scale, size, colour and text; a sixth is ignored.
    StyledTextUtils::ApplyConfigText(label, "1,2|0.5|20.5|#FF000080|a|b");
    EXPECT_EQ(StyledTextUtils::GenerateConfigText(label), "1,2|0.5|20.5|#FF000080|a");
    // Fields take effect from left to right and stay when a later one fails. This call sets
    // position and scale and stops at 9.5, which is no whole size; the next sets 9 and stops at
    // the missing colour.
    EXPECT_ANY_THROW(LegacyTextUtils::ApplyConfigText(label, "3,4|2|9.5|#000000FF|c"));
    EXPECT_ANY_THROW(StyledTextUtils::ApplyConfigText(label, "3,4|2|9"));
    EXPECT_EQ(LegacyTextUtils::GenerateConfigText(label), "3,4|2|9|#FF000080|a");
}

} // namespace
} // namespace quorvel::CustomUtils
