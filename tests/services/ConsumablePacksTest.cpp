/*
 * Follows bought packs from purchase to the report that they are used up, and the daily reports of
 * decorations in use. Purchases reach the TrackingMgr through ServiceE and spending through GameE;
 * its reports come back through ServiceE and end up in `sent` as lines of text. Days pass only
 * when a test skips them. Restart quits the run and starts another, after which handlers and ports
 * must be bound again.
 */
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "services/ports/DecorationUsePort.h"
#include "services/ports/ShopCataloguePort.h"
#include "services/tracking/TrackingMgr.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Shop : Lifetime, ShopCataloguePort {
    std::vector<ShopItemData> GetPackages() const override { return products; }
    // True for a product that removes ads and gives no coins, which of the three below is only
    // `noads`.
    bool IsJustRemoveAds(const ShopItemData& product) const override { return product.RemovesAds && !product.Coins; }
    std::vector<ShopItemData> products;
};

struct Decoration : Lifetime, DecorationUsePort {
    bool IsEnableDecoration() const override { return enabled; }
    int CurrentBG() const override { return bg; }
    int CurrentTile() const override { return tile; }
    int CurrentAvatar() const override { return avatar; }
    bool enabled = true;
    // The numbers differ in length to show the padding to three digits: 5 is reported as bg005 and
    // 120 as avt120.
    int bg = 5, tile = 7, avatar = 120;
};

/// The table, with a recording service behind the hub and a shop of three products.
class ConsumablePacksTest : public EngineTest {
protected:
    ConsumablePacksTest()
    {
        // The date is set before Restart so that the new engine starts with it.
        options.virtualNow = DateTime(2027, 1, 5, 10);
        Restart();
        BindService();
    }

    void BindService()
    {
        // Writes each event as its name followed by `id=value` pairs, so that a test can compare a
        // whole report as one text. A pack is recorded only while a handler is present here, so
        // this must run before a purchase.
        ServiceE().TrackEvent.Add(owner, [this](const std::string& name, const std::vector<TrackingParameter>& list) {
            std::string line = name;
            for (const TrackingParameter& parameter : list)
                line += " " + parameter.ID + "=" + parameter.GetValueAsString();
            sent.push_back(line);
        });
        ServiceE().TrackEventNoParam.Add(owner, [this](const std::string& name) { sent.push_back(name); });
        shop.products = {{.SKU = "com.quorvel.coins100", .Coins = 100},
                         {.SKU = "com.quorvel.starter", .Coins = 50, .Bees = 3, .Hints = 2},
                         {.SKU = "com.quorvel.noads", .RemovesAds = true}};
        Bind<ShopCataloguePort>(shop);
    }

    TrackingMgr& Make() { return Scene::Root().AddChild<TrackingMgr>("TrackingMgr"); }

    // Lists the coins in pack order, oldest first. A pack that is used up but not yet reported
    // appears as 0.
    std::vector<int> CoinsLeft(const TrackingMgr& table)
    {
        std::vector<int> coins;
        for (const ComsumableIAPData& pack : table.Packs().Packs())
            coins.push_back(pack.Coin);
        return coins;
    }

    void SkipDays(int days)
    {
        engine->SkipTime(TimeSpan::FromDays(days));
        // The skip only moves the clock; the step lets a frame run at the new time.
        Step();
    }

    Shop shop;
    std::vector<std::string> sent;
};

TEST_F(ConsumablePacksTest, SpendingTakesFromTheOldestPackAndReportsEachUsedUp)
{
    TrackingMgr& table = Make();
    ServiceE().OnPurchaseSucceeded("com.quorvel.coins100");
    SkipDays(2);
    ServiceE().OnPurchaseSucceeded("com.quorvel.coins100");
    ServiceE().OnPurchaseSucceeded("com.quorvel.noads");
    ServiceE().OnPurchaseSucceeded("com.quorvel.unknown");
    EXPECT_EQ(CoinsLeft(table), (std::vector{100, 100})) << "nothing for remove-ads alone or an unknown product";

    // The first pack gives its 100 and the second the remaining 50. The report counts both end
    // days, so a pack used up two days after its purchase has total_days_count=3, but it was used
    // on one day only.
    GameE().ConsumeItem(ItemType::COIN, 150);
    EXPECT_THAT(sent, ElementsAre("FINISH_CONSUMABLE_PACK product_id=coins100 total_days_count=3 "
                                  "total_levels_count=0 exact_days_count=1 level_max=1"));
    EXPECT_EQ(CoinsLeft(table), (std::vector{50}));
    EXPECT_EQ(table.Packs().Packs()[0].ExactDaysCount, 1);

    sent.clear();
    GameE().ConsumeItem(ItemType::HINT, 1);
    GameE().ConsumeItem(ItemType::TOKEN, 5);
    GameE().ConsumeItem(ItemType::COIN, -40);
    EXPECT_EQ(CoinsLeft(table), (std::vector{50})) << "other kinds and gains leave a coin pack alone";
    // The second pack was bought and emptied on the same day, so its total is 1.
    GameE().ConsumeItem(ItemType::COIN, 50);
    EXPECT_THAT(sent, ElementsAre("FINISH_CONSUMABLE_PACK product_id=coins100 total_days_count=1 "
                                  "total_levels_count=0 exact_days_count=1 level_max=1"));
    EXPECT_THAT(table.Packs().Packs(), IsEmpty());
}

