/*
 * Runs the team wrapper against an in-memory tree that takes the place of the platform's database.
 * A test seeds the tree, adds a wrapper with Start, fires OnLoginDone and then waits until the
 * wrapper is inited, because sign-in takes several frames. Seeds for the user and the team must be
 * there before the login, as sign-in reads them. Results are checked on the wrapper and in the
 * tree, so both the local state and what other clients would see are covered.
 */
#include "teams/wrapper/TeamFeatureWrapper.h"

#include "engine/scene/Scene.h"
#include "game/hubs/GameEvents.h"
#include "platform/Platform.h"
#include "support/EngineTest.h"
#include "teams/realtime/TeamDatabaseAPI.h"
#include "teams/support/MemoryTree.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// The tree is shared between the platform and the test, which lets a test write as another client
// would or refuse writes. GoogleTest builds a new fixture for each test, so no records carry over.
class TeamFeatureWrapperTest : public EngineTest {
protected:
    // The tree is created by its member initialiser, which runs before this body, so the platform
    // gets it before a wrapper exists.
    TeamFeatureWrapperTest() { Platform().database = tree; }

    // Adds a wrapper whose profile comes from fixed values: Ann, avatar 3, brilliance 420. It does
    // not log in; the test fires OnLoginDone itself, which leaves room to subscribe to events
    // first.
    TeamFeatureWrapper& Start(bool loggedIn = true)
    {
        auto& wrapper = Scene::Root().AddChild<TeamFeatureWrapper>("TeamFeatureWrapper");
        // The login answer is copied into its lambda, while the account id is read from the
        // fixture at each call. The fixture must therefore outlive the use of these callbacks.
        wrapper.UseClients({}, std::make_unique<TeamDatabaseAPI>([] { return true; }),
                           TeamProfileSource{.isLoginDeviceSuccess = [loggedIn] { return loggedIn; },
                                             .backendUserTitleId = [this] { return entityId; },
                                             .nickname = [] { return std::string("Ann"); },
                                             .avatarId = [] { return 3; },
                                             .brilliance = [] { return 420; }});
        wrapper.OnSignInCompleted.Add(owner, [this] { ++signIns; });
        Step(2);
        return wrapper;
    }

    /// A team of `members`, each with its join time, that the player u1 is in.
    void SeedTeam(const std::string& members, const std::string& extra = "")
    {
        tree->Put("users/u1", R"({"nickname":"Old","groupId":"G1","helpCount":2})");
        // Both arguments are raw JSON. `members` is a whole object such as {"u1":5}, and `extra`
        // must begin with a comma because it is pasted in front of the closing brace.
        tree->Put("groups/G1",
                  R"({"groupId":"G1","groupName":"Owls","groupAdminId":"u1","memberIds_v2":)" + members + extra + "}");
    }

    std::shared_ptr<MemoryTree> tree = std::make_shared<MemoryTree>();
    std::string entityId = "u1";
    int signIns = 0;
};

