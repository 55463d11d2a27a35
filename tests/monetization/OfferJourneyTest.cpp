/*
 * Plays the offers the way a shopper meets them: reach a level, start it, see whether a popup
 * opens, then close it or buy from it and check what arrived. StartLevel is the usual way in,
 * because offers open with the start of a level, and Relaunch gives a new run over the same stored
 * data. Purchases compare Wallet snapshots from before and after. Many paths end with QueueIsFree,
 * since an offer whose flow stays open would hold back whatever waits behind it. The holiday tests
 * add a start date inside an event and preferences that put the first wait in the past.
 */
#include "ShopperTest.h"
#include "backend/BackendController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/text/TextLabel.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "monetization/offers/OfferPopups.h"
#include "monetization/store/LiveOpsMonetizationManager.h"
#include "monetization/store/ShopItemRules.h"
#include "monetization/store/SpendingProfile.h"
#include "support/driver/Autoplay.h"
#include "support/driver/GameTest.h"
#include "support/driver/LiveEvents.h"
#include "support/driver/Progress.h"
#include "support/driver/Sight.h"
#include "theme/Sprites.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Texts.h"
#include "ui/widgets/lists/ListView.h"
#include "utils/colors/ColorUtils.h"

namespace quorvel {
namespace {

/// Starts a fresh classic level and leaves whatever offer comes with it open.
void StartLevel(Player& player, int level)
{
    ReachLevel(player, level);
    player.Tap("Play");
    // Both conditions are needed: the level must be in play and the menu animation must have
    // stopped.
    player.WaitUntil([] { return GameCore::IsInAP && !GameCore::Instance()->isMenuAnimationRunning; },
                     "the level starts");
    // The wait above says nothing about a popup, so one more second lets an offer open before the
    // caller looks for it.
    player.GetDevice().Wait(1);
}

// What lived only in memory is gone afterwards, while stored state stays: the special bundle's
// cooldown, for one, outlives this.
void Relaunch(Device& device, Player& player)
{
    device.Close();
    device.Launch();
    Started(player);
}

// A snapshot of the profile. The member initialisers read it at the moment a Wallet is made, so
// Wallet{} is what the player holds now and a kept one is what he held then. The comparison covers
// all five amounts, so a booster too many fails a test just as a missing one does.
struct Wallet {
    int coins = Profile().Coin();
    int hints = Profile().NumberHintFree();
    int firecrackers = Profile().NumberFirecrackFree();
    int bullseyes = Profile().NumberBulleyesFree();
    int bees = Profile().NumberBeesFree();

    bool operator==(const Wallet&) const = default;
};

// The product uses other names for two of the boosters: MultiHints are the firecrackers and
// DirectedHints the bullseyes. The wallet is taken by value, so the caller's snapshot stays as it
// was.
Wallet Plus(Wallet wallet, const ShopItemData& product)
{
    wallet.coins += product.Coins;
    wallet.hints += product.Hints;
    wallet.firecrackers += product.MultiHints;
    wallet.bullseyes += product.DirectedHints;
    wallet.bees += product.Bees;
    return wallet;
}

// Searches by Name, not by SKU. An unknown name marks the test as failed but does not stop it; the
// test goes on with an empty product, so failures after this one may only follow from it.
ShopItemData Product(std::string_view name)
{
    for (const ShopItemData& product : ServiceE().GetPackages()) {
        if (product.Name == name)
            return product;
    }
    ADD_FAILURE() << "the catalogue has no " << name;
    return {};
}

/// The pictures that show in the view.
std::vector<Sprite> PicturesIn(UIType type)
{
    std::vector<Sprite> shown;
    if (const Ref<UIViewBase> view = UIWrapper::GetUI(type, false)) {
        for (const Ref<Image>& image : view->Object().GetAllInChildren<Image>()) {
            // An image that is inactive or has no picture is left out, or the picture of a hidden
            // row would count as shown.
            if (image->Object().IsActive() && image->Picture)
                shown.push_back(image->Picture);
        }
    }
    return shown;
}

// False as well when no such view exists, so a test that expects false has to make sure first that
// the view is open.
bool Shows(UIType type, const Sprite& picture)
{
    const std::vector<Sprite> shown = PicturesIn(type);
    return std::ranges::find(shown, picture) != shown.end();
}

// Looks at the four offer flows alone, so another kind of function in the queue does not count.
// With no queue at all the answer is false, not free.
bool QueueIsFree()
{
    const Ref<SequenceFunctionMgr> queue = SequenceFunctionMgr::Instance();
    using enum SeqFuncType;
    return queue && std::ranges::none_of(std::array{OneTimeOffer, LoopBundle, HolidayOffer, SpecialBundle},
                                         [&](SeqFuncType flow) { return queue->IsRunningFunc(flow); });
}

class OfferJourneyTest : public ShopperTest {
protected:
    using ShopperTest::ShopperTest;

