/*
 * Plays the team and team tournament screens as a user would, against a tree held in memory. A
 * test brings the game to a known state, mostly with ReachTeams or ReachTeamTournament, then
 * changes the tree or raises a game event as other members or the network would. It checks what
 * the screens show and, where something is written, what the tree then holds. WaitReally serves
 * where a result has to travel through the tree, and fixed waits where something must settle or
 * must be shown not to happen. The fixtures differ in the tree they set up and in the screen size.
 */
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "game/hubs/GameEvents.h"
#include "support/driver/Autoplay.h"
#include "support/driver/GameTest.h"
#include "support/driver/Sight.h"
#include "teams/TeamShortcuts.h"
#include "teams/button/UIButtonTeam.h"
#include "teams/chat/UITeamChat.h"
#include "teams/edit/BadgeIcon.h"
#include "teams/edit/PopupDesignBadge.h"
#include "teams/info/PopupTeamInfo.h"
#include "teams/support/TeamSeeds.h"
#include "teams/tournament/TeamTournamentConfig.h"
#include "teams/tournament/TeamTournamentManager.h"
#include "teams/tournament/TeamTournamentScreens.h"
#include "ui/coins/CoinDisplayState.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"

#include <algorithm>

namespace quorvel {
namespace {

/// The whole game on a realtime tree in memory, where the test plays the other members.
class TeamScreensTest : public GameTest {
protected:
    // The tree is chosen in the constructor, so it is in place before a test body calls
    // ReachTeams.
    TeamScreensTest() { UseTree(); }

    // The member hides the free function of the same name, so the call has to be qualified: a
    // plain Tree() here would call itself without end.
    MemoryTree& Tree() { return *quorvel::Tree(); }
    std::string Me() { return Team().GetUserId(); }

    // Writes one chat message as another client would have left it, with the sender's id doubling
    // as the nickname. The text goes into the JSON unescaped, so it must hold no quotes or
    // backslashes. The time counts back from the tree's own clock in milliseconds: an agoSeconds
    // of 60 gives nowMs - 60000. Type 0 carries plain lines here, and type 1 carries texts such as
    // HINT| and JOIN|.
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
        // The team's name has to be found on screen before the helper returns, so callers can look
        // at the chat straight after it.
        player.ExpectReally("Night Owls");
    }
};

TEST_F(TeamScreensTest, AMessageWhileTheChatIsAwayLightsTheButtonUntilTheChatOpens)
{
    ReachTeams(player, true, true);
    const auto coins = [] { return UIWrapper::GetCoinDisplayState()->Object().IsActiveSelf(); };
    // The counter must show to begin with, or finding it away later would prove nothing about the
    // chat.
    ASSERT_TRUE(coins());
    OpenChat();
    // The counter is away while the chat shows, and back when it goes.
    EXPECT_FALSE(coins());
    UIWrapper::CloseUI(UIType::UITeamChat);
    player.GetDevice().Wait(1);
    EXPECT_TRUE(coins());
    // The button is looked up afresh at each call. With no button in the scene the answer is
    // false, and front() is not reached on an empty list.
    const auto dot = [] {
        const auto buttons = Scene::Root().GetAllInChildren<UIButtonTeam>();
        return !buttons.empty() && buttons.front()->notificationIcon->IsActiveSelf();
    };
    // Keys sort as they were posted: a new one after the seeded ones.
    Post("z-late", "u3", "Anyone awake?", 0, 0);
    WaitReally(player, dot, "the team button shows the unread dot");

    OpenChat();
    player.Expect("Anyone awake?");
    // Opening the chat is what counts as reading: no tap on the message or the button is needed
    // for the dot to go.
    WaitReally(
        player, [&] { return !dot(); }, "the dot goes when the chat shows");
}

TEST_F(TeamScreensTest, ALostConnectionClosesTheTeamViewsWithOneNotice)
{
    ReachTeams(player, true, true);
    OpenChat();
    // The popup lies over the chat, so two team views are open when the connection goes. Each
    // could raise a notice of its own, which is what the count of exactly one rules out.
    UIWrapper::OpenPopupTeamInfo("G1", false);
    player.GetDevice().Wait(1);
    ASSERT_TRUE(UIWrapper::IsUIOpening(UIType::PopupTeamInfo));
    GameE().OnInternetStateChanged(InternetState::DISCONNECTED);
    player.GetDevice().Wait(1);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UITeamChat));
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::PopupTeamInfo));
    const std::vector<std::string> labels = Sight().Labels();
    // Labels are matched by a part of their text, so the notice is counted whatever else its label
    // says.
    EXPECT_EQ(std::ranges::count_if(labels,
                                    [](const std::string& label) {
                                        return label.find("Please connect to the internet") != std::string::npos;
                                    }),
              1);
    // The first notice has to be dismissed here, or the last check would find it still standing
    // and take it for a second one.
    player.Tap("OK");
    // With no team view open, a lost connection tells nothing.
    GameE().OnInternetStateChanged(InternetState::DISCONNECTED);
    player.GetDevice().Wait(1);
    player.ExpectNo("Please connect to the internet");
}

