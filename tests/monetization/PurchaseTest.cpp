/*
 * Buys products through the shop or by raising purchase requests, and checks that coins, hints, ad
 * removal and savings arrive once and are booked once. Player taps and ServiceEvents requests lead
 * to the store's confirmation sheet; the outcome is read from the profile, the preferences,
 * SpendingHistory and the fixture's lists of deliveries. Further tests interrupt a purchase by
 * killing the game, record what reaches analytics, and pay out or empty the piggy bank. The
 * restore tests launch their own devices, one after the other, on a shared world, and need the
 * first device's purchase and account before the second can restore anything.
 */
#include "ShopperTest.h"
#include "backend/BackendController.h"
#include "backend/BackendManager.h"
#include "backend/cloud/GameWrapper.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "game/GameSettings.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "monetization/piggy/PiggyBankManager.h"
#include "monetization/store/SpendingProfile.h"
#include "platform/Analytics.h"
#include "platform/Platform.h"
#include "support/ServerProcess.h"
#include "support/driver/Autoplay.h"
#include "support/driver/CloudSave.h"
#include "support/driver/GameTest.h"
#include "support/driver/Sight.h"
#include "ui/framework/UIWrapper.h"

#include <fmt/format.h>

#include <variant>

namespace quorvel {
namespace {

void OpenShop(Player& player)
{
    player.Tap("Coins");
    player.Expect("Shop");
}

/// Scrolls the shop's list until the product's price is in sight.
void ScrollTo(Player& player, const std::string& target)
{
    // Down the list, then back up.
    for (int drag = 0; drag < 16 && !Sight().Find(target); ++drag) {
        // The first six drags go one way and the remaining ten the other. Ten are more than the
        // six to be undone, so the search also covers what lay behind the starting position.
        const float way = drag < 6 ? 1.f : -1.f;
        const Vec2 stroke[] = {{0, -4 * way}, {0, 4 * way}};
        player.Stroke(stroke, 6);
        // The list gets time to move and settle before the loop looks for the target again.
        player.GetDevice().Wait(1.5f);
    }
}

/// Taps the product's price and confirms on the store's sheet.
void Buy(Player& player, const std::string& name)
{
    ScrollTo(player, "Buy " + name);
    player.Tap("Buy " + name);
    // The sheet must be up before "Buy" is tapped, because that tap is meant for the sheet's own
    // button and not for a price in the list.
    player.Expect("Nothing is charged");
    player.Tap("Buy");
}

using PurchaseTest = ShopperTest;

TEST_F(PurchaseTest, ACoinPackAndABundleArriveOnceAndAreBookedOnce)
{
    // Amounts are compared with what the player had at the start, so the test does not depend on
    // the starting balance.
    const int coins = Profile().Coin();
    const int hints = Profile().NumberHintFree();
    OpenShop(player);
    Buy(player, "bundlestarter");
    player.WaitUntil([&] { return Profile().Coin() == coins + 1200; }, "the bundle's coins arrive");
    player.Tap("Reward");
    device.Wait(2);
    EXPECT_EQ(Profile().NumberHintFree(), hints + 3);
    EXPECT_EQ(Profile().NumberFirecrackFree(), 2);
    EXPECT_EQ(SpendingHistory::Read().size(), 1U) << "the spending profile has one entry";

    Buy(player, "coins760");
    player.WaitUntil([&] { return Profile().Coin() == coins + 1200 + 760; }, "the pack's coins arrive");
    // The wait above ends as soon as the sum is right. Three more seconds give a second delivery
    // the chance to show, which would lift the gain above 1200 + 760 = 1960.
    device.Wait(3);
    EXPECT_EQ(Profile().Coin(), coins + 1960) << "nothing arrives twice";
    EXPECT_EQ(delivered, (std::vector<std::string>{"bundlestarter", "coins760"}));
    EXPECT_EQ(completed, 2) << "each purchase is announced as completed once, after its booking";
    EXPECT_EQ(SpendingHistory::Read().size(), 2U);
    EXPECT_EQ(Preferences::GetInt("owncoins760"), 1);
}

TEST_F(PurchaseTest, TheShopPaysARewardedAdOnlyWhenItAskedForIt)
{
    OpenShop(player);
    const int coins = Profile().Coin();
    struct Case {
        WatchAdType type;
        int paid;
    };
    // Only the two shop types pay. The four rounds add 0, 0, 25 and 25, which makes the 50 checked
    // after the loop.
    for (const Case each : {Case{WatchAdType::None, 0}, Case{WatchAdType::ExtraRewards, 0},
                            Case{WatchAdType::Shop_Open, 25}, Case{WatchAdType::Shop_Out_Of_Coin, 25}}) {
        const int before = Profile().Coin();
        // The type is set before the reward is announced, since the same announcement pays or not
        // depending on what was asked for.
        GameCore::Instance()->CurrentWatchAdType = each.type;
        ServiceE().OnRewardVideoRewarded("house", "", 0);
        EXPECT_EQ(Profile().Coin(), before + each.paid) << int(each.type);
    }
    // Set back so that no later reward is taken for one that the shop asked for.
    GameCore::Instance()->CurrentWatchAdType = WatchAdType::None;
    EXPECT_EQ(Profile().Coin(), coins + 50);
}

TEST_F(PurchaseTest, ASecondRequestWhileTheSheetShowsBuysNothing)
{
    const int coins = Profile().Coin();
    ServiceE().PurchasePackage("coins240");
    // Half a second lets the first request bring up its sheet. The two that follow, one for the
    // same product and one for another, must neither queue up nor replace it: one "Buy" yields 240
    // coins and one delivery.
    device.Wait(0.5f);
    ServiceE().PurchasePackage("coins240");
    ServiceE().PurchasePackage("coins760");
    player.Expect("Nothing is charged");
    player.Tap("Buy");
    device.Wait(3);
    player.ExpectNo("Nothing is charged");
    EXPECT_EQ(Profile().Coin(), coins + 240);
    EXPECT_EQ(delivered.size(), 1U);
}

/// What reaches the analytics service, passed on to the one the game had.
class RecordingAnalytics : public Analytics {
public:
    // In the initializer the outer `next` is the member and the inner one the parameter that is
    // moved into it.
    explicit RecordingAnalytics(std::shared_ptr<Analytics> next) : next(std::move(next)) {}

    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) override
    {
        // The parameters are copied into the record first and moved on afterwards; the other way
        // round the record could be left with emptied ones.
        events.push_back({std::string(name), parameters});
        next->LogEvent(name, std::move(parameters));
    }
    void SetUserProperty(std::string_view name, std::string_view value) override { next->SetUserProperty(name, value); }
    void SetUserId(std::string_view id) override { next->SetUserId(id); }
    void RequestAppInstanceId(const Lifetime& owner, std::function<void(const AppInstanceId&)> reply) override
    {
        next->RequestAppInstanceId(owner, std::move(reply));
    }