TEST_F(TeamFeatureWrapperTest, SignsUpAfterTheLoginAndKeepsTheServerClock)
{
    TeamFeatureWrapper& wrapper = Start();
    EXPECT_FALSE(wrapper.HasSignedIn());
    EXPECT_FALSE(wrapper.IsInGroup());
    GameE().OnLoginDone();
    ASSERT_TRUE(RunUntil([&] { return wrapper.IsInited(); }, 5));
    EXPECT_EQ(signIns, 1);
    // The profile of the running game is written to the user's record.
    EXPECT_EQ(tree->At("users/u1/nickname"), Json("Ann"));
    EXPECT_EQ(tree->At("users/u1/avatarId"), Json(3));
    EXPECT_EQ(tree->At("users/u1/brilliance"), Json(420));
    EXPECT_EQ(wrapper.LastServerTimestamp(), 1'700'000'000.0);
    EXPECT_TRUE(wrapper.HasCheckedOnlineStatus);

    // The current time runs on with the game between two answers of the server, while the last
    // timestamp stays at the value received. The tolerance of 0.02 seconds leaves room for the
    // length of a frame.
    const double before = wrapper.CurrentServerTimestamp();
    RunFor(0.5f);
    EXPECT_NEAR(wrapper.CurrentServerTimestamp() - before, 0.5, 0.02);
    EXPECT_EQ(wrapper.LastServerTimestamp(), 1'700'000'000.0);

    // Another client's request moves the clock.
    tree->nowMs = 1'800'000'000'500;
    tree->Put("servertime", std::to_string(tree->nowMs));
    Step(2);
    // The tree holds milliseconds and the wrapper whole seconds: 1'800'000'000'500 becomes
    // 1'800'000'000, and the half second is dropped.
    EXPECT_EQ(wrapper.LastServerTimestamp(), 1'800'000'000.0);

    // A repeated login event must not sign in a second time.
    GameE().OnLoginDone();
    Step(3);
    EXPECT_EQ(signIns, 1);
}

TEST_F(TeamFeatureWrapperTest, AServerTimeRequestThatFailsIsSentAgain)
{
    // Only the write to the server time is refused. Sign-in depends on that time, so the wrapper
    // stays uninited, with a clock of 0, although the login is done.
    tree->refusedWrites = {"servertime"};
    TeamFeatureWrapper& wrapper = Start();
    GameE().OnLoginDone();
    RunFor(3);
    EXPECT_EQ(wrapper.CurrentServerTimestamp(), 0.0);
    EXPECT_FALSE(wrapper.IsInited());
    // The connection is back: the next request, a few seconds on, sets the clock, and the team starts.
    tree->refusedWrites.clear();
    ASSERT_TRUE(RunUntil([&] { return wrapper.IsInited(); }, 8));
    EXPECT_EQ(wrapper.LastServerTimestamp(), 1'700'000'000.0);
}

TEST_F(TeamFeatureWrapperTest, NoSignInWithoutLoginOrAccount)
{
    TeamFeatureWrapper& wrapper = Start(false);
    GameE().OnLoginDone();
    RunFor(0.5f);
    EXPECT_FALSE(wrapper.HasSignedIn());
    // Without a successful login not even a user record is created.
    EXPECT_TRUE(tree->At("users").IsNull());
}

TEST_F(TeamFeatureWrapperTest, SignInLeavesATeamThatIsGone)
{
    // The user points to the team G9, but the tree has no such group. Sign-in answers by clearing
    // the id to an empty text, which also takes the player out of the group locally.
    tree->Put("users/u1", R"({"nickname":"Old","groupId":"G9","inboxMessages":["KICK"]})");
    TeamFeatureWrapper& wrapper = Start();
    GameE().OnLoginDone();
    ASSERT_TRUE(RunUntil([&] { return wrapper.IsInited(); }, 5));
    EXPECT_EQ(tree->At("users/u1/groupId"), Json(""));
    // Only what sign-in changes is written: the inbox that others fill stays.
    EXPECT_EQ(tree->At("users/u1/inboxMessages").Dump(), R"(["KICK"])");
    EXPECT_EQ(tree->At("users/u1/nickname"), Json("Ann"));
    EXPECT_FALSE(wrapper.IsInGroup());
}

TEST_F(TeamFeatureWrapperTest, AnInboxTheGameCannotUseStillSignsInWithWhatItCanRead)
{
    struct Case {
        const char* inbox;
        std::vector<std::string> read;
    };
    // Each row pairs the stored inbox with the entries that can be used. In a list, whatever is
    // not a text is skipped, so two of the five entries remain; a bare text or a number reads as
    // an empty inbox. None of these may stop the sign-in.
    const Case cases[] = {
        // Pushed under keys of their own rather than written as a list.
        {R"({"-Na":"INBOX|You have become the team leader","-Nb":"KICK"})",
         {"INBOX|You have become the team leader", "KICK"}},
        {R"(["KICK",5,{"text":"x"},null,"INFO|hi"])", {"KICK", "INFO|hi"}},
        {R"("INBOX|not a list")", {}},
        {"12", {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.inbox);
        // All cases run in one fixture, so the counter has to start again for the check on a
        // single sign-in.
        signIns = 0;
        SeedTeam(R"({"u1":5})");
        // This comes after SeedTeam, which puts the user's record as a whole and without an inbox.
        tree->Put("users/u1/inboxMessages", each.inbox);
        TeamFeatureWrapper& wrapper = Start();
        GameE().OnLoginDone();
        ASSERT_TRUE(RunUntil([&] { return wrapper.IsInited(); }, 5));
        EXPECT_EQ(signIns, 1);
        EXPECT_TRUE(wrapper.IsInGroup());
        EXPECT_EQ(wrapper.GetUser()->inboxMessages, each.read);
        EXPECT_EQ(wrapper.GetUser()->nickname, "Ann");
        // The wrapper has to go before the next case, or two of them would be in the scene at the
        // next login.
        wrapper.Object().DestroyNow();
        Step(1);
    }
}

TEST_F(TeamFeatureWrapperTest, SignInIntoATeamWritesTheEntryCarriesOldMembersAndGoesOnline)
{
    tree->Put("users/u1", R"({"nickname":"Old","groupId":"G1","helpCount":2})");
    // This team has the older member list and no memberIds_v2, which SeedTeam would have written.
    tree->Put("groups/G1", R"({"groupId":"G1","groupName":"Owls","groupAdminId":"u1",)"
                           R"("memberIds":["u1","","u3"],"leaderboard":{"u1":{"userId":"u1"}}})");
    TeamFeatureWrapper& wrapper = Start();
    GameE().OnLoginDone();
    ASSERT_TRUE(RunUntil([&] { return wrapper.IsInited(); }, 5));
    RunFor(0.2f);
    EXPECT_TRUE(wrapper.IsInGroup());
    // The entry joins the fresh profile with the help count of 2 from the user's record. Dump is
    // compared as text, so the order of the fields matters here too.
    EXPECT_EQ(tree->At("groups/G1/leaderboard/u1").Dump(),
              R"({"userId":"u1","nickname":"Ann","avatarId":3,"brilliance":420,"helpCount":2,"rank":0})");
    // Members carried over get their place in the old list, counted from 1, as join time. The
    // empty second place is skipped but still counted, so u3 gets 3.
    EXPECT_EQ(tree->At("groups/G1/memberIds_v2").Dump(), R"({"u1":1,"u3":3})");
    EXPECT_EQ(tree->At("groups/G1/onlineMemberIds_v3").Dump(), R"({"u1":1})");
    // No online admin was set, so the first member to come online takes the role.
    EXPECT_EQ(tree->At("groups/G1/onlineAdminId"), Json("u1"));
    EXPECT_TRUE(wrapper.IsOnline());
    EXPECT_TRUE(wrapper.IsOnlineAdmin());

    wrapper.UpdateOnlineStatus(false);
    Step(2);
    EXPECT_TRUE(tree->At("groups/G1/onlineMemberIds_v3").IsNull());
    // Nobody is left online to take over, so the role is emptied.
    EXPECT_EQ(tree->At("groups/G1/onlineAdminId"), Json(""));
}

TEST_F(TeamFeatureWrapperTest, PresenceHandsTheOnlineAdminOnOnlyWhenItGoes)
{
    SeedTeam(R"({"u1":5,"u2":6,"u3":7})", R"(,"onlineMemberIds_v3":{"u2":1,"u3":1},"onlineAdminId":"u2")");
    TeamFeatureWrapper& wrapper = Start();
    GameE().OnLoginDone();
    ASSERT_TRUE(RunUntil([&] { return wrapper.IsInited(); }, 5));
    Step(2);
    // Coming online does not take the role from an online admin.
    EXPECT_EQ(tree->At("groups/G1/onlineAdminId"), Json("u2"));
    // Unlike coming online, this call takes the role from u2 although u2 is still online.
    wrapper.AutoSwitchOnlineAdmin();
    Step(2);
    EXPECT_EQ(tree->At("groups/G1/onlineAdminId"), Json("u1"));
    // Going offline as the online admin passes the role to a member who is still online, here back
    // to u2.
    wrapper.UpdateOnlineStatus(false);
    Step(2);
    EXPECT_EQ(tree->At("groups/G1/onlineAdminId"), Json("u2"));
}

TEST_F(TeamFeatureWrapperTest, TeamFiguresAndTheSuccessor)
{
    SeedTeam(R"({"u1":5,"u2":0,"u3":9,"u4":7,"u5":"x"})");
    TeamFeatureWrapper& wrapper = Start();
    GameE().OnLoginDone();
    ASSERT_TRUE(RunUntil([&] { return wrapper.IsInited(); }, 5));
    // The player u1 joined first but cannot be the successor. A time of 0 and one that is not a
    // number do not count either, which leaves u4 with 7 ahead of u3 with 9.
    EXPECT_EQ(wrapper.GetUserIdJoinLongestTime(), "u4");

    std::optional<GroupDatabaseData> group = *FromJson<GroupDatabaseData>(
        R"({"memberIds_v2":{"a":1,"b":2,"c":3},"leaderboard":{"a":{"brilliance":5,"helpCount":1},)"
        R"("gone":{"brilliance":100,"helpCount":4},"b":{"brilliance":9},"c":{"brilliance":5}}})");
    // The totals run over the whole leaderboard, including "gone", who is no longer a member: 5 +
    // 100 + 9 + 5 = 119 brilliance, and 1 + 4 = 5 helps.
    EXPECT_EQ(TeamFeatureWrapper::GetTeamBrilliance(group), 119);
    EXPECT_EQ(TeamFeatureWrapper::GetTeamHelps(group), 5);
    const auto list = TeamFeatureWrapper::GetLeaderboardList(group);
    // The ranked list, unlike the totals, holds members only.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].brilliance, 9);
    EXPECT_EQ(list[1].rank, 2);
    // Ranks are written back into the group that was passed in, not just into the returned list.
    // The members a and c tie at 5 brilliance and still get the separate ranks 2 and 3.
    EXPECT_EQ(group->leaderboard["c"].rank, 3);
    EXPECT_FALSE(TeamFeatureWrapper::GetLeaderboardUserData(std::nullopt, "a"));

    // The type is the text before the bar, or the whole entry without one. A number is accepted
    // there as well, and names must match in case.
    EXPECT_EQ(TeamFeatureWrapper::GetMessageType("KICK"), MessageType::KICK);
    EXPECT_EQ(TeamFeatureWrapper::GetMessageType("4|x"), MessageType::INBOX);
    EXPECT_EQ(TeamFeatureWrapper::GetMessageType("kick"), MessageType::NONE);
    EXPECT_EQ(TeamFeatureWrapper::EventKey("2024/03/18-09:30"), "TeamTournament_2024_03_18-09:30");
    EXPECT_EQ(TeamFeatureWrapper::EventKey(""), "");
}

TEST_F(TeamFeatureWrapperTest, InboxShowsEachEntryOnceAndKeepsWhatCameMeanwhile)
{
    SeedTeam(R"({"u1":5})");
    // The doubled KICK stands for the same message sent twice; it must not be shown twice.
    tree->Put("users/u1/inboxMessages", R"(["KICK","KICK","INFO|hello"])");
    TeamFeatureWrapper& wrapper = Start();
    GameE().OnLoginDone();
    ASSERT_TRUE(RunUntil([&] { return wrapper.IsInited(); }, 5));
    // Another player writes while the inbox is being read.
    tree->Put("users/u1/inboxMessages", R"(["KICK","KICK","INFO|hello","INBOX|You have become the team leader"])");
    wrapper.CheckAndShowInboxMessages();
    Step(2);
    EXPECT_EQ(wrapper.GetInfoMessagesList(), (std::vector<std::string>{"INFO|hello"}));
    // Only the three entries known from sign-in are removed. Clearing the whole inbox would lose
    // the one that arrived after it.
    EXPECT_EQ(tree->At("users/u1/inboxMessages").Dump(), R"(["INBOX|You have become the team leader"])");
}

TEST_F(TeamFeatureWrapperTest, UnreadDotAndReadMark)
{
    // The latest message at 2000 is newer than the read mark at 1000, so the team has something
    // unread.
    SeedTeam(R"({"u1":5})", R"(,"latestMessageTimestamp":2000)");
    tree->Put("users/u1/latestReadMessageTimestamp", "1000");
    TeamFeatureWrapper& wrapper = Start();
    std::vector<bool> dots;
    // The listener is added before the login because the dot is reported during sign-in.
    wrapper.OnHasUnreadMessage.Add(owner, [&](bool unread) { dots.push_back(unread); });
    GameE().OnLoginDone();
    ASSERT_TRUE(RunUntil([&] { return wrapper.IsInited(); }, 5));
    EXPECT_EQ(dots, (std::vector<bool>{true}));

    wrapper.UpdateLatestReadMessageTimestamp(2000);
    // An older time must not move the stored one back: 1500 is ignored and 2000 stays.
    wrapper.UpdateLatestMessageTimestamp(1500);
    Step(2);
    EXPECT_EQ(tree->At("users/u1/latestReadMessageTimestamp"), Json(std::int64_t{2000}));
    EXPECT_EQ(tree->At("groups/G1/latestMessageTimestamp"), Json(std::int64_t{2000}));
}

TEST_F(TeamFeatureWrapperTest, TeamTournamentIsSetUpOnce)
{
    SeedTeam(R"({"u1":5,"u2":6})", R"(,"leaderboard":{"u1":{"brilliance":40},"u2":{"brilliance":60}})");
    // Two groups are already entered for the event, so the record should list three ids once G1 is
    // added.
    tree->Put("teamTournamentLeaderboard/TeamTournament_2027_01_05", R"({"7Q":5,"8R":6})");
    TeamFeatureWrapper& wrapper = Start();
    GameE().OnLoginDone();
    ASSERT_TRUE(RunUntil([&] { return wrapper.IsInited(); }, 5));
    std::vector<bool> created;
    // The event name is empty, so the key comes from the date: 2027/01/05 gives
    // TeamTournament_2027_01_05.
    const Json init(Json::Object{{"EventName", Json("")}, {"EventStartDate", Json("2027/01/05")}});
    wrapper.SetupTeamTournament(init, [&](bool c) { created.push_back(c); });
    // The second call follows without a frame in between, so it cannot rely on the first having
    // finished. Each callback still runs once, and only the first reports a newly created record.
    wrapper.SetupTeamTournament(init, [&](bool c) { created.push_back(c); });
    Step(4);
    EXPECT_EQ(created, (std::vector<bool>{true, false}));
    const Json record = tree->At("groups/G1/tournamentData/TeamTournament_2027_01_05");
    ASSERT_TRUE(record.AsObject());
    EXPECT_EQ(record["groupIds"].AsArray()->size(), 3u);
    EXPECT_EQ(record["groupIds"].AsArray()->back(), Json("G1"));
    // Each member starts from the brilliance on the leaderboard, so later gains can be measured
    // against it.
    EXPECT_EQ(record["UserData"]["u2"]["StartScore"], Json(60));
    EXPECT_EQ(record["UserData"]["u2"]["HasJoined"], Json(true));
}

} // namespace
} // namespace quorvel