TEST_F(TeamScreensTest, AHelpIsPaidOnceAndWrittenIntoTheRequest)
{
    ReachTeams(player, true, true);
    // A null in the tree stands for no record, so m4 is gone before the chat opens and n1 is the
    // request that the test goes on to answer.
    Tree().Put("messages/G1/m4", "null");
    // The text holds the kind, the number of helpers and their ids: four helpers here, so one more
    // help makes it five.
    Post("n1", "u5", "HINT|4|u2|u3|u4|u6", 1);
    OpenChat();
    player.ExpectReally("ASKING FOR HELP");
    const int coins = UserProfile::Instance()->Coin();
    player.Tap("Help");
    // Waits for any change of the text and compares it afterwards, so a wrongly written help fails
    // with both texts in the message instead of as a bare timeout.
    WaitReally(
        player, [&] { return Tree().At("messages/G1/n1/text") != Json("HINT|4|u2|u3|u4|u6"); }, "the help is written");
    // The count goes from 4 to 5 and the helper's id is added at the end, with the earlier helpers
    // kept in their order.
    EXPECT_EQ(Tree().At("messages/G1/n1/text"), Json("HINT|5|u2|u3|u4|u6|" + Me()));
    WaitReally(
        player, [&] { return UserProfile::Instance()->Coin() == coins + 1; }, "the helper earns a coin");
    // Two more seconds give a second payment the time to show itself, for instance one set off by
    // the chat hearing of its own write.
    player.GetDevice().Wait(2);
    EXPECT_EQ(UserProfile::Instance()->Coin(), coins + 1);
    player.ExpectNo("ASKING FOR HELP");
}

TEST_F(TeamScreensTest, ACompleteRequestIsCollectedOnce)
{
    ReachTeams(player, true, true);
    // Posted in the player's own name with five helpers, which makes it a request to collect and
    // not one to help with.
    Post("mine", Me(), "HINT|5|u2|u3|u4|u5|u6", 1);
    OpenChat();
    player.ExpectReally("ASKING FOR HELP");
    const int hints = UserProfile::Instance()->NumberHintFree();
    player.Tap("CollectHint");
    player.ExpectReally("FREE HINT!");
    // Collecting removes the message itself, which is what keeps the hint from being taken twice.
    // There is no wait here, so the removal has to be in the tree by the time the popup shows.
    EXPECT_TRUE(Tree().At("messages/G1/mine").IsNull());
    EXPECT_EQ(UserProfile::Instance()->NumberHintFree(), hints + 1);
}

TEST_F(TeamScreensTest, ARemovedMemberIsShownTheTeamsToJoin)
{
    ReachTeams(player, true, true);
    OpenChat();
    // The player touches nothing in this test: the change to the own record in the tree is what
    // has to move the screens.
    Tree().Put("users/" + Me() + "/groupId", R"("")");
    WaitReally(
        player, [] { return UIWrapper::IsUIOpening(UIType::UITeamGroup); }, "the find-team screen opens");
    // The chat must be gone, not merely covered, and the team state must agree with the record.
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UITeamChat));
    EXPECT_FALSE(Team().IsInGroup());
    // The coin counter stays away behind the find-team screen too, and comes back when it closes.
    const auto coins = [] { return UIWrapper::GetCoinDisplayState()->Object().IsActiveSelf(); };
    EXPECT_FALSE(coins());
    UIWrapper::CloseUI(UIType::UITeamGroup);
    player.GetDevice().Wait(1);
    EXPECT_TRUE(coins());
}

TEST_F(TeamScreensTest, TheCoinCounterStaysAwayWhileAnyTeamScreenShows)
{
    ReachTeams(player, true, true);
    const auto coins = [] { return UIWrapper::GetCoinDisplayState()->Object().IsActiveSelf(); };
    // The chat opens over the find-team screen, which then closes beneath it, as a join does.
    UIWrapper::OpenUITeamGroup();
    player.GetDevice().Wait(1);
    EXPECT_FALSE(coins());
    OpenChat();
    // One team screen closes while another still shows. A counter that came back at each closing
    // would appear here, over the open chat.
    UIWrapper::CloseUI(UIType::UITeamGroup);
    player.GetDevice().Wait(1);
    EXPECT_FALSE(coins());
    // With the last of the two screens gone, nothing holds the counter back any longer.
    UIWrapper::CloseUI(UIType::UITeamChat);
    player.GetDevice().Wait(1);
    EXPECT_TRUE(coins());
}

