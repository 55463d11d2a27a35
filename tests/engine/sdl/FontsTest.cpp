/*
 * Checks that font trouble is reported by name, that pairs of figures are spaced evenly, and that
 * emoji are shared colour pictures. The last two use the real fonts.
 */
#include "engine/sdl/Fonts.h"

#include "engine/graphics/Sprite.h"
#include "support/EngineTest.h"

#include <fstream>

namespace quorvel {
namespace {

using FontsTest = EngineTest;

TEST_F(FontsTest, AMissingOrDamagedFontIsNamed)
{
    const std::filesystem::path folders[] = {"/no/such/folder", options.dataDir};
    // The fonts lie one folder deeper, so the search has to descend, and it must pass over the
    // folder that does not exist. Locate goes by name alone: these three count as found despite
    // their content, and only the emoji font is reported.
    std::filesystem::create_directory(options.dataDir / "below");
    for (const char* name : {"Quicksand-Bold.ttf", "Quicksand-Medium.ttf", "DejaVuSans-Bold.ttf"})
        std::ofstream(options.dataDir / "below" / name) << "not a font";

    EXPECT_EQ(Fonts::Locate(folders).Message(),
              "The font NotoColorEmoji.ttf is missing: install the package fonts-noto-color-emoji.");
    EXPECT_THROW(Typeface(options.dataDir / "below/Quicksand-Bold.ttf"), std::runtime_error);
}

TEST_F(FontsTest, AFigureStandsAsCloseToAFourAsToAnyOtherFigure)
{
    const Typeface& font = Fonts::Get(Fonts::Face::Bold);
    const float four = font.Shape(U"4")[0].advance;
    EXPECT_FLOAT_EQ(font.Shape(U"45")[0].advance, four);
    // A figure before a 4 gives up 0.07 of its advance; a letter before a 4, or a 4 before a 5,
    // keeps all of it.
    EXPECT_NEAR(font.Shape(U"44")[0].advance, four - 0.07f, 1e-5f);
    EXPECT_NEAR(font.Shape(U"14")[0].advance, font.Shape(U"1")[0].advance - 0.07f, 1e-5f);
    EXPECT_FLOAT_EQ(font.Shape(U"A4")[0].advance, font.Shape(U"A")[0].advance);
}

TEST_F(FontsTest, AnEmojiIsSharedAndInColour)
{
    EXPECT_EQ(Sprite::Emoji("🔴"), Sprite::Emoji("🔴"));
    const Bitmap dot = Sprite::Emoji("🔴").Source()->Rasterise(20, 20);
    EXPECT_EQ(dot.At(0, 0) >> 24, 0u);
    // The top 16 bits are alpha and then red, so this asks for full opacity and a red above 0xD0.
    EXPECT_GT(dot.At(10, 10) >> 16, 0xFFD0u);
    EXPECT_LT(dot.At(10, 10) & 0xFF, 0x60u);
}

} // namespace
} // namespace quorvel
