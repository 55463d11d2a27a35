/*
 * Runs the game against a real server process and checks what two players see of each other on the
 * world-wide boards. A player's data folder outlives the devices launched on it, so a later launch
 * finds the same player again. Devices run one at a time: each player posts scores, Ada returns to
 * read both boards, then returns once more after the clock moves to February. The server runs
 * throughout, and its clock and the device's are set separately to the same moment.
 */
#include "backend/BackendController.h"
#include "game/profile/UserProfile.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/leaderboards/LeaderboardManager.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"
#include "support/driver/Autoplay.h"
#include "support/driver/Device.h"
#include "support/driver/Player.h"
#include "support/driver/Progress.h"
#include "ui/framework/UIWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

// Two players of the game on one quorvel-server on loopback, among the world's simulated players, on the world-wide
// boards of all time and of the month.

namespace quorvel {
namespace {

// Also bounds the checks: paging asks for no offset above 2 * 40 = 80, and a whole board must hold
// at least 40 + 2 = 42 rows.
constexpr int Residents = 40;

class LeaderboardTogetherTest : public testing::Test {
protected:
    static LeaderboardManager& Boards() { return *LeaderboardManager::Instance(); }

    Device Launch(const TempFolder& data, DateTime now)
    {
        return Device({.engine = OnDevice(data.Path(), now), .server = server.Url()});
    }

    // The facade must exist before its login state can be asked for, so the two waits keep this
    // order.
    static void LogIn(Player& player)
    {
        player.WaitUntil([] { return bool(BackendController::Instance()); }, "the facade is there");
        WaitReally(
            player, [] { return BackendController::Instance()->IsLoginWithBackend(); }, "the game logs in");
    }

    /// Reloads the board and asks for pages until the server has no more; the rows.
    static const LeaderboardInfoGroup& WholeBoard(Player& player, bool isAllTime)
    {
        Boards().ResetLoadDataLeaderboard(isAllTime, true);
        // The reference follows the manager's own group, so the list grows in place and its size
        // before and after a request can be compared. With 42 rows in pages of 15, offsets 0, 15
        // and 30 bring rows, while 45 brings none and ends the loop.
        const LeaderboardInfoGroup& board = Boards().Groups.Get(isAllTime, true);
        for (int from = 0; from <= 2 * Residents; from += 15) {
            const std::size_t before = board.ListUser.size();
            bool done = false;
            Boards().RequestLeaderboard(isAllTime, true, from, [&done] { done = true; });
            WaitReally(
                player, [&done] { return done; }, "a page of the board");
            if (from > 0 && board.ListUser.size() == before)
                break;
        }
        return board;
    }

    // Null when no row has that name. The pointer goes into the board's list, so it must not be
    // kept across a reload.
    static const UserLeaderboardData* Row(const LeaderboardInfoGroup& board, const std::string& name)
    {
        const auto row = std::ranges::find(board.ListUser, name, &UserLeaderboardData::Name);
        return row == board.ListUser.end() ? nullptr : &*row;
    }

    // The server takes this folder's path, so the folder is declared first; it is also destroyed
    // after the server.
    TempFolder world;
    ServerProcess server{world.Path(), Residents};
    TempFolder ada;
    TempFolder bob;
};

TEST_F(LeaderboardTogetherTest, TwoPlayersMeetOnTheWorldAndMonthlyBoardsAndTheMonthEmptiesItsBoard)
{
    server.PinClock("2027-01-30 10:00");
    server.Start();
    const DateTime january(2027, 1, 30, 10);

    struct Who {
        const TempFolder* folder;
        std::string name;
        int tile;
        int avatar;
        int brilliance;
    };
    const Who players[] = {{&ada, "Ada", 2, 1, 900000}, {&bob, "Bob", 3, 0, 800000}};
    for (const Who& who : players) {
        Device device = Launch(*who.folder, january);
        Player player(device);
        LogIn(player);
        ReachLevel(player, 60);
        DecorationManager& decoration = *DecorationManager::Instance();
        decoration.ChangeName(who.name);
        decoration.ChangeTile(who.tile);
        decoration.ChangeAvatar(who.avatar);
        UserProfile::Instance()->SetBrilliancePoint(who.brilliance);
        // The month's points are kept apart from the total, and both boards are later expected to
        // show the same number, so both are set before posting.
        UserProfile::Instance()->BrilliancePointMonthly() = who.brilliance;
        Boards().IsEnable = true;
        Boards().PostScoreToLeaderboard(true, true);
        Boards().PostScoreToLeaderboard(false, true);
        // The player's card goes up at pause.
        device.SetBackground(true);
        device.Wait(2);
        device.SetBackground(false);
        device.Wait(2);
    }

    {
        // The enclosing block ends this device before the February launch opens the same folder.
        Device device = Launch(ada, january);
        Player player(device);
        LogIn(player);
        for (const bool isAllTime : {true, false}) {
            SCOPED_TRACE(isAllTime ? "all time" : "this month");
            const LeaderboardInfoGroup& board = WholeBoard(player, isAllTime);
            ASSERT_TRUE(board.Player);
            EXPECT_EQ(board.Player->Name, "Ada") << "the caller's own row first";
            EXPECT_EQ(board.Player->Rank, 1);
            // Both players, each with what they wear, above the world's simulated players.
            for (const Who& who : players) {
                const UserLeaderboardData* row = Row(board, who.name);
                ASSERT_TRUE(row) << who.name;
                EXPECT_EQ(row->Brilliance, who.brilliance);
                EXPECT_EQ(row->TileId, who.tile) << who.name;
                EXPECT_EQ(row->AvatarId, who.avatar) << who.name;
            }
            EXPECT_EQ(board.ListUser.front().Name, "Ada");
            EXPECT_EQ(board.ListUser[1].Name, "Bob");
            // Paged through, in consecutive places.
            ASSERT_GE(board.ListUser.size(), std::size_t(Residents) + 2);
            // Index 0 must hold rank 1, index 1 rank 2 and so on, so a row lost or repeated
            // between pages fails here.
            for (std::size_t place = 0; place < board.ListUser.size(); ++place)
                ASSERT_EQ(board.ListUser[place].Rank, int(place) + 1) << place;
        }
    }

    // The month turns: its board holds none of last month's scores, and the player's own row has none.
    server.PinClock("2027-02-01 10:00");
    Device device = Launch(ada, DateTime(2027, 2, 1, 10));
    Player player(device);
    LogIn(player);
    const LeaderboardInfoGroup& month = WholeBoard(player, false);
    ASSERT_TRUE(month.Player);
    EXPECT_EQ(month.Player->Brilliance, 0);
    EXPECT_FALSE(Row(month, "Bob")) << "last month's score";
    // Ada may be missing from the new month's list or stand in it with 0; both pass.
    if (const UserLeaderboardData* own = Row(month, "Ada"))
        EXPECT_EQ(own->Brilliance, 0);
    // On the screen, once what a new day brings is answered, the player's own card says so.
    Settle(player);
    UIWrapper::OpenUI(UIType::UILeaderboard);
    player.Tap("Monthly");
    player.ExpectReally("N/A");
    const LeaderboardInfoGroup& ever = WholeBoard(player, true);
    ASSERT_TRUE(Row(ever, "Bob"));
    EXPECT_EQ(Row(ever, "Bob")->Brilliance, 800000) << "the board of all time keeps it";
}

} // namespace
} // namespace quorvel
