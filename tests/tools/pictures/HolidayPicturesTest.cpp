/*
 * Draws the event pictures and looks at the outermost pixel columns of the holiday backgrounds, in
 * the sets whose folder starts with "ho_". A plain strip down either side shows up as a column
 * with too few colours.
 */
#include "engine/sdl/Decode.h"
#include "engine/storage/Resources.h"
#include "support/TempFolder.h"
#include "tools/pictures/EventPictures.h"

#include <gtest/gtest.h>

#include <set>

namespace quorvel::pictures {
namespace {

std::set<std::uint32_t> Column(const Bitmap& bitmap, int x)
{
    std::set<std::uint32_t> colours;
    // Pixels lie row by row, so in a bitmap 4 wide, column 3 of row 2 is at 2 * 4 + 3 = 11. `x`
    // must be below the width.
    for (int y = 0; y < bitmap.Height; ++y)
        colours.insert(bitmap.Pixels[std::size_t(y) * bitmap.Width + x]);
    return colours;
}

// A card's and a shop cell's background covers them whole, so its scenery must reach both sides.
TEST(HolidayPicturesTest, BackgroundsHaveSceneryFromEdgeToEdge)
{
    const TempFolder output;
    DrawEventPictures(*Resources::FindFolder("art"), output.Path());
    int checked = 0;
    for (const EventPictureSet& set : EventPictureSets()) {
        if (!set.Folder.starts_with("ho_"))
            continue;
        for (const std::string_view name : {"popup_bg", "inshop_bg"}) {
            const Result<Bitmap> drawn =
                LoadPng(output.Path() / std::string(set.Folder) / (std::string(name) + ".png"));
            ASSERT_TRUE(drawn) << set.Folder << "/" << name;
            EXPECT_GT(Column(*drawn, 0).size(), 8U) << set.Folder << "/" << name << " at its left";
            EXPECT_GT(Column(*drawn, drawn->Width - 1).size(), 8U) << set.Folder << "/" << name << " at its right";
            ++checked;
        }
    }
    // Were the folder prefix to change, the loop would skip each set and pass without looking at a
    // picture; the count prevents that.
    EXPECT_GT(checked, 0) << "some holiday has pictures";
}

} // namespace
} // namespace quorvel::pictures
