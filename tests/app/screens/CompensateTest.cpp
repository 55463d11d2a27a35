/*
 * Follows a compensation from the operator's grant to the player's claim, with the game and the
 * test working on the same SQLite world in the test's folder. The helpers write and read the
 * server's side directly, while the tests work the game through taps and relaunches. A claim
 * leaves a pending mark in the preferences until the inbox on the server is emptied, and the later
 * tests cut in between these steps to check that the gift is paid exactly once.
 */
#include "app/screens/HomeScreenTest.h"
#include "backend/BackendController.h"
#include "backend/CompensateManager.h"
#include "backend/PopupCompensate.h"
#include "engine/storage/Preferences.h"
#include "server/admin/Admin.h"
#include "server/db/PlayerData.h"
#include "server/db/Sql.h"
#include "support/driver/Autoplay.h"

namespace quorvel {
namespace {

/// The compensation inbox against the world in the process, granted by the operator's own command.
class CompensateTest : public HomeScreenTest {
protected:
    // Opens the file anew for each call and hands the connection to the caller. Used as a
    // temporary, as in the helpers below, it lasts until the end of that one statement.
    std::unique_ptr<server::db::Database> World()
    {
        auto database = server::db::Open("sqlite:" + (folder.Path() / "world.sqlite3").string());
        EXPECT_TRUE(database) << database.Message();
        return *std::move(database);
    }

    std::string PlayerId()
    {
        // The user id is read only after the login, so each helper that needs it may first have to
        // wait here.
        player.WaitUntil([] { return BackendController::Instance()->IsLoginWithBackend(); }, "no login");
        return BackendController::Instance()->GetBackendUserId();
    }

    void Grant(const server::admin::Grants& grants)
    {
        const std::string id = PlayerId();
        ASSERT_TRUE(server::admin::GrantInbox(*World(), 1'799'000'000'000, id, grants, "Sorry for the outage."));
    }

    /// What the server holds in the inbox: nothing, or the record's text.
    std::optional<Json> Inbox()
    {
        // Fetched before the transaction starts, because it may have to wait for the login.
        const std::string id = PlayerId();
        std::optional<Json> inbox;
        // A missing key leaves the result empty and still counts as a successful read; an error
        // from the database fails the test instead.
        EXPECT_TRUE(World()->Read([&](server::db::Transaction& transaction) -> Status {
            const auto data = server::db::ReadUserData(transaction, id, {CompensateManager::InboxKey});
            if (!data)
                return Error{data.Message()};
            if (const auto found = data->find(CompensateManager::InboxKey); found != data->end())
                inbox = *Json::Parse(found->second);
            return {};
        }));
        return inbox;
    }

    /// A start as the start-up makes it, once logged in: the inbox is read, and the popup, if any, queued.
    bool StartAndCheck()
    {
        PlayerId();
        bool done = false;
        // The callback tells that the check is over, not that the popup is up. The popup goes
        // through a queue, hence the further second before looking.
        CompensateManager::Instance()->GetDataCompensate([&] { done = true; });
        player.WaitUntil([&] { return done; }, "the inbox check never finished");
        device.Wait(1);
        return UIWrapper::IsUIOpening(UIType::PopupCompensate);
    }

    // A claimed inbox keeps its record, with coins and hints at 0 and an empty message. A record
    // that is missing altogether does not count as emptied.
    static bool Emptied(const std::optional<Json>& inbox)
    {
        return inbox && (*inbox)["Coin"].AsInteger() == 0 && (*inbox)["NumberHintFree"].AsInteger() == 0 &&
               (*inbox)["Message"].AsText() && (*inbox)["Message"].AsText()->empty();
    }
};

TEST_F(CompensateTest, AGrantIsShownClaimedOnceAndEmptiedOnTheServer)
{
    EXPECT_FALSE(StartAndCheck()) << "an empty inbox shows nothing";
    Grant({{"Coin", 300}, {"NumberHintFree", 2}});
    // The balances are read after the relaunch and before the claim, so the differences below hold
    // the gift alone.
    Relaunch();
    const int coins = Profile().Coin();
    const int hints = Profile().NumberHintFree();
    ASSERT_TRUE(StartAndCheck());
    EXPECT_TRUE(Sight().Find("Sorry for the outage."));
    player.Tap("Claim");
    device.Wait(1);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::PopupCompensate));
    EXPECT_EQ(Profile().Coin(), coins + 300);
    EXPECT_EQ(Profile().NumberHintFree(), hints + 2);
    EXPECT_TRUE(Emptied(Inbox()));
    EXPECT_FALSE(CompensateManager::HasPendingClaim());

    // Starting again from the save shows that the payment was kept and that the emptied inbox
    // offers nothing more.
    Relaunch();
    EXPECT_FALSE(StartAndCheck()) << "no popup after a restart";
    EXPECT_EQ(Profile().Coin(), coins + 300);
}

TEST_F(CompensateTest, TheDriverAnswersTheGiftThatComesByItself)
{
    Grant({{"Coin", 300}});
    Relaunch();
    const int coins = Profile().Coin();
    ASSERT_TRUE(StartAndCheck());
    // No tap is named here: the driver has to find the popup by itself, answer it in a single step
    // and leave the screen free.
    EXPECT_THAT(Settle(player), testing::ElementsAre("Collect"));
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::PopupCompensate));
    EXPECT_EQ(Profile().Coin(), coins + 300);
    EXPECT_TRUE(IsScreenFree());
}

