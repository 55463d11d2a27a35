#include "game/profile/UserProfile.h"
#include "progression/leaderboards/LeaderboardManager.h"
#include "progression/leaderboards/UILeaderboard.h"
#include "support/driver/GameTest.h"
#include "support/driver/Sight.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {
namespace {

class LeaderboardScreenTest : public GameTest {
protected:
    static UILeaderboard& Screen() { return *UIWrapper::GetUI<UILeaderboard>(UIType::UILeaderboard); }

    /// Pushes the rows up by most of the list's height.
    void ScrollDown()
    {
        const Vec2 middle = Screen().Scroller->Object().Position();
        const std::array<Vec2, 3> stroke{middle + Vec2{0, -2.5f}, middle + Vec2{0, 0}, middle + Vec2{0, 2.5f}};
        player.Stroke(stroke, 4);
        device.Wait(1);
    }
};

TEST_F(LeaderboardScreenTest, APlayerWithNoScoreSeesNotRankedAndPagesThroughTheResidents)
{
    device.Wait(3);
    UIWrapper::OpenUI(UIType::UILeaderboard);
    player.Expect("Leaderboard");
    player.Expect("N/A");
    const LeaderboardInfoGroup& board = LeaderboardManager::Instance()->Groups.Get(true, true);
    player.WaitUntil([&board] { return board.ListUser.size() == 15; }, "the first page");

    // Scrolled to the last row loaded, the next page comes, one after another.
    for (int scroll = 0; scroll < 30 && board.ListUser.size() < 45; ++scroll)
        ScrollDown();
    EXPECT_GE(board.ListUser.size(), 45U);
    for (std::size_t place = 0; place < board.ListUser.size(); ++place)
        ASSERT_EQ(board.ListUser[place].Rank, int(place) + 1);
    EXPECT_TRUE(Sight().Shows("Level"));

    // The month's board, and back.
    player.Tap("Monthly");
    player.Expect("New month in");
    player.Tap("All time");
    player.ExpectNo("New month in");
}

} // namespace
} // namespace quorvel