TEST_F(ConsumablePacksTest, AnExactSpendCountsTheDayOfTheNextPackAndTakesNothingFromIt)
{
    TrackingMgr& table = Make();
    ServiceE().OnPurchaseSucceeded("com.quorvel.coins100");
    ServiceE().OnPurchaseSucceeded("com.quorvel.starter");
    GameE().ConsumeItem(ItemType::COIN, 100);
    ASSERT_EQ(CoinsLeft(table), (std::vector{50}));
    // The first pack covered the 100 exactly, so the next one keeps its 50 coins and yet has this
    // day counted as a day of use.
    EXPECT_EQ(table.Packs().Packs()[0].ExactDaysCount, 1);
    EXPECT_EQ(table.Packs().Packs()[0].DateExactConsume, "01/05/2027");

    GameE().ConsumeItem(ItemType::BEES, 2);
    EXPECT_EQ(table.Packs().Packs()[0].ExactDaysCount, 1) << "one day, however often it is used";
    SkipDays(1);
    GameE().ConsumeItem(ItemType::BEES, 1);
    // Two bees went on the first day and the last one on the second. The pack stays in the table
    // with no bees, because its coins and hints are not used up.
    EXPECT_EQ(table.Packs().Packs()[0].ExactDaysCount, 2);
    EXPECT_EQ(table.Packs().Packs()[0].BeeNum, 0);
}

TEST_F(ConsumablePacksTest, WithNoServiceNothingIsRecordedAndAUsedUpPackWaitsToBeReported)
{
    // With nobody to receive reports, the purchase below is not even entered in the table.
    ServiceE().TrackEvent.Remove(owner);
    TrackingMgr& table = Make();
    ServiceE().OnPurchaseSucceeded("com.quorvel.coins100");
    EXPECT_THAT(table.Packs().Packs(), IsEmpty());

    BindService();
    ServiceE().OnPurchaseSucceeded("com.quorvel.coins100");
    ServiceE().TrackEvent.Remove(owner);
    GameE().ConsumeItem(ItemType::COIN, 100);
    EXPECT_EQ(CoinsLeft(table), (std::vector{0})) << "kept until it can be reported";
    BindService();
    // Any later use brings the waiting pack out, even one of a kind that this pack never held.
    GameE().ConsumeItem(ItemType::HINT, 1);
    EXPECT_THAT(sent, ElementsAre(testing::StartsWith("FINISH_CONSUMABLE_PACK product_id=coins100")));
    EXPECT_THAT(table.Packs().Packs(), IsEmpty());
}

TEST_F(ConsumablePacksTest, QuittingSavesWhatWasUsedAndAKillLosesIt)
{
    Make();
    ServiceE().OnPurchaseSucceeded("com.quorvel.coins100");
    GameE().ConsumeItem(ItemType::COIN, 30);
    Restart();
    BindService();
    TrackingMgr& again = Make();
    // 100 less the 30 spent; the new run reads what the old one saved as it quit.
    EXPECT_EQ(CoinsLeft(again), (std::vector{70})) << "quitting runs the table's tear-down";

    GameE().ConsumeItem(ItemType::COIN, 30);
    // Dropping the engine without a quit skips the tear-down, so the second 30 is lost and the
    // count is 70 again, not 40.
    engine.reset();
    Restart();
    BindService();
    EXPECT_EQ(CoinsLeft(Make()), (std::vector{70})) << "without a quit, a use that empties no pack is not saved";
}

TEST_F(ConsumablePacksTest, EachDecorationItemInUseIsReportedOnceADay)
{
    Decoration decoration;
    Bind<DecorationUsePort>(decoration);
    Make();
    // The start of a level is what prompts the check of the decorations in use.
    const auto start = [] { GameE().LevelStart("level_1", 1, false, GameMode::Classic); };
    start();
    start();
    start();
    EXPECT_THAT(sent, ElementsAre("DECOR_DAILY_USE product_id=bg005", "DECOR_DAILY_USE product_id=tile007",
                                  "DECOR_DAILY_USE product_id=avt120"));
    sent.clear();
    // Only the new tile is reported, since the background and the avatar are already on the day's
    // list.
    decoration.tile = 8;
    start();
    EXPECT_THAT(sent, ElementsAre("DECOR_DAILY_USE product_id=tile008"));

    sent.clear();
    Restart();
    ServiceE().TrackEventNoParam.Add(owner, [](const std::string&) {});
    // This handler writes just the name and the first value, so the lines expected from here on
    // have no `product_id=`.
    ServiceE().TrackEvent.Add(owner, [this](const std::string& name, const std::vector<TrackingParameter>& list) {
        sent.push_back(name + " " + list[0].GetValueAsString());
    });
    Bind<DecorationUsePort>(decoration);
    Make();
    start();
    EXPECT_THAT(sent, IsEmpty()) << "the day's lists are kept";
    SkipDays(1);
    start();
    EXPECT_THAT(sent, ElementsAre("DECOR_DAILY_USE bg005", "DECOR_DAILY_USE tile008", "DECOR_DAILY_USE avt120"));

    sent.clear();
    decoration.enabled = false;
    // A background not yet reported today would normally send a line, so the silence comes from
    // the switch and not from the day's list.
    decoration.bg = 9;
    start();
    EXPECT_THAT(sent, IsEmpty());
}

} // namespace
} // namespace quorvel