    /// Buys what the open popup offers, through the store's sheet, and checks that it reaches the player once.
    void BuyFromPopup(const std::string& button, const ShopItemData& product)
    {
        // Must be taken before the tap, as Wallet{} reads the current amounts. A player with 200
        // coins who buys 1,500 is expected to have 1,700, with the boosters added in the same way.
        const Wallet expected = Plus(Wallet{}, product);
        const std::size_t booked = SpendingHistory::Read().size();
        delivered.clear();
        player.Tap(button);
        player.Expect("Nothing is charged");
        player.Tap("Buy");
        player.WaitUntil([&] { return Wallet{} == expected; }, "the product arrives");
        if (Sight().Find("Reward"))
            player.Tap("Reward");
        // The wait above stops at the first match. Three more seconds give a second delivery the
        // chance to land before the wallet is compared again.
        device.Wait(3);
        EXPECT_EQ(Wallet{}, expected) << "nothing arrives twice";
        // Exactly one entry with this SKU: a repeated delivery fails here, and so does another
        // product's.
        EXPECT_EQ(delivered, std::vector<std::string>{product.SKU});
        EXPECT_EQ(SpendingHistory::Read().size(), booked + 1) << "the spending profile books it";
    }
};

TEST_F(OfferJourneyTest, TheSpecialBundleOpensPastItsLevelAndAgainAfterItsCooldown)
{
    StartLevel(player, 15);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::PopupSpecialBundle)) << "not at its own level";
    Relaunch(device, player);

    StartLevel(player, 16);
    ASSERT_TRUE(UIWrapper::IsUIOpening(UIType::PopupSpecialBundle));
    player.Expect("Special Bundle");
    player.Expect("LIMITED TIME: 24 hrs 0 mins");
    player.Tap("Close");
    device.Wait(1);
    player.ExpectNo("Special Bundle");
    EXPECT_TRUE(QueueIsFree()) << "its close ends its flow";

    Relaunch(device, player);
    StartLevel(player, 16);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::PopupSpecialBundle)) << "not again within its window and cooldown";

    device.Close();
    // Five days cover the 24 hours of the window and the cooldown after it. The clock moves while
    // the game is closed, so the new run has to work out from stored times that the offer is due.
    device.SkipDays(5);
    device.Launch();
    Started(player);
    Listen();
    StartLevel(player, 16);
    ASSERT_TRUE(UIWrapper::IsUIOpening(UIType::PopupSpecialBundle)) << "again after its cooldown";
    BuyFromPopup("BuyOffer", Product("specialbundle1"));
    player.ExpectNo("Special Bundle");
    EXPECT_TRUE(QueueIsFree()) << "a purchase ends its flow";
}

TEST_F(OfferJourneyTest, TheSpecialBundleShowsEachBoosterWithItsOwnPicture)
{
    // Opened directly with its product as the argument, so that no level, wait or queue decides
    // whether it shows.
    UIWrapper::OpenUI(UIType::PopupSpecialBundle, std::vector<std::any>{Product("specialbundle2")});
    device.Wait(1);
    ASSERT_TRUE(UIWrapper::IsUIOpening(UIType::PopupSpecialBundle));
    // This bundle has firecrackers but no hints, so a row with the wrong picture shows up twice:
    // one picture is missing and another is there that should not be.
    EXPECT_TRUE(Shows(UIType::PopupSpecialBundle, theme::Emoji::Firecracker())) << "its five firecrackers";
    EXPECT_FALSE(Shows(UIType::PopupSpecialBundle, theme::Emoji::Hint())) << "it holds no hints";
}

TEST_F(OfferJourneyTest, TheSpecialBundleWritesItsCoinsInThousandsAsTheShopDoes)
{
    // Guards the checks below: an amount under a thousand would have no separator to look for.
    ASSERT_EQ(Product("specialbundle1").Coins, 1500);
    UIWrapper::OpenUI(UIType::PopupSpecialBundle, std::vector<std::any>{Product("specialbundle1")});
    device.Wait(1);
    player.Expect("1,500");
    EXPECT_FALSE(Sight().Shows("1500"));
}