TEST_F(TeamScreensTest, AClosingScreenTellsThoseWhoListenedAsItBeganToClose)
{
    ReachTeams(player, true, true);
    // Flows left over from the launch have to end first, or TeamFeature would queue behind them
    // and the assertion below would fail.
    Settle(player);
    OpenChat();
    SequenceFunctionMgr& flows = *SequenceFunctionMgr::Instance();
    // This flow occupies the manager, so the Compensate flow opened further down has to wait until
    // the closing chat ends this one.
    flows.OpenFunction(SeqFuncType::TeamFeature);
    ASSERT_TRUE(flows.IsRunningFunc(SeqFuncType::TeamFeature));

    int earlier = 0;
    int later = 0;
    // The id is kept so that the flow's callback can remove exactly this listener.
    const HandlerId early = GameE().OnTeamUIClosed.Add(owner, [&] { ++earlier; });
    // The flow that the closing screen lets start changes who listens.
    flows.OpenFunction(SeqFuncType::Compensate, [&] {
        GameE().OnTeamUIClosed.Remove(early);
        GameE().OnTeamUIClosed.Add(owner, [&] { ++later; });
    });
    // Closing the chat ends TeamFeature, which starts Compensate, whose callback swaps the
    // listeners. The event goes to those who listened when the closing began: the removed one
    // still hears it once, and the added one not yet.
    UIWrapper::CloseUI(UIType::UITeamChat);
    EXPECT_TRUE(flows.IsRunningFunc(SeqFuncType::Compensate));
    EXPECT_EQ(earlier, 1);
    EXPECT_EQ(later, 0);
    // Ends the Compensate flow that the test itself started, so that it is not left running.
    flows.CloseFunction();
}

TEST_F(TeamScreensTest, ABadgePickerTakesTheChoiceItComesToRestOnEvenAtItsEnds)
{
    ReachTeams(player, true, true);
    UIWrapper::OpenUI(UIType::PopupDesignBadge);
    const Ref<PopupDesignBadge> designer = UIWrapper::GetUI<PopupDesignBadge>(UIType::PopupDesignBadge);
    // The four ids all differ, so a picker that wrote into another's field would show in the
    // comparison.
    const TeamBadge given{.iconId = 2, .patternId = 1, .backgroundId = 3, .colorId = 4};
    designer->SetupBadgeIcon(given);
    // The pickers get time to come to rest, since a choice is taken from where they stop and might
    // change late.
    player.GetDevice().Wait(2);
    // Opening on a badge changes none of it.
    EXPECT_EQ(designer->GetBadgeIcon().GetTeamBadge(), given);

    ListView& icons = designer->badgeIconScroller->Scroller();
    const Vec2 middle = icons.Object().WorldRect().Center();
    // Drags are measured in cells, so the width is read from the laid-out list and not written
    // down as a number.
    const float cell = icons.CellAt(2)->Object().WorldRect().Size().x;
    // A positive count moves the finger to the left and brings later choices to the middle; a
    // negative one goes back towards the first.
    const auto dragBy = [&](float cells) {
        // Slowly, and held still before the release, so that it does not fling.
        const Vec2 to = middle - Vec2{cells * cell, 0};
        player.Stroke(std::vector<Vec2>{middle, to, to, to}, 20);
        player.GetDevice().Wait(2);
    };
    // From icon 2, two cells onwards give icon 4.
    dragBy(2);
    EXPECT_EQ(designer->GetBadgeIcon().GetTeamBadge().iconId, 4);
    // The first choice too can come to the middle.
    dragBy(-6);
    // Six cells back from 4 would be -2, past the end of the list, so the picker has to come to
    // rest on 0.
    EXPECT_EQ(designer->GetBadgeIcon().GetTeamBadge().iconId, 0);
    // Moving the icons must leave the other pickers' choices as they were given.
    EXPECT_EQ(designer->GetBadgeIcon().GetTeamBadge().colorId, 4);
}

TEST_F(TeamScreensTest, TheFindScreenOffersWhatEachTeamAllows)
{
    ReachTeams(player, false, true);
    UIWrapper::OpenUITeamGroup();
    player.ExpectReally("Word Wizards");
    // 25000 asked of a player with 5200: the requirement shows in place of the buttons.
    player.Expect("25000");
    // Nothing is typed between the two taps, so the form is sent without a name and has to be
    // refused.
    player.Tap("Create");
    player.Tap("CreateTeam");
    player.Expect("INVALID");
}

