/*
 * Drives the timed offer through its visible labels and buttons and checks what it raises on the
 * game and service hubs. The fixture subscribes before a test shows the offer, so sale tag plays
 * and purchase requests collect in its members. The tests raise OnPurchaseSucceeded themselves and
 * then look at how the popup and the counters react.
 */
#include "app/screens/ScreenTest.h"
#include "app/screens/TimedOffer.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "platform/local/LocalReachability.h"

namespace quorvel {
namespace {

using testing::ElementsAre;

class Offer : public ScreenTest {
protected:
    Offer()
    {
        GameE().PlaySaleTagAnim.Add(owner, [this](bool) { ++saleTagPlays; });
        ServiceE().PurchasePackage.Add(owner, [this](const auto& sku) { purchases.emplace_back(sku); });
    }

    /// The popup's own labels, seen or not yet faded in.
    static std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (const auto& label : LoosePopup<PopupMilestoneAndWelcome>().Object().GetAllInChildren<TextLabel>()) {
            if (label->Object().IsActive())
                texts.push_back(label->PlainText());
        }
        return texts;
    }

    TimedOffer offer;
    int saleTagPlays = 0;
    std::vector<std::string> purchases;
};

TEST_F(Offer, ShowsWhatEachProductHoldsAndNoMore)
{
    offer.Show();
    EXPECT_THAT(Texts(), ElementsAre("Welcome Offer", "200%", "MORE", "1,200", "7", "LIMITED TIME: 1 hrs 2 mins 5 secs",
                                     "$2.99"));
    EXPECT_EQ(GameCore::Instance()->ScreenIAPTracking, "scr_welcome");

    offer.Product = {.Name = "offer_level", .Description = "<b>", .Cost = 99, .Order = 99, .Badge = "x3", .Hints = 4};
    offer.Show();
    // This product sets hints but no amount like the 1,200 above, so six labels are left of seven.
    // A cost of 99 reads $0.99, and the wildcard skips the time line.
    EXPECT_THAT(Texts(), ElementsAre("<b>", "x3", "VALUE", "4", testing::_, "$0.99"));
}

TEST_F(Offer, TheCountdownRunsAndIsNeverNegative)
{
    offer.Product.Duration = 3;
    offer.Show();
    device.Wait(5);
    // Five seconds into a duration of 3 the label reads 1, as in a countdown that starts over: 5 =
    // 3 + 2, and 3 - 2 = 1.
    EXPECT_TRUE(Sight().Shows("0 hrs 0 mins 1 secs"));

    offer.Start = {};
    offer.Show();
    EXPECT_TRUE(Sight().Shows("0 hrs 0 mins 0 secs"));
}

TEST_F(Offer, OnlyClosingWithoutAPurchaseStartsTheSaleTag)
{
    offer.Show();
    player.Tap("Buy");
    EXPECT_THAT(purchases, ElementsAre("shop.welcome"));
    EXPECT_THAT(taps, ElementsAre("btn_shop_welcome"));
    ServiceE().OnPurchaseSucceeded("shop.welcome");
    EXPECT_THAT(Texts(), testing::IsEmpty());
    EXPECT_EQ(saleTagPlays, 0);

    // A success for another product, reported while the popup is closed, must not count as a
    // purchase in the next showing: closing that one still plays the tag.
    ServiceE().OnPurchaseSucceeded("shop.other");
    offer.Show();
    player.Tap("Close");
    EXPECT_EQ(saleTagPlays, 1);
}

TEST_F(Offer, OfflineItSaysSoAndBuysNothing)
{
    Platform().reachability = std::make_shared<LocalReachability>(false);
    offer.Show();
    player.Tap("Buy");
    player.Expect("Please connect");
    player.Tap("OK");
    EXPECT_THAT(purchases, testing::IsEmpty());
}

} // namespace
} // namespace quorvel
