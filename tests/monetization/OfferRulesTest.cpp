/*
 * Checks the rules behind the offers without starting the game: the levels of the one-time offer,
 * the text that sets a holiday product's contents, and the schedule that says which event is on.
 * The tests share no state; each builds its own input and reads the result straight from the call.
 */
#include "monetization/store/HolidayOffer.h"
#include "monetization/store/SpecialBundleMgr.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(OneTimeOffer, ComesAtTheTableLevelsOfEveryBlockOf300)
{
    // The table starts again every 300 levels: 340 and 361 are 40 and 61 in the second block, 594
    // is 294 + 300, and 3040 is 40 after ten blocks.
    for (const int level : {40, 61, 294, 340, 361, 594, 640, 3040})
        EXPECT_TRUE(SpecialBundleMgr::IsLevelShowOneTimeOffer(level)) << level;
    for (const int level : {0, 1, 39, 41, 299, 300, 301, 339, 595})
        EXPECT_FALSE(SpecialBundleMgr::IsLevelShowOneTimeOffer(level)) << level;
}

TEST(HolidayContents, SetOnlyTheNamedAmounts)
{
    // Each amount starts with a different value, so one that is swapped or set by mistake shows
    // up.
    ShopItemData product{.Coins = 1, .Bees = 2, .Hints = 3, .MultiHints = 4, .DirectedHints = 5};
    ASSERT_TRUE(ApplyHolidayContents(product, " Coins : 2500, Bees:7 "));
    EXPECT_EQ(product.Coins, 2500);
    EXPECT_EQ(product.Bees, 7);
    EXPECT_EQ(product.Hints, 3);
    EXPECT_EQ(product.MultiHints, 4);
    EXPECT_EQ(product.DirectedHints, 5);

    ASSERT_TRUE(ApplyHolidayContents(product, "Bulleyes:9"));
    EXPECT_EQ(product.DirectedHints, 9);
    // Both spellings of the bullseyes set DirectedHints, and Firecrackers sets MultiHints. Stars
    // names no amount of the product and is passed over without failing the call.
    ASSERT_TRUE(ApplyHolidayContents(product, "Bullseyes:11,Firecrackers:2,Hints:6,Stars:100"));
    EXPECT_EQ(product.DirectedHints, 11);
    EXPECT_EQ(product.MultiHints, 2);
    EXPECT_EQ(product.Hints, 6);

    // Each name needs a whole number. A comma at the end fails too, because an empty entry follows
    // it.
    for (const char* broken : {"Coins", "Coins:", "Coins:ten", "Coins:2.5", "Coins:5,", ""})
        EXPECT_FALSE(ApplyHolidayContents(product, broken)) << broken;
}

TEST(HolidayTimeline, TypesTakeTheDefaultsTextsAndKeySlotsByDay)
{
    const std::string types = R"({"Configs": [
        {"EventId": "default", "Enable": true, "Duration": 48, "NotifyDuration": 24, "StartTime": "00:00",
         "SKU_s01": "orvane.studio.game.holiday_s01_offer", "SKU_s02": "orvane.studio.game.holiday_s02_offer",
         "BonusText_s02": "BEST VALUE", "OfferName_s01": "Treat"},
        {"EventId": "ho_a", "OfferName_s01": "Basket"}]})";
    const std::string schedule = R"({"Schedules": [{"Date": "2024/12/25", "EventId": "ho_a"}]})";
    HolidayOfferTimeline timeline;
    ASSERT_TRUE(timeline.FromJson(schedule, {types}));
    const auto event = timeline.GetEventInTime(DateTime(2024, 12, 25, 12));
    ASSERT_TRUE(event);
    const HolidayOfferEventType& type = event->Type();
    EXPECT_EQ(type.OfferName_s01, "Basket");
    EXPECT_EQ(type.BonusText_s02, "BEST VALUE") << "an empty text takes the default's";
    EXPECT_EQ(type.SKU_s01, "holiday_s01_offer") << "the store prefix is taken off";
    // The date is added as two digits each for year, month and day, so the same SKU has a key of
    // its own for each event date.
    EXPECT_EQ(event->GeneratePrefKey_s01(), "holiday_s01_offer_241225");
    EXPECT_EQ(event->GeneratePrefKey_s02(), "holiday_s02_offer_241225");
    // The event starts at 00:00 on the 25th and lasts 48 hours. The 24 hours of notice let it be
    // found on the 24th at 01:00, and 00:00 on the 27th already lies outside.
    EXPECT_TRUE(timeline.GetEventInTime(DateTime(2024, 12, 24, 1))) << "announced a day before";
    EXPECT_FALSE(timeline.GetEventInTime(DateTime(2024, 12, 27, 0)));
    EXPECT_TRUE(HolidaySetting::IsS02SKU("holiday_s02_offer"));
    EXPECT_FALSE(HolidaySetting::IsS02SKU("holiday_s01_offer"));
    EXPECT_EQ(GetImageHolidayAssetFromSku("holiday_s01_offer"), HolidayAsset::item_image_s1);
    EXPECT_EQ(GetImageHolidayAssetFromSku("holiday_s02_offer"), HolidayAsset::item_image_s2);
}

} // namespace
} // namespace quorvel
