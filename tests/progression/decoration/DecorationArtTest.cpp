#include "progression/decoration/DecorationArt.h"

#include "engine/sdl/Screenshot.h"
#include "progression/decoration/DecorationConfig.h"
#include "support/ContactSheet.h"
#include "support/EngineTest.h"
#include "theme/Palette.h"

#include <algorithm>
#include <cmath>

namespace quorvel {
namespace {

using DecorationArtTest = EngineTest;

Color ToColor(std::uint32_t argb)
{
    return Color::FromRgb(int(argb & 0xFFFFFF)).WithAlpha(float(argb >> 24) / 255);
}

float Difference(const Bitmap& a, const Bitmap& b)
{
    float sum = 0;
    for (std::size_t i = 0; i < a.Pixels.size(); ++i) {
        const Color gap = ToColor(a.Pixels[i]) - ToColor(b.Pixels[i]);
        sum += std::abs(gap.r) + std::abs(gap.g) + std::abs(gap.b) + std::abs(gap.a);
    }
    return sum / float(a.Pixels.size() * 4);
}

float Luminance(Color c)
{
    return 0.2126f * std::pow(c.r, 2.2f) + 0.7152f * std::pow(c.g, 2.2f) + 0.0722f * std::pow(c.b, 2.2f);
}

float Contrast(Color a, Color b)
{
    const float light = std::max(Luminance(a), Luminance(b));
    const float dark = std::min(Luminance(a), Luminance(b));
    return (light + 0.05f) / (dark + 0.05f);
}

/// Rasterises each picture, checks that no two are alike, and puts them on a sheet of their own.
std::vector<Bitmap> Sheet(const std::vector<Sprite>& sprites, int width, int height, const std::string& name)
{
    std::vector<Bitmap> pictures;
    for (const Sprite& sprite : sprites) {
        EXPECT_TRUE(sprite) << "no picture for " << pictures.size();
        pictures.push_back(sprite ? sprite.Source()->Rasterise(width, height) : Bitmap{width, height, {}});
    }
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT(Difference(pictures[i].Resized(9, 16), pictures[j].Resized(9, 16)), 0.02f)
                << name << ": " << j << " and " << i << " look alike";
    EXPECT_TRUE(SavePng(ContactSheet(pictures, height, 7), ViewsFolder() / name));
    return pictures;
}

TEST_F(DecorationArtTest, EveryItemOfTheCatalogueHasAPictureOfItsOwn)
{
    DecorationConfig catalogue;
    catalogue.LoadDecorationDataConfig();
    const auto& tiles = catalogue.TileConfigGroup.Config.DecorJsonData;
    const auto& backgrounds = catalogue.BGConfigGroup.Config.DecorJsonData;
    ASSERT_EQ(DecorationArt::Tiles().size(), tiles.size());
    ASSERT_EQ(DecorationArt::Backgrounds().size(), backgrounds.size());
    ASSERT_EQ(DecorationArt::Avatars().size(), catalogue.AvatarConfigGroup.Config.DecorJsonData.size());

    const auto tilePictures = Sheet(DecorationArt::Tiles(), 144, 144, "decoration-tiles.png");
    // The letters of each tile stand out from its face.
    for (std::size_t id = 0; id < tiles.size(); ++id) {
        const Color face = ToColor(tilePictures[id].At(72, 90));
        const Color letters = Color::Parse(tiles[id].TextColorForTile).value_or(theme::Ink);
        EXPECT_GT(Contrast(face, letters), 3.f) << "the letters on tile " << id;
    }

    const auto backgroundPictures = Sheet(DecorationArt::Backgrounds(), 270, 480, "decoration-backgrounds.png");
    // The texts over a background, high up where the level's title stands, can be read.
    for (std::size_t id = 0; id < backgrounds.size(); ++id) {
        const Color top = ToColor(backgroundPictures[id].Resized(1, 16).At(0, 0));
        const Color text = Color::Parse(backgrounds[id].TextColorForBG).value_or(theme::White);
        EXPECT_GT(Contrast(top, text), 3.f) << "the texts over background " << id;
    }

    Sheet(DecorationArt::Avatars(), 256, 256, "decoration-avatars.png");
}

} // namespace
} // namespace quorvel
