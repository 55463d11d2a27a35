/*
 * Tests the decoration catalogue: prices by tier and sale, numbering and merging of items,
 * fallbacks for unknown ids, free items and leaderboard keys. Most catalogue tests build a small
 * list with Tiles, pass it to a group's Init and then merge extra items into that group or look
 * items up through the config.
 */
#include "progression/decoration/DecorationConfig.h"
#include "progression/decoration/DecorationSetting.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Only the first item is free, and the types go round: five items get types 0, 1, 2, 0 and 1.
TileDecorationJsonConfig Tiles(int count)
{
    TileDecorationJsonConfig tiles;
    for (int place = 0; place < count; ++place)
        tiles.DecorJsonData.push_back({.Free = place == 0, .Type = DecorationType(place % 3)});
    return tiles;
}

TEST(DecorationPrices, FollowTheTierAndTheSaleToTheNearestCoin)
{
    DecorationConfig config;
    // The avatars have one tier only.
    EXPECT_EQ(config.GetPrice(DecorGroup::Avatar, DecorationType::Type0), 120);
    EXPECT_EQ(config.GetPrice(DecorGroup::Avatar, DecorationType::Type1), 0);
    EXPECT_EQ(config.GetPrice(DecorGroup::Avatar, DecorationType::Type2), 0);

    // Captured by reference, so setting it to zero further down ends the sale without a new
    // function.
    float off = 0.3f;
    config.SaleFraction = [&off](DecorGroup, DecorationType) { return off; };
    // 500 less 30 % is 350, and 2000 less 30 % is 1400.
    EXPECT_EQ(config.GetPrice(DecorGroup::Tile, DecorationType::Type1), 350);
    EXPECT_EQ(config.GetPrice(DecorGroup::Background, DecorationType::Type2), 1400);

    // Halves go to the even coin: 5 at half price is 2.5 and costs 2, while 7 comes to 3.5 and
    // costs 4.
    struct Case {
        int normal;
        float fraction;
        int price;
    };
    // 0.43 of 100 comes to 42.999998 in single precision: cutting it would show 42.
    for (const Case& sale : {Case{100, 0.57f, 43}, Case{300, 0.53f, 141}, Case{2000, 0.f, 2000}, Case{500, 1.f, 0},
                             Case{5, 0.5f, 2}, Case{7, 0.5f, 4}})
        EXPECT_EQ(SalePrice(sale.normal, sale.fraction), sale.price) << sale.normal << " less " << sale.fraction;

    off = 0;
    EXPECT_EQ(config.GetPrice(DecorGroup::Tile, DecorationType::Type2), 1600);
}

TEST(DecorationCatalogue, NumbersItemsByPlaceAndMergesExtraItemsAfterTheBuiltInOnes)
{
    TileConfigGroup group{DecorGroup::Tile};
    group.Init(Tiles(3));
    ASSERT_EQ(group.Config.DecorJsonData.size(), 3u);
    EXPECT_EQ(group.Config.DecorJsonData[2].Id.Value, 2);

    const std::vector<TileDecorationData> extra{{.Name = "Sale one"}, {.Name = "Sale two"}};
    // If merges piled up, the second pass would find seven items.
    for (int pass = 0; pass < 2; ++pass) {
        group.MergeExtraDecorSaleItemWithDefault(extra);
        // Applying the same catalogue again replaces the merge.
        ASSERT_EQ(group.Config.DecorJsonData.size(), 5u);
        ASSERT_EQ(group.Sprites.size(), 5u);
        EXPECT_EQ(group.Config.DecorJsonData[4].Name, "Sale two");
        EXPECT_EQ(group.Config.DecorJsonData[4].Id.Value, 4);
        EXPECT_TRUE(group.Config.DecorJsonData[3].IsDecorSaleItem.Value);
        EXPECT_FALSE(group.Config.DecorJsonData[0].IsDecorSaleItem.Value);
        // An extra item has its place among the sprites even without a picture, so that ids still
        // index both lists.
        EXPECT_FALSE(group.Sprites[3]);
    }
    // The built-in list itself is untouched.
    EXPECT_EQ(group.DefaultConfig.DecorJsonData.size(), 3u);
}

TEST(DecorationCatalogue, FallsBackToItemZeroForUnknownIdsAndMissingPictures)
{
    DecorationConfig config;
    TileDecorationJsonConfig tiles = Tiles(2);
    tiles.DecorJsonData[0].HasStroke = 1;
    config.TileConfigGroup.Init(tiles);
    config.TileConfigGroup.MergeExtraDecorSaleItemWithDefault({{.Name = "Not yet downloaded"}});

    const Sprite first = config.GetImgTile(0);
    ASSERT_TRUE(first);
    EXPECT_NE(config.GetImgTile(1), first);
    // Ids -1 and 99 do not exist; 2 is the merged item, which has no picture yet.
    for (const int id : {-1, 2, 99})
        EXPECT_EQ(config.GetImgTile(id), first) << id;
    EXPECT_TRUE(config.IsStrokeLetter(99));
    EXPECT_FALSE(config.IsStrokeLetter(1));
    // An unknown group has no item zero to fall back to and gives an empty sprite.
    EXPECT_FALSE(config.GetSpriteRef(DecorGroup(7), 0));
}

TEST(DecorationCatalogue, GivesFreeItemsInListOrder)
{
    DecorationConfig config;
    TileDecorationJsonConfig tiles = Tiles(5);
    // Free is a number, and 2 counts as free just as 1 does.
    tiles.DecorJsonData[3].Free = 2;
    config.TileConfigGroup.Init(tiles);
    EXPECT_EQ(config.GetTileFree(), (std::vector<int>{0, 3}));
}

TEST(LeaderboardNames, NameTheRegionalBoardsAfterTheRegion)
{
    using DecorationSetting::GetLeaderboardKey;
    // The second flag chooses the world over the region, and a false first flag the monthly board.
    EXPECT_EQ(GetLeaderboardKey(true, true, "Europe"), "WorldWide");
    EXPECT_EQ(GetLeaderboardKey(false, true, "Europe"), "Monthly");
    EXPECT_EQ(GetLeaderboardKey(true, false, "Europe"), "Europe");
    EXPECT_EQ(GetLeaderboardKey(false, false, "Europe"), "Europe_Monthly");
}

} // namespace
} // namespace quorvel
