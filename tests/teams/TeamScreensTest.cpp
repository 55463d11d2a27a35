#include "engine/scene/Scene.h"
#include "support/driver/GameTest.h"
#include "support/driver/Sight.h"
#include "teams/TeamShortcuts.h"
#include "teams/button/UIButtonTeam.h"
#include "teams/chat/UITeamChat.h"
#include "teams/support/TeamSeeds.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {
namespace {

/// The whole game on a realtime tree in memory, where the test plays the other members.
class TeamScreensTest : public GameTest {
protected:
    TeamScreensTest() { UseTree(); }

    MemoryTree& Tree() { return *quorvel::Tree(); }
    std::string Me() { return Team().GetUserId(); }

    void Post(const std::string& id, const std::string& sender, const std::string& text, int type,
              std::int64_t agoSeconds = 60)
    {
        Tree().Put("messages/G1/" + id,
                   fmt::format(R"({{"senderNickname":"{}","senderUserId":"{}","text":"{}","time":"",)"
                               R"("timestamp":{},"messageType":{}}})",
                               sender, sender, text, Tree().nowMs - agoSeconds * 1000, type));
    }

    void OpenChat()
    {
        UIWrapper::OpenUITeamChat(false);
        player.ExpectReally("Night Owls");
    }
};

TEST_F(TeamScreensTest, AMessageWhileTheChatIsAwayLightsTheButtonUntilTheChatOpens)
{
    ReachTeams(player, true, true);
    OpenChat();
    UIWrapper::CloseUI(UIType::UITeamChat);
    player.GetDevice().Wait(1);
    const auto dot = [] {
        const auto buttons = Scene::Root().GetAllInChildren<UIButtonTeam>();
        return !buttons.empty() && buttons.front()->notificationIcon->IsActiveSelf();
    };
    Post("late", "u3", "Anyone awake?", 0, 0);
    WaitReally(player, dot, "the team button shows the unread dot");

    OpenChat();
    player.Expect("Anyone awake?");
    WaitReally(
        player, [&] { return !dot(); }, "the dot goes when the chat shows");
}

TEST_F(TeamScreensTest, AHelpIsPaidOnceAndWrittenIntoTheRequest)
{
    ReachTeams(player, true, true);
    Tree().Put("messages/G1/m4", "null");
    Post("n1", "u5", "HINT|4|u2|u3|u4|u6", 1);
    OpenChat();
    player.ExpectReally("ASKING FOR HELP");
    const int coins = UserProfile::Instance()->Coin();
    player.Tap("Help");
    WaitReally(
        player, [&] { return Tree().At("messages/G1/n1/text") != Json("HINT|4|u2|u3|u4|u6"); }, "the help is written");
    EXPECT_EQ(Tree().At("messages/G1/n1/text"), Json("HINT|5|u2|u3|u4|u6|" + Me()));
    WaitReally(
        player, [&] { return UserProfile::Instance()->Coin() == coins + 1; }, "the helper earns a coin");
    player.GetDevice().Wait(2);
    EXPECT_EQ(UserProfile::Instance()->Coin(), coins + 1);
    player.ExpectNo("ASKING FOR HELP");
}

TEST_F(TeamScreensTest, ACompleteRequestIsCollectedOnce)
{
    ReachTeams(player, true, true);
    Post("mine", Me(), "HINT|5|u2|u3|u4|u5|u6", 1);
    OpenChat();
    player.ExpectReally("ASKING FOR HELP");
    const int hints = UserProfile::Instance()->NumberHintFree();
    player.Tap("CollectHint");
    player.ExpectReally("FREE HINT!");
    EXPECT_TRUE(Tree().At("messages/G1/mine").IsNull());
    EXPECT_EQ(UserProfile::Instance()->NumberHintFree(), hints + 1);
}

TEST_F(TeamScreensTest, ARemovedMemberIsShownTheTeamsToJoin)
{
    ReachTeams(player, true, true);
    OpenChat();
    Tree().Put("users/" + Me() + "/groupId", R"("")");
    WaitReally(
        player, [] { return UIWrapper::IsUIOpening(UIType::UITeamGroup); }, "the find-team screen opens");
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UITeamChat));
    EXPECT_FALSE(Team().IsInGroup());
}

TEST_F(TeamScreensTest, TheFindScreenOffersWhatEachTeamAllows)
{
    ReachTeams(player, false, true);
    UIWrapper::OpenUITeamGroup();
    player.ExpectReally("Word Wizards");
    // 25000 asked of a player with 5200: the requirement shows in place of the buttons.
    player.Expect("25000");
    player.Tap("Create");
    player.Tap("CreateTeam");
    player.Expect("INVALID");
}

} // namespace
} // namespace quorvel