TEST_F(CompensateTest, TheFirstThreeKindsShownFillTheTopRowAndTheRestTheBottom)
{
    PlayerId();
    // Opens the popup straight from a reward, with no grant on the server, and compares the
    // heights of its texts. The list for the top row must not be empty, since its first text sets
    // the height that the others are measured against.
    const auto rows = [&](const QCInboxRewardsData& reward, const std::vector<std::string>& top,
                          const std::vector<std::string>& bottom) {
        UIWrapper::OpenUICompensate(reward);
        device.Wait(1);
        const Sight sight;
        const auto height = [&](const std::string& text) {
            const std::optional<Target> found = sight.Find(text);
            EXPECT_TRUE(found) << text;
            return found ? found->Point.y : 0.0f;
        };
        const float first = height(top.front());
        for (const std::string& text : top)
            EXPECT_FLOAT_EQ(height(text), first) << text << " is in the top row";
        for (const std::string& text : bottom)
            EXPECT_LT(height(text), first) << text << " is in the bottom row, below (the world's y points up)";
        if (!bottom.empty())
            EXPECT_FLOAT_EQ(height(bottom.front()), height(bottom.back()));
        UIWrapper::CloseUI(UIType::PopupCompensate);
        device.Wait(1);
    };
    rows({.Coin = 500, .NumberHintFree = 3, .NumberFirecrackFree = 2, .NumberBulleyesFree = 1, .NumberBeesFree = 7},
         {"+500", "+3", "+2"}, {"+1", "+7"});
    // Without coins the others move up: +1 was fourth and in the bottom row before, and is now
    // third and in the top one.
    rows({.NumberHintFree = 3, .NumberFirecrackFree = 2, .NumberBulleyesFree = 1, .NumberBeesFree = 7},
         {"+3", "+2", "+1"}, {"+7"});
    // An amount below zero takes no place, so the bees stand alone in the top row.
    rows({.Coin = -5, .NumberBeesFree = 4, .Message = "Only bees"}, {"+4"}, {});
}

TEST_F(CompensateTest, TheMessageIsShownAsWrittenNotReadAsMarkup)
{
    Grant({{"Coin", 10}});
    // Replaces the record just granted with one whose message carries tags. The popup must show
    // them letter by letter, so the search below is for the raw text.
    ASSERT_TRUE(World()->Write([&](server::db::Transaction& transaction) {
        return server::db::WriteUserData(transaction, PlayerId(), CompensateManager::InboxKey,
                                         R"({"Coin":10,"Message":"<size=400>Sorry</size> <b>all</b>"})");
    }));
    ASSERT_TRUE(StartAndCheck());
    EXPECT_TRUE(Sight().Find("<size=400>Sorry</size> <b>all</b>"));
}

TEST_F(CompensateTest, AKillBetweenTheClaimAndTheAnswerNeitherLosesNorRepeatsIt)
{
    Grant({{"Coin", 120}});
    Relaunch();
    const int coins = Profile().Coin();
    ASSERT_TRUE(StartAndCheck());
    // Ends the game at the first watched frame that finds a claim pending, so Killed is thrown out
    // of the tap or the wait that follows it.
    device.WatchFrames([] { return CompensateManager::HasPendingClaim(); });
    EXPECT_THROW(
        {
            player.Tap("Claim");
            device.Wait(1);
        },
        Killed);
    // Cleared before the relaunch, as a mark that survived in the save would otherwise end the new
    // run too.
    device.WatchFrames({});
    Relaunch();
    // Either the save had the payment with its mark, or it had neither and the popup comes back.
    if (StartAndCheck()) {
        EXPECT_EQ(Profile().Coin(), coins);
        player.Tap("Claim");
        device.Wait(1);
    }
    // Whichever way the save fell, the sum is the same: 120 coins once, never 0 or 240.
    EXPECT_EQ(Profile().Coin(), coins + 120);
    EXPECT_TRUE(Emptied(Inbox()));
    EXPECT_FALSE(CompensateManager::HasPendingClaim());
    Relaunch();
    EXPECT_FALSE(StartAndCheck());
    EXPECT_EQ(Profile().Coin(), coins + 120);
}

TEST_F(CompensateTest, AClaimThatTheServerNeverHeardIsEmptiedAgainNotPaidAgain)
{
    Grant({{"Coin", 50}, {"NumberBeesFree", 1}});
    const std::optional<Json> inbox = Inbox();
    ASSERT_TRUE(inbox);
    // As the save stands after a claim whose request never left: paid, and marked with what was read.
    Preferences::SetString(CompensateManager::PendingKey, inbox->Dump());
    // The mark says that the gift is already paid, so from here on the balance must not move.
    const int coins = Profile().Coin();
    // The start-up reads the inbox on its own, and finds the claim still there.
    Relaunch();
    EXPECT_FALSE(StartAndCheck());
    EXPECT_EQ(Profile().Coin(), coins);
    EXPECT_TRUE(Emptied(Inbox()));
    EXPECT_FALSE(CompensateManager::HasPendingClaim());

    // A grant that came after the claim is shown in its turn.
    Grant({{"Coin", 70}});
    // The mark still describes the old record of 50 coins and one bee, while the inbox now holds
    // 70 coins. A mark that doesn't match must not swallow the new gift: the popup comes, and the
    // mark is dropped.
    Preferences::SetString(CompensateManager::PendingKey, inbox->Dump());
    EXPECT_TRUE(StartAndCheck());
    EXPECT_FALSE(CompensateManager::HasPendingClaim());
}

TEST_F(CompensateTest, AnInboxThatCannotBeReadStillLetsTheStartUpGoOn)
{
    const std::string id = PlayerId();
    ASSERT_TRUE(World()->Write([&](server::db::Transaction& transaction) {
        return server::db::WriteUserData(transaction, id, CompensateManager::InboxKey, "{not json");
    }));
    // StartAndCheck waits for the callback, so this also proves that the callback comes when the
    // text can't be parsed.
    EXPECT_FALSE(StartAndCheck());
}

} // namespace
} // namespace quorvel
