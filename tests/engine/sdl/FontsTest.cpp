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
    std::filesystem::create_directory(options.dataDir / "below");
    for (const char* name : {"Quicksand-Bold.ttf", "Quicksand-Medium.ttf", "DejaVuSans-Bold.ttf"})
        std::ofstream(options.dataDir / "below" / name) << "not a font";

    EXPECT_EQ(Fonts::Locate(folders).Message(),
              "The font NotoColorEmoji.ttf is missing: install the package fonts-noto-color-emoji.");
    EXPECT_THROW(Typeface(options.dataDir / "below/Quicksand-Bold.ttf"), std::runtime_error);
}

TEST_F(FontsTest, AnEmojiIsSharedAndInColour)
{
    EXPECT_EQ(Sprite::Emoji("🔴"), Sprite::Emoji("🔴"));
    const Bitmap dot = Sprite::Emoji("🔴").Source()->Rasterise(20, 20);
    EXPECT_EQ(dot.At(0, 0) >> 24, 0u);
    EXPECT_GT(dot.At(10, 10) >> 16, 0xFFD0u);
    EXPECT_LT(dot.At(10, 10) & 0xFF, 0x60u);
}

} // namespace
} // namespace quorvel