TEST_F(TeamScreensTest, AReportedLineLeavesTheChatAndStaysHiddenAfterAReload)
{
    ReachTeams(player, true, true);
    OpenChat();
    player.ExpectReally("Level 212 took me an hour");
    // A tap on the line asks first.
    player.Tap("Level 212 took me an hour, what a word that was.");
    player.Expect("Do you want to report and delete this message?");
    player.Tap("REPORT");
    player.GetDevice().Wait(1);
    player.ExpectNo("Level 212 took me an hour");
    const std::string reports = "users/" + Me() + "/reportChatMessageIds";
    // The whole array is compared, so the id must be there exactly once and with no other beside
    // it.
    WaitReally(
        player, [&] { return Tree().At(reports).Dump() == R"(["m5"])"; }, "the report is written");
    // The team is not told: the line stays in the tree, and the others still read it.
    EXPECT_FALSE(Tree().At("messages/G1/m5").IsNull());

    // Called directly to make the chat load its messages again from the tree, where m5 still is.
    UIWrapper::GetUI<UITeamChat>(UIType::UITeamChat)->OnJoinGroup();
    // Another line of the chat has to be back first: on a list not yet filled, the absence of the
    // reported line would mean nothing.
    player.ExpectReally("Thanks! Happy to be here.");
    player.GetDevice().Wait(1);
    player.ExpectNo("Level 212 took me an hour");
    // The rows on screen may be just a part of the list, so the chat's own messages are checked as
    // well.
    EXPECT_FALSE(UIWrapper::GetUI<UITeamChat>(UIType::UITeamChat)->messages.contains("m5"));
}

TEST_F(TeamScreensTest, AChatWindowTooLargeToReadShowsTheNewestMessagesThatCanBeRead)
{
    ReachTeams(player, true, true);
    // Two hundred join requests padded to a kilobyte, as from an outsider, then a line of the team.
    for (int i = 0; i < 200; ++i)
        Post(fmt::format("p{:03}", i), "x9", "JOIN|x9|" + std::string(1000, 'p'), 1, 100);
    // Keys sort as text, so the order is m5, then p000 to p199, then q1. The three padded digits
    // keep p010 behind p009.
    Post("q1", "u3", "After the noise", 0, 50);
    // The limit is 65536 bytes, while the padding of the requests alone comes to 200 * 1000 =
    // 200000, so the whole window cannot arrive in one piece.
    Tree().frameBytes = 64 * 1024;
    OpenChat();
    player.ExpectReally("After the noise");
    const Ref<UITeamChat> chat = UIWrapper::GetUI<UITeamChat>(UIType::UITeamChat);
    EXPECT_TRUE(chat->messages.contains("q1"));
    // The admin tidies the outsider's requests away, and the team's older lines come back into the window: each in
    // its place, before the newest.
    WaitReally(
        player, [&] { return chat->messages.contains("m5"); }, "the older lines come back");
    // back() on an empty list is undefined, so the test stops here if there are no bubbles.
    ASSERT_FALSE(chat->ChatBubbleDataIns.empty());
    EXPECT_EQ(chat->ChatBubbleDataIns.back().messageId, "q1");
    EXPECT_TRUE(std::ranges::is_sorted(chat->ChatBubbleDataIns, {}, &BubbleData::messageId));
}

TEST_F(TeamScreensTest, EnterInTheChatsFieldSendsWhatWasTyped)
{
    ReachTeams(player, true, true);
    OpenChat();
    player.Tap("WriteChat");
    player.Type("Ready when you are");
    player.Press(Key::Enter);
    const Ref<UITeamChat> chat = UIWrapper::GetUI<UITeamChat>(UIType::UITeamChat);
    // The emptied field is the sign that the line was taken; the tree is searched after that.
    WaitReally(
        player, [&] { return chat->textIF->Text().empty(); }, "the field empties as the line goes");
    // The client makes up the message's key itself, so the write is found by the team's path and
    // not by a known id.
    const auto sent =
        std::ranges::find_if(Tree().written, [](const std::string& path) { return path.starts_with("messages/G1/"); });
    ASSERT_NE(sent, Tree().written.end());
    const Json message = Tree().At(*sent);
    // AsText() may come back empty, for a missing field or one of another kind, so it is checked
    // before it is dereferenced.
    ASSERT_TRUE(message["text"].AsText());
    EXPECT_EQ(*message["text"].AsText(), "Ready when you are");
}

TEST_F(TeamScreensTest, EnterInTheSearchFieldSearches)
{
    Tree().Put("groups/G7", R"({"groupId":"G7","groupName":"Lark Rise","groupType":1,"requiredBrilliance":0,)"
                            R"("groupAdminId":"u9","memberIds_v2":{"u9":1}})");
    ReachTeams(player, false, true);
    UIWrapper::OpenUITeamGroup();
    player.Tap("Search");
    player.Tap("TeamSearchText");
    // Just the first word is typed, so the search has to find "Lark Rise" by a part of its name.
    player.Type("Lark");
    player.Press(Key::Enter);
    player.ExpectReally("Lark Rise");
}

/// The chat at the sizes of the contact sheets and the smallest phone.
class TeamChatSizesTest : public GameTest, public testing::WithParamInterface<Vec2> {
protected:
    // GetParam() is a static member of WithParamInterface, so it can be called here although that
    // base is constructed after GameTest.
    TeamChatSizesTest() : GameTest(GetParam()) { UseTree(); }
};