TEST_F(OfferJourneyTest, TheSpecialBundleLeadsTheShopWithItsWholeBadgeInSight)
{
    StartLevel(player, 16);
    ASSERT_TRUE(UIWrapper::IsUIOpening(UIType::PopupSpecialBundle));
    player.Tap("Close");
    device.Wait(1);
    player.Tap("Coins");
    device.Wait(1);
    const Ref<UIViewBase> shop = UIWrapper::GetUI(UIType::ShopDisplayNew, false);
    ASSERT_TRUE(shop && shop->Object().IsActive());
    const auto lists = shop->Object().GetAllInChildren<ListView>();
    // There must be a single list, because its rectangle serves as the viewport for all badges
    // measured below.
    ASSERT_EQ(lists.size(), 1U);
    const Rect viewport = lists.front()->Object().WorldRect();
    int badges = 0;
    for (const Ref<kit::TagView>& badge : shop->Object().GetAllInChildren<kit::TagView>()) {
        if (!badge->Object().IsActive() || badge->Label->PlainText().empty())
            continue;
        const Rect rect = badge->Object().WorldRect();
        // The y axis points up, so a badge lies below the fold when its top edge is under the
        // list's bottom edge. In a list from 100 to 900, a badge with its top at 80 is skipped,
        // one at 880 passes and one at 910 is cut.
        if (rect.max.y < viewport.min.y)
            continue; // a cell further down, below the fold
        ++badges;
        EXPECT_LE(rect.max.y, viewport.max.y) << badge->Label->PlainText() << " is cut by the list's top";
    }
    // Without this a shop that shows no badge at all would pass the loop.
    EXPECT_GE(badges, 1) << Sight().Describe();
    player.Expect("SPECIAL");
}

/// Past level 27 and past the first wait, so that the next level start offers a loop bundle.
void LoopBundleDue()
{
    // Stands for a first check already made. Without one, a level start only sets the wait going,
    // as the next test shows.
    Preferences::SetInt(PlayerPrefKey::IsFirstTimeCheckLoopBundleV2, 1);
    PlayerPrefKey::SetTimeStartCountDownLoopBundle(Time::Now().AddDays(-10));
}

TEST_F(OfferJourneyTest, TheLoopBundleOpensAtItsTimeAndEndsItsFlowWhenItExpiresWhileOpen)
{
    StartLevel(player, 30);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::PopupLoopBundle)) << "the first check only starts the wait";
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::StartedCountDownLoopBundle), 1);
    Relaunch(device, player);

    LoopBundleDue();
    StartLevel(player, 30);
    ASSERT_TRUE(UIWrapper::IsUIOpening(UIType::PopupLoopBundle));
    player.Expect("Treasure Chest");
    player.Expect("LIMITED TIME: 48 hrs 0 mins");
    // The stored index has to belong to the same product whose title the popup shows.
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::IndexLoopBundleActive), Product("offer2tier11").IndexLoopBundle);

    bool nextRan = false;
    // Queued behind the open loop bundle, so it can run only when that flow ends. It closes its
    // own flow, or QueueIsFree below would stay false.
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::SpecialBundle, [&] {
        nextRan = true;
        SequenceFunctionMgr::Instance()->CloseFunction();
    });
    int saleTags = 0;
    GameE().PlaySaleTagAnim.Add(owner, [&](bool) { ++saleTags; });
    // The popup showed 48 hours, so two days bring it to its end. The two seconds after that let
    // the open popup notice it and close itself.
    device.SkipDays(2);
    device.Wait(2);
    player.ExpectNo("Treasure Chest");
    EXPECT_TRUE(nextRan) << "the queue goes on after the offer runs out";
    EXPECT_TRUE(QueueIsFree());
    EXPECT_EQ(saleTags, 0) << "an offer that ran out is no sale to point at";
}

TEST_F(OfferJourneyTest, ALoopBundleBoughtFromItsPopupArrivesOnce)
{
    LoopBundleDue();
    StartLevel(player, 30);
    ASSERT_TRUE(UIWrapper::IsUIOpening(UIType::PopupLoopBundle));
    BuyFromPopup("BuyOffer", Product("offer2tier11"));
    player.ExpectNo("Treasure Chest");
    EXPECT_TRUE(QueueIsFree());
    // The purchase clears the active index, so the bundle no longer counts as running.
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::IndexLoopBundleActive), 0);
}

TEST_F(OfferJourneyTest, AOneTimeOfferBoughtFromItsPopupArrivesOnce)
{
    // Level 40 is one of the levels at which the one-time offer comes.
    StartLevel(player, 40);
    ASSERT_TRUE(UIWrapper::IsUIOpening(UIType::PopupOneTimeOffer));
    BuyFromPopup("BuyOffer", Product("onetimeoffer11"));
    player.ExpectNo("ONCE ONLY");
    EXPECT_TRUE(QueueIsFree());
}

