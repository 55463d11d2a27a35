/*
 * Shows the leaderboards on their different tabs and the lesson that introduces them after a win.
 * OpenBoards dresses the player, posts a score and opens the boards on the all-time view, and the
 * other tabs are one tap away from there. ShowLesson takes the longer way: it prepares the
 * player's progress, plays a level and waits for the game to start the lesson.
 */
#include "app/views/ViewSample.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/profile/UserProfile.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/decoration/DecorationSetting.h"
#include "progression/leaderboards/LeaderboardManager.h"
#include "support/driver/Autoplay.h"
#include "ui/framework/SequenceFunctionMgr.h"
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
    // The boards are switched on and the score set before posting, since the post sends the score
    // the profile holds at that moment.
    boards.IsEnable = true;
    UserProfile::Instance()->SetBrilliancePoint(700);
    boards.PostScoreToLeaderboard(true, true);
    // Leaves time for the posted score to arrive before the boards open and ask for their entries.
    player.GetDevice().Wait(1);
    UIWrapper::OpenUI(UIType::UILeaderboard);
    player.GetDevice().Wait(3);
}

/// A player through the decoration tutorial, served the boards, who wins a level: the boards' button shows itself.
void ShowLesson(Player& player)
{
    // The preferences and the flag are written before HandleFetchedRemoteConfigDone is called, so
    // that the manager finds the boards enabled and the tutorial finished.
    Preferences::SetInt(PlayerPrefKey::RemoteConfigEnableDecorLeaderboardKey, 3);
    Preferences::SetInt(DecorationSetting::DecorTutFinishedKey, 1);
    Preferences::SetInt(DecorationSetting::LevelFinishTutorialDecorKey, 1);
    UserProfile::Instance()->SetHighestLevel(14);
    DecorationManager::Instance()->IsFinishedTutorialFlag = true;
    DecorationManager::Instance()->HandleFetchedRemoteConfigDone();
    PlayLevels(player, 1);
    // The lesson runs through the sequence manager, behind anything else the win sets off, so the
    // sample waits for its turn and not for a fixed time.
    player.WaitUntil([] { return SequenceFunctionMgr::Instance()->IsRunningFunc(SeqFuncType::Leaderboard); },
                     "the leaderboards' lesson", 60);
    player.GetDevice().Wait(3);
}

const ViewSample Samples[] = {
    {UIType::UILeaderboard, "leaderboard-all-time", OpenBoards},
    {UIType::UILeaderboard, "leaderboard-monthly",
     [](Player& player) {
         OpenBoards(player);
         // Changing the tab loads another board, which is why a full wait follows the tap again.
         player.Tap("Monthly");
         player.GetDevice().Wait(3);
     }},
    {UIType::UILeaderboard, "leaderboard-regional",
     [](Player& player) {
         OpenBoards(player);
         player.Tap("Region");
         player.GetDevice().Wait(3);
     }},
    {UIType::ClassicLevelClearPopupHelperNew, "leaderboard-lesson", ShowLesson},
};

} // namespace
} // namespace quorvel