TEST_P(TeamChatSizesTest, TheFieldTakesTheRowThatSendAndTheCrossLeave)
{
    ReachTeams(player, true, true);
    UIWrapper::OpenUITeamChat(false);
    player.ExpectReally("Night Owls");
    player.Tap("WriteChat");
    // A longish line is typed, so that a field growing with its text would run into Send and fail
    // below.
    player.Type("Who is up for the tournament tonight?");
    player.GetDevice().Wait(0.5f);
    const Ref<UITeamChat> chat = UIWrapper::GetUI<UITeamChat>(UIType::UITeamChat);
    const Rect field = chat->textIF->Object().WorldRect();
    const Rect send = chat->chatInputGroup->Find("Send")->WorldRect();
    const Rect list = chat->teamChatScroller->Object().WorldRect();
    // Most of the row, wholly to the left of Send and within the chat's panel.
    EXPECT_GT(field.Width(), list.Width() * 0.4f);
    EXPECT_LE(field.max.x, send.min.x);
    // One unit of slack allows for rounding in the layout at the left edge.
    EXPECT_GE(field.min.x, list.min.x - 1);
}

// The first two sizes have the same shape, 9:16, at different scales, while the third is narrower
// for its height, 6:13. The test runs once for each of them.
INSTANTIATE_TEST_SUITE_P(Sizes, TeamChatSizesTest, testing::Values(Vec2{360, 640}, Vec2{540, 960}, Vec2{1080, 2340}));

} // namespace
} // namespace quorvel

namespace quorvel {
namespace {

// Sets up the tournament's tree in place of the plain one. This fixture has no Tree() of its own,
// so its tests call the free function and use the pointer it returns.
class TeamTournamentScreensTest : public GameTest {
protected:
    TeamTournamentScreensTest() { UseTournamentTree(); }
};

TEST_F(TeamTournamentScreensTest, TheBracketRanksTheTeamsAndTheTeammatesShowWithTheirDividers)
{
    ReachTeamTournament(player);
    UIWrapper::OpenTeamTournamentMainScreen(true, true, {});
    player.ExpectReally("Crossword Crew");
    player.Expect("Ends in");
    // 200 + 840 + 100 + 0: the member who has not joined counts for nothing.
    const TeamTournamentManager& manager = *TeamTournamentManager::Instance();
    EXPECT_EQ(manager.GetTeamScore(), 1140);
    // Six teams are expected, and the map is walked in rank order below: G1 stands third in the
    // list, which is the rank that GetTeamRank() has to give.
    ASSERT_EQ(manager.TournamentGroups.size(), 6u);
    std::vector<std::string> order;
    for (const auto& [id, group] : manager.TournamentGroups)
        order.push_back(id);
    EXPECT_EQ(order, (std::vector<std::string>{"3K", "1F", "G1", "7Q", "5P", "9B"}));
    EXPECT_EQ(manager.GetTeamRank(), 3);
    // The team's own points, named so.
    player.Expect("1140 Points");

    player.Tap("Teammates");
    player.ExpectReally("Barnaby");
    player.Expect("Not getting rewards without contribution!");
    // Five members and two dividers make seven rows. The contributors of 840, 200 and 100 fill
    // rows 0 to 2, a divider follows, then the member with 0 points, then the second divider and
    // last u5, who has not joined.
    const auto rows = manager.UserDataWithPadders();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].first, "u2");
    EXPECT_EQ(rows[1].first, Team().GetUserId());
    EXPECT_EQ(rows[3].first, "NOT_CONTRIBUTION");
    EXPECT_EQ(rows[5].first, "NOT_PARTICIPATTION");
    EXPECT_EQ(rows[6].first, "u5");
}

