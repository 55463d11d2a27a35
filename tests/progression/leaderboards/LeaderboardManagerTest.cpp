/*
 * Drives the leaderboard manager through a launched game, covering the monthly reset, posting a
 * score, paging and page parsing. Requests are answered later through a callback, so the tests
 * wait for it before they read the board group for that pair of all-time and worldwide flags. One
 * test hands page text straight to the parser instead, which lets it supply broken answers.
 * Profile, preferences and manager are singletons, and the reset test relies on the stored values
 * outliving a relaunch.
 */
#include "progression/leaderboards/LeaderboardManager.h"

#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/profile/UserProfile.h"
#include "progression/decoration/DecorationSetting.h"
#include "support/driver/GameTest.h"

namespace quorvel {
namespace {

class LeaderboardManagerTest : public GameTest {
protected:
    // The clock starts on 30 January so that skipping three days crosses into February.
    LeaderboardManagerTest() : GameTest(Vec2{540, 960}, DateTime(2027, 1, 30, 10)) {}

    static LeaderboardManager& Boards() { return *LeaderboardManager::Instance(); }
    static UserProfile& Profile() { return *UserProfile::Instance(); }

    /// Asks for a page and lets the answer come.
    void Request(bool isAllTime, bool isWorldWide, int from)
    {
        // The callback writes to this local by reference, so the method must not return before the
        // answer has come.
        bool done = false;
        Boards().RequestLeaderboard(isAllTime, isWorldWide, from, [&done] { done = true; });
        player.WaitUntil([&done] { return done; }, "the page to come");
    }
};

TEST_F(LeaderboardManagerTest, TheMonthsPointsAreZeroedAtTheFirstWinOfANewUtcMonthOnly)
{
    device.Wait(2);
    Profile().BrilliancePointMonthly() = 70;
    // A fresh install has no date yet: the first check resets.
    Boards().CheckResetLeaderboardMonthly(true);
    EXPECT_EQ(Profile().BrilliancePointMonthly(), 0);
    const std::string stored = Preferences::GetString(DecorationSetting::LeaderboardDateTimeMonthlyKey);
    ASSERT_TRUE(DateTime::Parse(stored)) << stored;
    EXPECT_EQ(DateTime::Parse(stored)->Month(), Time::UtcNow().Month());

    // Still January after the relaunch, so the stored date matches and the 40 points survive.
    Profile().BrilliancePointMonthly() = 40;
    device.Close();
    device.Launch();
    device.Wait(2);
    Boards().CheckResetLeaderboardMonthly(true);
    EXPECT_EQ(Profile().BrilliancePointMonthly(), 40);

    // The month turns while the game is away: the stored date still reads, and the next win resets.
    device.SkipDays(3);
    device.Wait(1);
    // Passing false zeroes the points but leaves the new month unsettled: the next call, with
    // true, zeroes the 25 again, and only the one after that keeps them.
    Boards().CheckResetLeaderboardMonthly(false);
    EXPECT_EQ(Profile().BrilliancePointMonthly(), 0);
    Profile().BrilliancePointMonthly() = 25;
    Boards().CheckResetLeaderboardMonthly(true);
    EXPECT_EQ(Profile().BrilliancePointMonthly(), 0);
    Profile().BrilliancePointMonthly() = 25;
    Boards().CheckResetLeaderboardMonthly(true);
    EXPECT_EQ(Profile().BrilliancePointMonthly(), 25);
}

TEST_F(LeaderboardManagerTest, AScorePostedReachesTheBoardWithThePlayerFirstAndPagesOfFifteen)
{
    device.Wait(3);
    Boards().IsEnable = true;
    Profile().SetBrilliancePoint(5000);
    Boards().PostScoreToLeaderboard(true, true);
    device.Wait(1);

    ASSERT_TRUE(Boards().IsNeedRequestNewDataLeaderboard(true, true));
    Boards().ResetLoadDataLeaderboard(true, true);
    Request(true, true, 0);
    const LeaderboardInfoGroup& board = Boards().Groups.Get(true, true);
    ASSERT_TRUE(board.Player);
    EXPECT_EQ(board.Player->Brilliance, 5000);
    EXPECT_GE(board.Player->Rank, 1);
    EXPECT_EQ(Boards().UserRankTemp, board.Player->Rank);
    ASSERT_EQ(board.ListUser.size(), 15u);
    EXPECT_EQ(board.ListUser.front().Rank, 1);

    // The start is counted from zero, so 15 asks for ranks 16 to 30, which are appended to the
    // rows already held.
    Request(true, true, 15);
    ASSERT_EQ(board.ListUser.size(), 30u);
    for (std::size_t place = 0; place < board.ListUser.size(); ++place)
        EXPECT_EQ(board.ListUser[place].Rank, int(place) + 1);

    // Within three minutes the board is not asked for again.
    EXPECT_FALSE(Boards().IsNeedRequestNewDataLeaderboard(true, true));
    device.Wait(181);
    EXPECT_TRUE(Boards().IsNeedRequestNewDataLeaderboard(true, true));
}

TEST_F(LeaderboardManagerTest, APlayerWithNoScoreOnABoardHasABrillianceOfNothing)
{
    device.Wait(3);
    // No score is posted first, yet the answer must still bring a row for the player.
    Request(false, false, 0);
    const LeaderboardInfoGroup& board = Boards().Groups.Get(false, false);
    ASSERT_TRUE(board.Player);
    EXPECT_EQ(board.Player->Brilliance, 0);
}

TEST_F(LeaderboardManagerTest, APageThatDoesNotReadCanBeAskedForAgain)
{
    device.Wait(1);
    // The first entry becomes the player's row and stays out of the list. Ranks arrive counted
    // from zero, so 40 is kept as 41.
    ASSERT_TRUE(Boards().ReceivePage(true, true, 0,
                                     R"([{"Name": "Me", "Rank": 40},)"
                                     R"({"Name": "First", "Rank": 0}, {"Name": "Second", "Rank": 1}])"));
    LeaderboardInfoGroup& board = Boards().Groups.Get(true, true);
    EXPECT_EQ(board.Player->Rank, 41);
    ASSERT_EQ(board.ListUser.size(), 2u);

    // Stands for the page starting at 15 being under way. Its failure steps the index back to 0
    // and leaves the two loaded rows alone.
    board.IndexLoad = 1;
    EXPECT_FALSE(Boards().ReceivePage(true, true, 15, "<html>busy</html>"));
    EXPECT_EQ(board.IndexLoad, 0);
    EXPECT_EQ(board.ListUser.size(), 2u);

    // A first page that is empty or broken empties the board, and keeps the player's row.
    EXPECT_FALSE(Boards().ReceivePage(true, true, 0, "[]"));
    EXPECT_TRUE(board.ListUser.empty());
    EXPECT_EQ(board.Player->Name, "Me");
}

TEST_F(LeaderboardManagerTest, AnUnchangedScoreIsNotPostedAgain)
{
    device.Wait(1);
    // A post while disabled must not record the score: had it stored 300, the post after enabling
    // would find nothing changed.
    Boards().IsEnable = false;
    Profile().SetBrilliancePoint(300);
    Boards().PostScoreToLeaderboard(true, true);
    EXPECT_EQ(Boards().Groups.Get(true, true).PreviousBrilliance, 0);
    Boards().IsEnable = true;
    Boards().PostScoreToLeaderboard(true, true);
    EXPECT_EQ(Boards().Groups.Get(true, true).PreviousBrilliance, 300);
}

} // namespace
} // namespace quorvel