    /// The parameters of each event of that name, as "name=value".
    std::vector<std::vector<std::string>> Find(std::string_view name) const
    {
        // One entry for each event of the name, in the order of logging, so the result's size is
        // the number of such events. An event without parameters still counts, as an empty list.
        std::vector<std::vector<std::string>> found;
        for (const auto& [logged, parameters] : events) {
            if (logged != name)
                continue;
            std::vector<std::string>& shown = found.emplace_back();
            for (const AnalyticsParameter& parameter : parameters)
                shown.push_back(parameter.name + "=" +
                                std::visit(
                                    [](const auto& value) {
                                        // Strings are taken as they are and other types are
                                        // formatted, so a quantity of 1 reads "quantity=1". Both
                                        // branches yield a std::string, as std::visit needs one
                                        // return type for all alternatives.
                                        if constexpr (std::is_same_v<decltype(value), const std::string&>)
                                            return value;
                                        else
                                            return fmt::format("{}", value);
                                    },
                                    parameter.value));
        }
        return found;
    }

    std::shared_ptr<Analytics> next;
    std::vector<std::pair<std::string, std::vector<AnalyticsParameter>>> events;
};

TEST_F(PurchaseTest, ADeliveredPurchaseIsReportedForBusinessAndRevenue)
{
    // The recorder wraps the present service and takes its place before the purchase, so that no
    // report is missed and the game's own service still receives everything.
    auto analytics = std::make_shared<RecordingAnalytics>(Platform().analytics);
    Platform().analytics = analytics;
    OpenShop(player);
    Buy(player, "coins760");
    // Several kinds of event may go out as "attribution"; this picks the first that is a purchase.
    // An empty list means none yet, which is what the wait below polls for.
    const auto revenue = [&] {
        for (const auto& event : analytics->Find("attribution"))
            if (std::ranges::find(event, "event=in_app_purchase") != event.end())
                return event;
        return std::vector<std::string>();
    };
    player.WaitUntil([&] { return !analytics->Find("bi_business_event").empty(); }, "the business report");
    player.WaitUntil([&] { return !revenue().empty(); }, "the revenue");
    // The former service is put back before the first ASSERT, which would leave the test at once
    // on a failure and skip anything after it.
    Platform().analytics = analytics->next;

    ASSERT_EQ(analytics->Find("bi_business_event").size(), 1U);
    // ElementsAre fixes the full list and its order, so an added, missing or moved parameter fails
    // here. The product id may carry a prefix and the transaction id need only be non-empty. The
    // revenue check below uses Contains and tolerates further parameters.
    EXPECT_THAT(analytics->Find("bi_business_event")[0],
                testing::ElementsAre("currency=USD", "product_name=760 coins", "quantity=1",
                                     testing::MatchesRegex("product_id=.*coins760"), "value=2.99", "price=2.99",
                                     testing::MatchesRegex("transaction_id=.+"), "event_source_screen_class=scr_shop",
                                     "promo_code=null"));
    EXPECT_THAT(revenue(), testing::AllOf(testing::Contains("revenue=2.99"), testing::Contains("currency=USD"),
                                          testing::Contains(testing::MatchesRegex("product_id=.*coins760"))));
}

TEST_F(PurchaseTest, ACancelledOrOwnedPurchaseFailsAndGrantsNothing)
{
    std::vector<std::string> failures;
    ServiceE().OnPurchaseFailed.Add(owner, [&](const std::string& reason) { failures.push_back(reason); });
    OpenShop(player);
    // Does the first steps of Buy by hand, because Buy would confirm the sheet and here it is to
    // be left with Escape.
    ScrollTo(player, "Buy coins240");
    player.Tap("Buy coins240");
    player.Expect("Nothing is charged");
    player.Press(Key::Escape);
    device.Wait(1);
    EXPECT_EQ(failures.size(), 1U) << "a cancel is a failure";

    Buy(player, "removeads599");
    player.WaitUntil([] { return static_cast<bool>(GameSettings::IS_REMOVED_AD); }, "ads are removed");
    EXPECT_EQ(Preferences::GetInt("RemoveAdsByPurchased"), 1);
    player.Tap("Reward");
    device.Wait(1);
    player.ExpectNo("No more ads between levels");
    // Requested through the event rather than the shop's list. The refusal raises the failures
    // from one to two, and the deliveries stay at the single one from before.
    ServiceE().PurchasePackage("removeads599");
    device.Wait(1);
    EXPECT_EQ(failures.size(), 2U) << "an owned product is not bought again";
    EXPECT_EQ(delivered, std::vector<std::string>{"removeads599"});
}

TEST_F(PurchaseTest, AKillAfterConfirmingNeitherLosesNorDoublesThePurchase)
{
    const int coins = Profile().Coin();
    // Killed in the frame in which the confirmed purchase is kept, and in each of the next frames, until its answer is
    // delivered, and once after.
    for (int frames = 0; frames < 5; ++frames) {
        SCOPED_TRACE(frames);
        const int before = Profile().Coin();
        // -1 means that the confirmed purchase has not been seen on disk yet; from 0 on it counts
        // the frames since then.
        int counted = -1;
        // Returning true kills the game in that frame. Counting starts in the first frame where
        // the purchase file exists while the coins are still unpaid. For `frames` = 2 the
        // comparisons are 0, 1 and 2, so the kill comes in the third such frame.
        device.WatchFrames([&] {
            if (counted < 0 && Saves::Exists("StorePurchases.json") && Profile().Coin() == before)
                counted = 0;
            return counted >= 0 && counted++ == frames;
        });
        ServiceE().PurchasePackage("coins240");
        player.Expect("Nothing is charged");
        bool killed = false;
        // The kill surfaces as an exception out of whichever driver call is running the frame, so
        // both the tap and the wait stand inside the try.
        try {
            player.Tap("Buy");
            device.Wait(3);
        } catch (const Killed&) {
            killed = true;
        }
        EXPECT_TRUE(killed);
        // The watcher refers to locals of this round, so it is taken off before the round ends,
        // and before the relaunch whose frames it should not judge.
        device.WatchFrames({});
        if (device.IsRunning())
            device.Kill();
        device.Launch();
        Started(player);
        player.WaitUntil([&] { return Profile().Coin() == before + 240; }, "the purchase is delivered once");
        // As soon as the coins are there the wait above is over; two more seconds would reveal the
        // same purchase being delivered again.
        device.Wait(2);
        EXPECT_EQ(Profile().Coin(), before + 240);
        Listen();
        // A file left behind would satisfy the watcher of the next round before its own purchase
        // was confirmed, and the kill would come too early.
        Saves::Delete("StorePurchases.json");
    }
    // Five rounds of 240 make 1200 coins and five spending entries, so neither the payout nor the
    // booking was lost or doubled in any round.
    EXPECT_EQ(Profile().Coin(), coins + 5 * 240);
    EXPECT_EQ(SpendingHistory::Read().size(), 5U);
}

TEST_F(PurchaseTest, ThePiggyBankFillsFromLevelsBreaksByPurchaseAndKeepsItsSavings)
{
    PlayLevels(player, 4);
    player.Tap("Next");
    device.Wait(2);
    PiggyBankManager& bank = *PiggyBankManager::Instance();
    const float saved = bank.GetPiggyBankDataIns().SavingCoin;
    EXPECT_GT(saved, 0) << "new levels put coins in the bank";

    device.Close();
    device.Launch();
    Started(player);
    // `bank` was taken before the restart, so from here on the instance is asked for anew.
    EXPECT_EQ(PiggyBankManager::Instance()->GetPiggyBankDataIns().SavingCoin, saved) << "kept across a restart";

    // 640 is set directly so that the bank can be opened without playing more levels, and so that
    // the payout is a known number.
    PiggyBankManager::Instance()->ReplaceData({.SavingCoin = 640});
    const int coins = Profile().Coin();
    UIWrapper::OpenUI(UIType::UIPiggyBank);
    player.Expect("Nice! Now you can open Piggy");
    player.Tap("BuyPiggyBank");
    player.Expect("Nothing is charged");
    player.Tap("Buy");
    player.WaitUntil([&] { return Profile().Coin() == coins + 640; }, "the savings are paid out");
    // Breaking the bank moves it on by one unlock and empties it, so the same savings cannot be
    // paid out twice.
    EXPECT_EQ(PiggyBankManager::Instance()->GetPiggyBankDataIns().IndexUnlocked, 1);
    EXPECT_EQ(PiggyBankManager::Instance()->GetPiggyBankDataIns().SavingCoin, 0);
}

TEST_F(PurchaseTest, ASwitchedOffBankCountsDownFromAStartItCanReadThenEmpties)
{
    PiggyBankManager& bank = *PiggyBankManager::Instance();
    PiggyBankDataConfig config = *bank.Config();
    config.IsEnable = false;
    config.TimeTimeCountTurnOff = 3600;

    // A start stored earlier goes on counting from there.
    bank.ReplaceData({.TimeTurnOffCount = Time::Now().AddSeconds(-1800).ToString(), .SavingCoin = 250});
    bank.ReplaceConfig(config);
    // Half of the 3600 seconds passed before the configuration came in, so 1800 remain; the
    // tolerance of 1 allows for rounding.
    EXPECT_TRUE(bank.IsCountDownTurnOff());
    EXPECT_NEAR(bank.TotalSecondCoutdown(), 1800, 1);

    // One written in another format begins the count-down afresh, and the savings stay.
    bank.ReplaceData({.TimeTurnOffCount = "2027-13-45 99:00", .SavingCoin = 250});
    bank.ReplaceConfig(config);
    // Month 13 and hour 99 make the stored start unreadable. It is replaced by the present time,
    // so the full 3600 seconds are left rather than none.
    EXPECT_NEAR(bank.TotalSecondCoutdown(), 3600, 1);
    EXPECT_EQ(bank.GetPiggyBankDataIns().SavingCoin, 250);
    EXPECT_EQ(bank.GetPiggyBankDataIns().TimeTurnOffCount, Time::Now().ToString());

    device.Wait(100);
    EXPECT_NEAR(bank.TotalSecondCoutdown(), 3500, 2);
    // Together with the 100 seconds before, this makes 3601, one more than the count-down lasts.
    // Only then are the savings cleared and the bank off.
    device.Wait(3501);
    EXPECT_FALSE(bank.IsCountDownTurnOff());
    EXPECT_FALSE(bank.IsEnablePiggyBank());
    EXPECT_EQ(bank.GetPiggyBankDataIns().SavingCoin, 0);
}

/// The removal of ads follows the account to another data folder: two devices on one world.
/// Buys the removal of ads on one data folder and restores it on another, signed in to the same account; `where` says
/// which world both devices play on.
void RestoreOnAnotherDataFolder(const std::function<AppOptions(const TempFolder&)>& where)
{
    TempFolder first, second;
    const auto launch = [&](const TempFolder& data) { return Device(where(data)); };
    // With `create` the account is made and the link is awaited, followed by the popup's "OK".
    // Without it the caller must handle what comes next, since the second device is asked which
    // progress to keep.
    const auto signIn = [](Player& player, bool create) {
        WaitReally(
            player, [] { return GameWrapper::Instance() && GameWrapper::Instance()->IsCloudDataChecked; },
            "the cloud's progress is checked");
        player.GetDevice().Wait(4);
        SignIn(player, create, "grace.hopper", "compiler");
        if (create) {
            WaitReally(
                player, [] { return Preferences::GetInt(BackendManager::FacebookLinkedKey) == 1; },
                "signed in: " + Sight().Describe());
            // The progress is saved on the account, which a popup says.
            player.Tap("OK");
        }
    };
    // Declared outside the block because the account's id is the one thing carried over. The first
    // device is closed and destroyed at the block's end, before the second is launched.
    std::string account;
    {
        Device device = launch(first);
        Player player(device);
        Started(player);
        signIn(player, true);
        device.Wait(2);
        OpenShop(player);
        Buy(player, "removeads599");
        WaitReally(
            player, [] { return static_cast<bool>(GameSettings::IS_REMOVED_AD); }, "ads are removed");
        account = BackendController::Instance()->GetBackendUserId();
        device.Close();
    }
    Device device = launch(second);
    Player player(device);
    Started(player);
    // The starting point: ads are still on, so their removal at the end must come from the restore
    // and not from the first device's run.
    EXPECT_FALSE(GameSettings::IS_REMOVED_AD) << "a new player sees ads";
    signIn(player, false);
    // The device takes up the account's player.
    WaitReally(
        player,
        [&] {
            // The id must match as well as the login, since this device began with a player of its
            // own.
            return BackendController::Instance()->GetBackendUserId() == account &&
                   BackendController::Instance()->IsLoginWithBackend();
        },
        "the account's player is taken up: " + account + " " + Sight().Describe());
    // The server's progress is kept.
    player.Tap("Keep server");
    WaitReally(
        player, [] { return !GameWrapper::Instance()->IsHoldingUploads(); }, "the progress is applied");
    device.Wait(3);
    std::vector<std::string> restored;
    // Declared after `restored` and so destroyed before it, while the vector that the handler
    // writes to still exists. The handler is added before the request so that the answer cannot
    // slip past.
    const Lifetime owner;
    ServiceE().OnRestoreIAPSucceeded.Add(owner, [&](const std::string& sku) { restored.push_back(sku); });
    ServiceE().RequestRestorePurchase();
    WaitReally(
        player, [&] { return !restored.empty(); }, "the removal is restored: " + Sight().Describe());
    EXPECT_EQ(restored, std::vector<std::string>{"removeads599"});
    EXPECT_TRUE(GameSettings::IS_REMOVED_AD);
    EXPECT_EQ(Preferences::GetInt("RemoveAdsByPurchased"), 1);
    EXPECT_TRUE(SpendingHistory::Read().empty()) << "a restore is no new spending";
}

TEST(PurchaseRestore, TheSameAccountOnAnotherDataFolderRestoresTheRemovalOfAds)
{
    TempFolder world;
    RestoreOnAnotherDataFolder([&](const TempFolder& data) {
        // Each device gets its own data folder but the same world file, which is where the account
        // and its purchase can meet.
        return AppOptions{.engine = OnDevice(data.Path()), .worldFile = world.Path() / "world.sqlite3"};
    });
}

TEST(PurchaseRestore, TheRemovalOfAdsIsRestoredThroughOneServer)
{
    TempFolder world;
    // The server must run before its address goes into the options. Being declared after `world`,
    // it is destroyed first, while its folder is still there.
    ServerProcess server(world.Path());
    server.Start();
    RestoreOnAnotherDataFolder(
        [&](const TempFolder& data) { return AppOptions{.engine = OnDevice(data.Path()), .server = server.Url()}; });
}

} // namespace
} // namespace quorvel