TEST_F(TeamTournamentScreensTest, EachRewardIsGrantedAndMarkedOnceHoweverOftenClaimIsPressed)
{
    ReachTeamTournament(player);
    // The amounts checked below belong to the third rank, so the test stops if the seeded bracket
    // gives another.
    ASSERT_EQ(TeamTournamentManager::Instance()->GetTeamRank(), 3);
    const int coins = UserProfile::Instance()->Coin();
    UIWrapper::OpenTeamTournamentCompleteScreen(true, {});
    player.ExpectReally("YOUR TEAM RANK");
    player.Expect("#3");
    player.Expect("Claim your share of prizes!");
    const Ref<UITeamTournamentComplete> complete =
        UIWrapper::GetUI<UITeamTournamentComplete>(UIType::UITeamTournamentComplete);
    ASSERT_TRUE(complete);
    // The rank's reward of the world's settings.
    EXPECT_EQ(complete->reward, (Reward{RewardType::COIN, 1000}));
    // The two presses come with no frame between them, so the second cannot rely on the tree
    // having been marked already: the screen itself has to ignore it.
    complete->OnClaimButtonPressed();
    complete->OnClaimButtonPressed();
    EXPECT_EQ(UserProfile::Instance()->Coin(), coins + 1000);
    const std::string me = "groups/G1/tournamentData/" + std::string(TournamentKey) + "/UserData/" + Team().GetUserId();
    WaitReally(
        player, [&] { return Tree()->At(me + "/HasClaimedTeamReward") == Json(true); }, "the team reward is marked");
    // The two rewards are marked apart, so at this point the own one must still be open.
    EXPECT_NE(Tree()->At(me + "/HasClaimedPlayerReward"), Json(true));

    // The contribution's reward follows: second of the team, behind Barnaby.
    player.ExpectReally("YOUR CONTRIBUTION RANK");
    player.Expect("#2");
    player.Tap("Collect");
    WaitReally(
        player, [&] { return Tree()->At(me + "/HasClaimedPlayerReward") == Json(true); }, "the own reward is marked");
    // Both rewards have been added by now: 1000 for the team's rank and 600 for the place within
    // the team.
    EXPECT_EQ(UserProfile::Instance()->Coin(), coins + 1000 + 600);
    // Then the final standings.
    player.ExpectReally("Crossword Crew");
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::UITeamTournament));
    // A late second grant would show within these two seconds.
    player.GetDevice().Wait(2);
    EXPECT_EQ(UserProfile::Instance()->Coin(), coins + 1600);
}

TEST_F(TeamTournamentScreensTest, AChangeOfTeamDuringTheTournamentIsConfirmedFirst)
{
    ReachTeamTournament(player);
    UIWrapper::OpenPopupTeamInfo("1F", true);
    player.ExpectReally("Word Wizards");
    player.Tap("Join");
    player.ExpectReally("CHANGE");
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::PopupLeaveTeam));
    // The tap on Join has changed nothing yet: the player stays in G1 while the question is open.
    EXPECT_EQ(Team().GetMyGroupId(), "G1");
}

TEST_F(TeamTournamentScreensTest, ABracketRowsRewardTappedWhereAPlayerTapsItShowsItsTooltip)
{
    ReachTeamTournament(player);
    UIWrapper::OpenTeamTournamentMainScreen(true, true, {});
    player.ExpectReally("Crossword Crew");
    player.GetDevice().Wait(1);
    // Takes the last active row whose reward image shows, since rows without one have nothing to
    // tap.
    Ref<TeamTournamentGroupScrollerItem> row;
    for (const Ref<TeamTournamentGroupScrollerItem>& each :
         Scene::Root().GetAllInChildren<TeamTournamentGroupScrollerItem>())
        if (each->Object().IsActive() && each->rewardImage && each->rewardImage->Object().IsActive())
            row = each;
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->rewardInfoPopup);
    // The tooltip has to be hidden beforehand, or the last check would hold without the tap.
    EXPECT_FALSE(row->rewardInfoPopup->IsActive());
    // Tapped by position and not by name, so anything lying over the image would catch the tap and
    // the test would notice.
    player.TapAt(row->rewardImage->Object().WorldRect().Center());
    player.GetDevice().Wait(1);
    EXPECT_TRUE(row->rewardInfoPopup->IsActive()) << "the reward's tap went nowhere";
}

TEST_F(TeamTournamentScreensTest, ChangingTeamsFromTheTournamentScreenClosesIt)
{
    ReachTeamTournament(player);
    const auto tournamentShows = [] { return UIWrapper::IsUIOpening(UIType::UITeamTournament); };
    // A team's row of the bracket, tapped where a player taps it: it opens the team's details.
    const auto tapRow = [&](std::string_view groupId) {
        player.GetDevice().Wait(1);
        // Stays empty when no active row carries the id, and the assertion then names the id.
        // ASSERT_TRUE needs a function returning void, and it leaves the lambda, not the test.
        Ref<SceneObject> view;
        for (const Ref<TeamTournamentGroupScrollerItem>& row :
             Scene::Root().GetAllInChildren<TeamTournamentGroupScrollerItem>())
            if (row->groupId == groupId && row->Object().IsActive())
                view = row->Object().Find("ViewTeam");
        ASSERT_TRUE(view) << groupId;
        player.TapAt(view->WorldRect().Center());
    };
    // A join from another team's details.
    UIWrapper::OpenTeamTournamentMainScreen(true, true, {});
    player.ExpectReally("Crossword Crew");
    tapRow("1F");
    player.ExpectReally("Join");
    const Ref<PopupTeamInfo> details = UIWrapper::GetUI<PopupTeamInfo>(UIType::PopupTeamInfo);
    ASSERT_TRUE(details && details->Object().IsActive());
    // Called directly, since the Join button asks for confirmation first while a tournament runs.
    details->OnJoinGroup();
    player.GetDevice().Wait(1);
    EXPECT_FALSE(tournamentShows());

    // Leaving from the own team's details: asked first, then the player goes, and the screen with the team.
    Tree()->Put("groups/G1/groupAdminId", R"("u2")");
    UIWrapper::OpenTeamTournamentMainScreen(true, true, {});
    player.ExpectReally("Crossword Crew");
    tapRow("G1");
    player.ExpectReally("Leave");
    player.Tap("LeaveTeam");
    player.ExpectReally("If you leave now");
    player.Tap("LEAVE");
    WaitReally(
        player, [] { return Team().GetMyGroupId().empty(); }, "the player leaves the team");
    WaitReally(
        player, [&] { return !tournamentShows() && !UIWrapper::IsUIOpening(UIType::PopupTeamInfo); },
        "the details and the tournament's screen close");
}

