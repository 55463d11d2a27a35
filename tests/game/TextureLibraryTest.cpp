/*
 * Looks up sprites by name in a small library, with wrong case, unknown and empty keys among them.
 */
#include "game/TextureLibrary.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(TextureLibraryTest, KeysMatchExactlyAndAnythingElseGivesThePlaceholder)
{
    const Sprite gold = Sprite::Emoji("🥇");
    const Sprite silver = Sprite::Emoji("🥈");
    const Sprite placeholder = Sprite::Emoji("❔");
    // Rank1 is listed twice with different sprites: the first entry wins, so it stays gold.
    const TextureLibrary library({{"Rank1", gold}, {"Rank2", silver}, {"Rank1", silver}}, placeholder);

    EXPECT_EQ(library.GetSprite("Rank1"), gold);
    EXPECT_EQ(library.GetSprite("Rank2"), silver);
    for (const char* key : {"rank1", "RANK2", "Rank3", ""})
        EXPECT_EQ(library.GetSprite(key), placeholder) << key;
}

} // namespace
} // namespace quorvel
