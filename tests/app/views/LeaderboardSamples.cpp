#include "app/views/ViewSample.h"
#include "game/profile/UserProfile.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/leaderboards/LeaderboardManager.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {
namespace {

/// A player who wears a tile and a background of their own and has scored on the all-time boards.
void OpenBoards(Player& player)
{
    DecorationManager& decoration = *DecorationManager::Instance();
    decoration.AddDecorationId(DecorGroup::Tile, 9);
    decoration.ChangeTile(9);
    decoration.AddDecorationId(DecorGroup::Background, 5);
    decoration.GetBackground(5, false);
    decoration.ChangeName("Wordsmith");
    LeaderboardManager& boards = *LeaderboardManager::Instance();
    boards.IsEnable = true;
    UserProfile::Instance()->SetBrilliancePoint(700);
    boards.PostScoreToLeaderboard(true, true);
    player.GetDevice().Wait(1);
    UIWrapper::OpenUI(UIType::UILeaderboard);
    player.GetDevice().Wait(3);
}

const ViewSample Samples[] = {
    {UIType::UILeaderboard, "leaderboard-all-time", OpenBoards},
    {UIType::UILeaderboard, "leaderboard-monthly",
     [](Player& player) {
         OpenBoards(player);
         player.Tap("Monthly");
         player.GetDevice().Wait(3);
     }},
};

} // namespace
} // namespace quorvel