// The inbox gets four entries: two notices, the number 7 and a text of over 4000 characters. The
// two notices have to come in key order, one at a time, and the other two must neither show nor
// hold up the rest.
TEST_F(TeamScreensTest, TwoInboxNoticesShowOneAfterTheOtherAndAnUnusableOneAsNothing)
{
    ReachTeams(player, true, true);
    // What the launch queued first is answered.
    Settle(player);
    // Pushed under keys of their own, as no game writes them, beside an entry too long to be a notice.
    Tree().Put("users/" + Me() + "/inboxMessages",
               R"({"-Na":"INBOX|You have become the team leader","-Nb":"KICK","-Nc":7,"-Nd":"INBOX|)" +
                   std::string(4000, 'x') + R"("})");
    OpenChat();
    player.ExpectReally("You have become the team leader");
    player.ExpectNo("You have been kicked");
    // Answering the first notice is what lets the second one show.
    player.Tap("OK");
    player.Expect("You have been kicked from the team!");
    player.ExpectNo("You have become the team leader");
    player.Tap("OK");
    player.GetDevice().Wait(1);
    player.ExpectNo("You have been kicked");
    player.ExpectNo("xxxxxxxx");
    player.Expect("MY TEAM");
    // The entries that could not be shown have to be cleared as well, or they would be read again
    // with each look at the inbox.
    WaitReally(
        player, [&] { return wire::realtime::ChildrenOf(Tree().At("users/" + Me() + "/inboxMessages")).empty(); },
        "the inbox is emptied");
}

