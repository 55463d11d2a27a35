/*
 * Checks that the catalogue's decoration items each have a distinct picture, and that text drawn
 * over tiles and backgrounds stands out. Built-in pictures are rasterised from sprites and served
 * ones are loaded as PNG files; both end up in one vector whose index is the item's id. That
 * shared order lets the test pair a picture with its text colour, so a picture that fails to load
 * leaves a blank in its place. Each group is also saved as a contact sheet for looking at.
 */
#include "progression/decoration/DecorationArt.h"

#include "engine/sdl/Decode.h"
#include "engine/sdl/Screenshot.h"
#include "engine/storage/Resources.h"
#include "progression/decoration/DecorationConfig.h"
#include "support/ContactSheet.h"
#include "support/EngineTest.h"
#include "theme/Palette.h"

#include <algorithm>
#include <cmath>

namespace quorvel {
namespace {

using DecorationArtTest = EngineTest;

// The top byte is alpha and the lower three are the colour: 0x80FF0000 gives red with alpha
// 128/255, about 0.5.
Color ToColor(std::uint32_t argb)
{
    return Color::FromRgb(int(argb & 0xFFFFFF)).WithAlpha(float(argb >> 24) / 255);
}

// Mean absolute gap per channel, alpha included: the same colour fully opaque in one bitmap and
// fully transparent in the other gives 0.25. Both bitmaps must have the same size, as b is read at
// a's indices.
float Difference(const Bitmap& a, const Bitmap& b)
{
    float sum = 0;
    for (std::size_t i = 0; i < a.Pixels.size(); ++i) {
        const Color gap = ToColor(a.Pixels[i]) - ToColor(b.Pixels[i]);
        sum += std::abs(gap.r) + std::abs(gap.g) + std::abs(gap.b) + std::abs(gap.a);
    }
    return sum / float(a.Pixels.size() * 4);
}

// Approximates linear light with a power of 2.2. The weights add up to 1, so white gives 1 and
// black 0; alpha plays no part.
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

/// The served catalogue, whose extra items come after the built-in ones.
DecorConfig ServedCatalogue()
{
    const std::optional<std::string> text = Resources::LoadText("services/title-data/decoration_config");
    // An absent catalogue adds no failure here; the empty lists are caught by the test's own
    // assertion.
    if (!text)
        return {};
    Result<DecorConfig> read = FromJson<DecorConfig>(*text);
    EXPECT_TRUE(read) << "the served catalogue";
    return read ? *read : DecorConfig{};
}

/// The pictures that the server serves for the extra items of a group, as the store shows them.
template <class Item>
std::vector<Bitmap> ServedPictures(const std::vector<Item>& items, const std::string& folder, int width, int height)
{
    std::vector<Bitmap> pictures;
    for (const Item& item : items) {
        const std::optional<std::filesystem::path> file =
            Resources::Find("events/" + folder + "/" + item.AssetName + ".png");
        std::optional<Bitmap> picture;
        if (file)
            if (Result<Bitmap> loaded = LoadPng(*file))
                picture = loaded->Resized(width, height);
        EXPECT_TRUE(picture) << "no served picture for " << item.Name;
        // The blank keeps later pictures at their ids. The check above is an EXPECT because a
        // fatal ASSERT cannot be used in a function that returns a value.
        pictures.push_back(picture ? std::move(*picture) : Bitmap{width, height, {}});
    }
    return pictures;
}

/// Rasterises each built-in picture, adds the served ones, checks that no two are alike, and puts them on a sheet of
/// their own.
std::vector<Bitmap> Sheet(const std::vector<Sprite>& sprites, std::vector<Bitmap> served, int width, int height,
                          const std::string& name)
{
    std::vector<Bitmap> pictures;
    for (const Sprite& sprite : sprites) {
        EXPECT_TRUE(sprite) << "no picture for " << pictures.size();
        pictures.push_back(sprite ? sprite.Source()->Rasterise(width, height) : Bitmap{width, height, {}});
    }
    // Served pictures go last, as the merge puts extra items after the built-in ones.
    std::ranges::move(served, std::back_inserter(pictures));
    // Compares each pair once: three pictures give 1-0, 2-0 and 2-1. Shrinking to 9 by 16 first
    // makes broad looks count rather than fine detail, and 0.02 is about 5 steps of 255 per
    // channel.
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
    // Counted before the merge below, while the lists still hold just the items that have built-in
    // art.
    ASSERT_EQ(DecorationArt::Tiles().size(), catalogue.TileConfigGroup.Config.DecorJsonData.size());
    ASSERT_EQ(DecorationArt::Backgrounds().size(), catalogue.BGConfigGroup.Config.DecorJsonData.size());
    ASSERT_EQ(DecorationArt::Avatars().size(), catalogue.AvatarConfigGroup.Config.DecorJsonData.size());
    // The items that sales offer too, as the store lists them.
    const DecorConfig served = ServedCatalogue();
    ASSERT_FALSE(served.TileDecorationDatas.empty() || served.BgDecorationDatas.empty() ||
                 served.AvatarDecorationDatas.empty());
    // Avatars are not merged, since no text colour of theirs is looked up later.
    catalogue.TileConfigGroup.MergeExtraDecorSaleItemWithDefault(served.TileDecorationDatas);
    catalogue.BGConfigGroup.MergeExtraDecorSaleItemWithDefault(served.BgDecorationDatas);
    const auto& tiles = catalogue.TileConfigGroup.Config.DecorJsonData;
    const auto& backgrounds = catalogue.BGConfigGroup.Config.DecorJsonData;

    const auto tilePictures =
        Sheet(DecorationArt::Tiles(), ServedPictures(served.TileDecorationDatas, served.TileFolderAssetLink, 144, 144),
              144, 144, "decoration-tiles.png");
    // Equal sizes make it valid to index both lists with one id.
    ASSERT_EQ(tilePictures.size(), tiles.size());
    // The letters of each tile stand out from its face.
    for (std::size_t id = 0; id < tiles.size(); ++id) {
        const Color face = ToColor(tilePictures[id].At(72, 90));
        const Color letters = Color::Parse(tiles[id].TextColorForTile).value_or(theme::Ink);
        // With black letters, for example, the face needs a luminance above 0.1, as (0.1 + 0.05) /
        // 0.05 = 3.
        EXPECT_GT(Contrast(face, letters), 3.f) << "the letters on tile " << id;
    }

    const auto backgroundPictures = Sheet(DecorationArt::Backgrounds(),
                                          ServedPictures(served.BgDecorationDatas, served.BGFolderAssetLink, 270, 480),
                                          270, 480, "decoration-backgrounds.png");
    ASSERT_EQ(backgroundPictures.size(), backgrounds.size());
    // The texts over a background, high up where the level's title stands, can be read.
    for (std::size_t id = 0; id < backgrounds.size(); ++id) {
        // Shrunk to one column of sixteen pixels, the first stands for the top 30 of the 480 rows
        // across the full width.
        const Color top = ToColor(backgroundPictures[id].Resized(1, 16).At(0, 0));
        const Color text = Color::Parse(backgrounds[id].TextColorForBG).value_or(theme::White);
        EXPECT_GT(Contrast(top, text), 3.f) << "the texts over background " << id;
    }

    Sheet(DecorationArt::Avatars(),
          ServedPictures(served.AvatarDecorationDatas, served.AvatarFolderAssetLink, 256, 256), 256, 256,
          "decoration-avatars.png");
}

} // namespace
} // namespace quorvel