/// A holiday of the shared schedule runs from the 13th of January 2027, and is announced a day before.
class HolidayJourneyTest : public OfferJourneyTest {
protected:
    // Ten in the morning of the event's first day. The date goes to the base class, since the game
    // has to start inside the event.
    HolidayJourneyTest() : OfferJourneyTest({2027, 1, 13, 10}) {}

    /// Past level 27 with the first wait over and the day's pictures in.
    void HolidayDue()
    {
        Preferences::SetInt(PlayerPrefKey::StartedCountDownHolidayOffer, 1);
        Preferences::SetString(PlayerPrefKey::StartedCountDownHolidayOfferTime, Time::Now().AddDays(-3).ToString());
        WaitForTheHolidayPictures(player);
    }

    /// The day's offer, opened by the start of a level once it is due; `today` is the day's event.
    void OpenTheHolidayOffer()
    {
        HolidayDue();
        today = LiveOpsMonetizationManager::Instance()->FindTodayOffer();
        // A failed ASSERT leaves only this method, not the test that called it. Callers therefore
        // wrap the call in ASSERT_NO_FATAL_FAILURE; otherwise they would go on and read an empty
        // event.
        ASSERT_TRUE(today);
        StartLevel(player, 30);
        ASSERT_TRUE(UIWrapper::IsUIOpening(UIType::HolidayOffer));
    }

    LiveOpsMonetizationManager::HolidayEvent today;
};

TEST_F(HolidayJourneyTest, EachLoadOfTheHolidayConfigurationLogsTheTextsItLoads)
{
    // The run's log file holds what its first loads wrote, before the test could listen.
    const auto logged = [this](std::string_view label) {
        // The file is read again on each call, so a count covers the run from its first line. A
        // file that can't be read counts as 0.
        const std::string log = ReadFile(folder.Path() / "quorvel.log").ValueOr("");
        int count = 0;
        for (std::size_t at = log.find(label); at != log.npos; at = log.find(label, at + 1))
            ++count;
        return count;
    };
    HolidayDue();
    // A baseline, because the number of loads up to this point is not fixed. Only the growth after
    // it is checked exactly.
    const int atStart = logged("timelineJson: ");
    EXPECT_GE(atStart, 1) << "the run's first load writes the schedule";
    EXPECT_EQ(logged("holidayJson: "), atStart) << "and the event types beside it";
    for (int day = 0; day < 3; ++day) {
        // Raised by hand, without moving the clock. Three raises mean three loads, so a baseline
        // of 1 ends at 4.
        GameE().OnNewDate();
        device.Wait(1);
    }
    EXPECT_EQ(logged("timelineJson: "), atStart + 3) << "each new day's load writes them again";
    EXPECT_EQ(logged("holidayJson: "), atStart + 3);
}

TEST_F(HolidayJourneyTest, TheHolidayOfferOpensOnItsDayWithItsPicturesAndItsButton)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheHolidayOffer());
    player.Expect(today->Type().OfferName(false));
    player.Expect(today->Type().OfferName(true));
    player.Expect("LIMITED TIME: 2 days");
    const Ref<LiveOpsMonetizationManager> config = LiveOpsMonetizationManager::Instance();
    for (const HolidayAsset picture :
         {HolidayAsset::popup_bg, HolidayAsset::item_image_s1, HolidayAsset::item_image_s2}) {
        const Sprite downloaded = config->GetOfferAssetTexture(*today, picture);
        // Checked apart from the next line, to tell a picture that never came from one that came
        // but is not drawn.
        EXPECT_TRUE(downloaded) << int(picture);
        EXPECT_TRUE(Shows(UIType::HolidayOffer, downloaded)) << int(picture);
    }

    // The popup holds one card for each of the day's two products, and Close takes away one card.
    // The view and its flow end only with the second.
    player.Tap("Close");
    device.Wait(1);
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::HolidayOffer)) << "one card is left";
    player.Tap("Close");
    device.Wait(1);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::HolidayOffer));
    EXPECT_TRUE(QueueIsFree()) << "closing both cards ends its flow";

    Relaunch(device, player);
    player.WaitUntil([] { return Sight().Find("HolidayOffer").has_value(); },
                     "the holiday button is on the home screen");
    // A little after ten on the 13th, 2 days and 13 hours reach into the last hour of the 15th.
    // That fits an event ending at midnight, with the remaining minutes left off.
    player.Expect("2d 13h");
    player.Tap("HolidayOffer");
    player.Expect("Shop");
}