TEST_F(TeamScreensTest, AChatWithMessagesItCannotShowShowsTheRest)
{
    ReachTeams(player, true, true);
    // This line and z7 stand on either side of the unusable messages, so the test shows that
    // reading neither stops at a bad one nor drops what came before it.
    Post("z1", "u2", "Before the noise", 0, 120);
    // A kind outside the list, a kind of another type, a broken record, and texts far longer than a client sends.
    Post("z2", "u3", "Of no kind", 77, 110);
    // The type is the text "1" and not the number 1, which must not be taken for a request.
    Tree().Put("messages/G1/z3", R"({"senderUserId":"u3","text":"HINT|5","messageType":"1","timestamp":1})");
    Tree().Put("messages/G1/z4", R"({"senderUserId":"u3","text":["not","a","text"],"messageType":0})");
    Post("z5", "u4", "JOIN|u4|" + std::string(200'000, 'p'), 1, 100);
    Post("z6", "u4", std::string(5000, 'w'), 0, 90);
    Post("z7", "u5", "After the noise", 0, 80);
    OpenChat();
    // The newest rows, at the foot of the list.
    player.ExpectReally("After the noise");
    player.Expect("Before the noise");
    player.ExpectNo("Of no kind");
    player.ExpectNo("wwwwwwww");
    player.ExpectNo("ppppppppp");
    const Ref<UITeamChat> chat = UIWrapper::GetUI<UITeamChat>(UIType::UITeamChat);
    // The ids must be missing from the chat's own messages too, so they were refused and not just
    // scrolled out of sight.
    for (const char* id : {"z2", "z3", "z4", "z5", "z6"})
        EXPECT_FALSE(chat->messages.contains(id)) << id;
    EXPECT_TRUE(chat->messages.contains("z1"));
    EXPECT_TRUE(chat->messages.contains("z7"));
}

TEST_F(TeamTournamentScreensTest, TheHomeButtonShowsTheRankOfAFreshBracketAndNoneBeforeIt)
{
    ReachTeams(player, true, true);
    // Seeded after the teams are reached, so the tournament is joined here but its bracket has not
    // been fetched, unlike after ReachTeamTournament.
    SeedTeamTournament(Team().GetUserId());
    player.GetDevice().Wait(0.5f);
    TeamTournamentManager& manager = *TeamTournamentManager::Instance();
    manager.CheckTimelineEvent_Default();
    WaitReally(
        player, [&] { return manager.HasJoinedTournament(); }, "the team tournament joined");
    // Gives the first of the button's labels that starts with "#", or an empty text if there is
    // none. The any_of check keeps the end iterator from being dereferenced.
    const auto caption = [] {
        const auto labels = Sight().LabelsOf("TeamTournament");
        return std::ranges::any_of(labels, [](const std::string& label) { return label.starts_with("#"); })
                   ? *std::ranges::find_if(labels, [](const std::string& label) { return label.starts_with("#"); })
                   : std::string();
    };
    // Back home, the button fetches the bracket itself: third, behind 3K and 1F, and never the first place before.
    GameE().OnBackToHomeAnimEnded();
    bool showedFirst = false;
    // Goes frame by frame, so that even a single frame showing "#1" is caught. A rank below 1
    // means that none is known yet, and 600 frames bound the loop if it stays so.
    for (int frame = 0; frame < 600 && manager.GetTeamRank() < 1; ++frame) {
        showedFirst = showedFirst || caption() == "#1";
        player.GetDevice().Step();
    }
    EXPECT_FALSE(showedFirst);
    EXPECT_EQ(manager.GetTeamRank(), 3);
    player.GetDevice().Wait(0.5f);
    EXPECT_EQ(caption(), "#3");

    // Another team passes it: the next return home, ten seconds on, ranks it fourth.
    Tree()->Put(std::string("groups/7Q/tournamentData/") + TournamentKey + "/UserData/7Qm0/EndScore", "3000");
    // Eleven seconds lie just beyond the ten after which a return home fetches the bracket again.
    player.GetDevice().Wait(11);
    GameE().OnBackToHomeAnimEnded();
    // The 3000 points of one member put 7Q above the 1140 of G1, which therefore drops from third
    // to fourth.
    WaitReally(
        player, [&] { return manager.GetTeamRank() == 4; }, "the team is ranked afresh");
    player.GetDevice().Wait(0.5f);
    EXPECT_EQ(caption(), "#4");
}

TEST_F(TeamTournamentScreensTest, TheScreensPutTheCoinCounterAsideAndAResultWithoutARankShowsNone)
{
    ReachTeamTournament(player);
    const auto coins = [] { return UIWrapper::GetCoinDisplayState()->Object().IsActiveSelf(); };
    ASSERT_TRUE(coins());
    UIWrapper::OpenTeamTournamentMainScreen(true, true, {});
    player.ExpectReally("Crossword Crew");
    EXPECT_FALSE(coins());
    UIWrapper::CloseUI(UIType::UITeamTournament);
    player.GetDevice().Wait(1);
    EXPECT_TRUE(coins());

    // The own team not among the fetched teams.
    TeamTournamentManager::Instance()->TeamRank = 0;
    UIWrapper::OpenTeamTournamentCompleteScreen(true, {});
    player.ExpectReally("YOUR TEAM RANK");
    EXPECT_FALSE(coins());
    // A rank of 0 stands for no rank, so it must be shown neither as "#0" nor as the first place.
    player.Expect("N/A");
    player.ExpectNo("#1");
    player.ExpectNo("#0");
}

TEST_F(TeamTournamentScreensTest, ABracketFetchThatNeverAnswersLeavesTheOverlayUpAndSaysNothing)
{
    ReachTeamTournament(player);
    // Reads of this team get no answer at all, neither data nor an error, so the fetch of the
    // bracket stays open.
    Tree()->heldReads.push_back("groups/3K");
    // The bracket fetched on the way here has to grow old first, or the screen could show it
    // without a new read.
    player.GetDevice().Wait(11);
    UIWrapper::OpenTeamTournamentMainScreen(true, true, {});
    player.GetDevice().Wait(30);
    const Ref<UITeamTournament> screen = UIWrapper::GetUI<UITeamTournament>(UIType::UITeamTournament);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->Loading->IsActiveSelf());
    player.ExpectNo("Please connect to the internet");
    // The screen must still close while the read is outstanding.
    UIWrapper::CloseUI(UIType::UITeamTournament);
    player.GetDevice().Wait(1);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UITeamTournament));
}

TEST_F(TeamTournamentScreensTest, TheIntroIsOfferedWhenTheNextButtonHasEndedItsAnimation)
{
    ReachTeamTournament(player);
    Settle(player);
    // Without the stored steps 1 and 2, the intro counts as not yet seen.
    Preferences::DeleteKey(std::string(TeamTournamentConfig::TutorialStepKey) + "1");
    Preferences::DeleteKey(std::string(TeamTournamentConfig::TutorialStepKey) + "2");
    player.GetDevice().Wait(1);
    // Forgetting the steps must open nothing by itself, so that the event below is what brings the
    // intro.
    ASSERT_FALSE(UIWrapper::IsUIOpening(UIType::UITeamTournamentTutorial));
    GameE().OnButtonNextAnimEnded();
    player.GetDevice().Wait(2);
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::UITeamTournamentTutorial));
}

} // namespace
} // namespace quorvel
