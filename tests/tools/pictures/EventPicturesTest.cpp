/*
 * Draws the event pictures into a temporary folder and compares the result with the sets' own
 * lists. Every listed picture must load as a PNG at its stated size with more than a trace of
 * colour, and each set's folder must hold exactly the listed names. The lists are the sole
 * reference, so a new picture is covered without a change here.
 */
#include "tools/pictures/EventPictures.h"

#include "engine/sdl/Decode.h"
#include "engine/storage/Resources.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace quorvel::pictures {
namespace {

TEST(EventPicturesTest, EachSetIsDrawnAsTheFilesItListsAtTheirSizesAndNothingElse)
{
    const TempFolder output;
    std::filesystem::create_directories(output.Path() / "tournament");
    // Planted before drawing: if it survived in a set's folder, it would turn up in `found` but
    // not in `listed`.
    std::ofstream(output.Path() / "tournament" / "left_over.png") << "an earlier picture";
    DrawEventPictures(*Resources::FindFolder("art"), output.Path());

    for (const EventPictureSet& set : EventPictureSets()) {
        const std::filesystem::path folder = output.Path() / std::string(set.Folder);
        std::set<std::string> listed;
        for (const EventPicture& picture : set.Pictures) {
            const std::string name = std::string(picture.Name) + ".png";
            listed.insert(name);
            const Result<Bitmap> drawn = LoadPng(folder / name);
            ASSERT_TRUE(drawn) << set.Folder << "/" << name;
            EXPECT_EQ(drawn->Width, picture.Width) << name;
            EXPECT_EQ(drawn->Height, picture.Height) << name;
            const std::set<std::uint32_t> colours(drawn->Pixels.begin(), drawn->Pixels.end());
            // A blank picture has a single pixel value; nine different ones are the least that
            // passes.
            EXPECT_GT(colours.size(), 8U) << name << " has something drawn on it";
        }
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            found.insert(entry.path().filename().string());
        EXPECT_EQ(found, listed) << set.Folder;
    }
}

} // namespace
} // namespace quorvel::pictures