TEST_F(HolidayJourneyTest, TheShopListsTheHolidayProductsInTheirEventsLookUntilTheEventEnds)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheHolidayOffer());
    player.Tap("Close");
    player.Tap("Close");
    device.Wait(1);

    player.Tap("Coins");
    player.Expect("Shop");
    const HolidayOfferEventType& type = today->Type();
    for (const bool isS02 : {false, true}) {
        SCOPED_TRACE(isS02 ? "s02" : "s01");
        const Ref<UIViewBase> shop = UIWrapper::GetUI(UIType::ShopDisplayNew, false);
        ASSERT_TRUE(shop);
        const auto labels = shop->Object().GetAllInChildren<TextLabel>();
        // Inactive labels are passed over, so the name must stand on a label that shows, and the
        // colour below is read from that same label.
        const auto title = std::ranges::find_if(labels, [&](const Ref<TextLabel>& label) {
            return label->Object().IsActive() && label->PlainText() == type.OfferName(isS02);
        });
        ASSERT_NE(title, labels.end()) << "the slot's offer name";
        // The title takes its colour from the event type and not from the shop's own look.
        EXPECT_EQ((*title)->Style().color, CustomUtils::ColorUtils::FromHex(type.TitleTextColor, Color{}));
        if (!type.BonusText(isS02).empty())
            player.Expect(type.BonusText(isS02));
    }
    player.Expect("LIMITED TIME: 2 days");
    const Ref<LiveOpsMonetizationManager> config = LiveOpsMonetizationManager::Instance();
    for (const HolidayAsset picture :
         {HolidayAsset::inshop_bg, HolidayAsset::item_image_s1, HolidayAsset::item_image_s2}) {
        const Sprite downloaded = config->GetOfferAssetTexture(*today, picture);
        EXPECT_TRUE(downloaded) << int(picture);
        EXPECT_TRUE(Shows(UIType::ShopDisplayNew, downloaded)) << int(picture);
    }

    // The event ends while the shop is open: its products leave the list at once.
    device.SkipDays(3);
    // The shop is not opened again after the three days, so the products have to leave a list that
    // is already on the screen.
    device.Wait(1);
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::ShopDisplayNew));
    player.ExpectNo(type.OfferName(false));
    player.ExpectNo(type.OfferName(true));
    // The buy buttons are looked for as well as the names, as a row that lost only its title would
    // still offer the product.
    EXPECT_FALSE(Sight().Find("Buy holidayoffer01"));
    EXPECT_FALSE(Sight().Find("Buy holidayoffer02"));
}

TEST_F(HolidayJourneyTest, TheLoadingScreenTimesTheDownloadOfThePictures)
{
    // The order matters. The cache goes while the game is closed, so the next launch has to fetch
    // the pictures again, and the log handler is added before the start is waited for, so that it
    // hears the timer begin.
    device.Close();
    std::filesystem::remove_all(folder.Path() / HolidaySetting::CacheFolder);
    device.Launch();
    std::vector<std::string> timed;
    // The line is only a view of the text, so it is copied into a string that outlives the call.
    Log::OnLine().Add(owner, [&](Log::Channel, std::string_view line) {
        if (line.find("ASSET_HOLIDAY") != line.npos)
            timed.emplace_back(line);
    });
    Started(player);
    HolidayDue();
    ASSERT_EQ(timed.size(), 2U) << "started and ended once";
    EXPECT_NE(timed[0].find("Start"), std::string::npos) << timed[0];
    EXPECT_NE(timed[1].find("Remove"), std::string::npos) << timed[1];
}

TEST_F(HolidayJourneyTest, AHolidayProductBoughtFromItsCardArrivesOnce)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheHolidayOffer());
    // The price is also the label of the card's buy button, so it finds the right card only as
    // long as the two prices differ.
    const ShopItemData first = Product("holidayoffer01");
    // Each card has its own buy button; this one by its price.
    BuyFromPopup(first.LocalePrice(), first);
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::HolidayOffer)) << "the other card stays";
    // The purchase ends this product alone; the second one stays active, so the event itself is
    // still running.
    EXPECT_FALSE(ShopItemRules::IsHolidayOfferActive(first)) << "bought once per event";
    EXPECT_TRUE(ShopItemRules::IsHolidayOfferActive(Product("holidayoffer02")));
    // A single Close is enough here, since the bought card has already gone.
    player.Tap("Close");
    device.Wait(1);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::HolidayOffer));
    EXPECT_TRUE(QueueIsFree());
}

} // namespace
} // namespace quorvel
