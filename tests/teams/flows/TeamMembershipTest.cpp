#include "engine/scene/Scene.h"
#include "game/hubs/GameEvents.h"
#include "platform/Platform.h"
#include "support/EngineTest.h"
#include "teams/realtime/TeamDatabaseAPI.h"
#include "teams/support/AgreeingGroups.h"
#include "teams/support/MemoryTree.h"
#include "teams/wrapper/TeamFeatureWrapper.h"

#include <gtest/gtest.h>

// The tree's side of the membership flows, with a groups service that agrees unless told otherwise.

namespace quorvel {
namespace {

class TeamMembershipTest : public EngineTest {
protected:
    TeamMembershipTest()
    {
        Platform().database = tree;
        Platform().backend = groups;
    }

    /// Signs u1 in with whatever the tree holds for it.
    TeamFeatureWrapper& SignIn()
    {
        auto& wrapper = Scene::Root().AddChild<TeamFeatureWrapper>("TeamFeatureWrapper");
        wrapper.UseClients({}, std::make_unique<TeamDatabaseAPI>([] { return true; }),
                           TeamProfileSource{.isLoginDeviceSuccess = [] { return true; },
                                             .backendUserTitleId = [] { return std::string("u1"); },
                                             .nickname = [] { return std::string("Ann"); },
                                             .avatarId = [] { return 3; },
                                             .brilliance = [] { return 420; }});
        Step(2);
        GameE().OnLoginDone();
        EXPECT_TRUE(RunUntil([&] { return wrapper.IsInited(); }, 5));
        RunFor(0.2f);
        return wrapper;
    }

    /// The texts of a team's messages, oldest first.
    std::vector<std::string> Lines(const std::string& groupId) const
    {
        std::vector<std::string> lines;
        for (const auto& [key, message] : wire::realtime::ChildrenOf(tree->At("messages/" + groupId)))
            lines.push_back(*message["text"].AsText());
        return lines;
    }

    /// Runs a flow to its callback.
    void Finish(const std::function<void(TeamDone)>& flow)
    {
        bool done = false;
        flow([&] { done = true; });
        ASSERT_TRUE(RunUntil([&] { return done; }, 5));
        RunFor(0.2f);
    }

    std::shared_ptr<MemoryTree> tree = std::make_shared<MemoryTree>();
    std::shared_ptr<AgreeingGroups> groups = std::make_shared<AgreeingGroups>();
};

TEST_F(TeamMembershipTest, CreateMakesTheCreatorItsMemberAndLeader)
{
    tree->Put("users/u1", R"({"nickname":"Ann","requestGroupIds":["7OLD"]})");
    TeamFeatureWrapper& wrapper = SignIn();
    int joined = 0;
    wrapper.OnJoinNewTeam.Add(owner, [&] { ++joined; });
    Finish([&](TeamDone done) {
        wrapper.RequestCreateGroup(GroupInfo{.GroupName = "Owls",
                                             .GroupDescription = "hoot",
                                             .BrillianceRequired = 5,
                                             .TypeJoin = 1,
                                             .TeamBadge = {2, 1, 0, 3}},
                                   done);
    });
    EXPECT_EQ(joined, 1);
    const Json team = tree->At("groups/1NEW");
    EXPECT_EQ(team["groupAdminId"], Json("u1"));
    EXPECT_EQ(team["groupType"], Json(1));
    EXPECT_EQ(team["teamBadge"]["colorId"], Json(3));
    const std::int64_t joinedAt = *team["memberIds_v2"]["u1"].AsInteger();
    EXPECT_EQ(joinedAt, tree->nowMs / 1000);
    EXPECT_EQ(*team["timestamp"].AsInteger() / 1000, joinedAt);
    EXPECT_EQ(tree->At("users/u1/groupId"), Json("1NEW"));
    EXPECT_TRUE(tree->At("users/u1/requestGroupIds").IsNull());
    const std::vector<std::string> asked = groups->Asked();
    EXPECT_NE(std::ranges::find(asked, "RemoveGroupApplication"), asked.end());
    EXPECT_TRUE(wrapper.IsGroupAdmin());
}

TEST_F(TeamMembershipTest, JoiningATeamWithoutLeaderTakesTheLead)
{
    tree->Put("users/u1", R"({"nickname":"Ann","requestGroupIds":["2REQ","3SEE"]})");
    tree->Put("groups/3SEE", R"({"groupId":"3SEE","groupName":"Seeded","groupType":2,"memberIds_v2":{"bot":4}})");
    TeamFeatureWrapper& wrapper = SignIn();
    Finish([&](TeamDone done) { wrapper.JoinGroup("3SEE", done); });
    EXPECT_EQ(tree->At("groups/3SEE/groupAdminId"), Json("u1"));
    EXPECT_TRUE(tree->At("groups/3SEE/memberIds_v2/u1").AsInteger());
    EXPECT_EQ(tree->At("groups/3SEE/leaderboard/u1/brilliance"), Json(420));
    EXPECT_EQ(Lines("3SEE"), (std::vector<std::string>{"<color=#F68E0B>Ann</color> joined the team",
                                                       "<color=#F68E0B>Ann</color> has become the team leader"}));
    // The other application is withdrawn from the backend, and only that one.
    std::vector<std::string> withdrawn;
    for (const auto& [name, body] : groups->asked)
        if (name == "RemoveGroupApplication")
            withdrawn.push_back(*body["Group"]["Id"].AsText());
    EXPECT_EQ(withdrawn, (std::vector<std::string>{"2REQ"}));
    EXPECT_TRUE(wrapper.IsInGroup());
}

TEST_F(TeamMembershipTest, AKickedMemberLosesTeamPresenceAndIsToldOnce)
{
    tree->Put("users/u1", R"({"nickname":"Ann","groupId":"G1"})");
    tree->Put("users/u3", R"({"nickname":"Cy","groupId":"G1","inboxMessages":["KICK"]})");
    tree->Put("groups/G1", R"({"groupId":"G1","groupName":"Owls","groupAdminId":"u1","memberIds":["u1","u3"],)"
                           R"("memberIds_v2":{"u1":5,"u3":6},"onlineMemberIds_v3":{"u3":1},"onlineAdminId":"u3",)"
                           R"("leaderboard":{"u3":{"userId":"u3"}}})");
    TeamFeatureWrapper& wrapper = SignIn();
    Finish([&](TeamDone done) { wrapper.RequestKickMemberInGroup("G1", "u3", done, {}); });
    EXPECT_EQ(tree->At("users/u3/groupId"), Json(""));
    EXPECT_EQ(tree->At("users/u3/inboxMessages").Dump(), R"(["KICK"])");
    EXPECT_TRUE(tree->At("groups/G1/memberIds_v2/u3").IsNull());
    EXPECT_TRUE(tree->At("groups/G1/leaderboard/u3").IsNull());
    EXPECT_TRUE(tree->At("groups/G1/onlineMemberIds_v3/u3").IsNull());
    EXPECT_NE(tree->At("groups/G1/onlineAdminId"), Json("u3"));
}

TEST_F(TeamMembershipTest, TheLeaderLeavingHandsOverToTheEarliestMember)
{
    tree->Put("users/u1", R"({"nickname":"Ann","groupId":"G1"})");
    tree->Put("users/u2", R"({"nickname":"Bo","groupId":"G1"})");
    tree->Put("users/u4", R"({"nickname":"Di","groupId":"G1"})");
    tree->Put("groups/G1", R"({"groupId":"G1","groupName":"Owls","groupAdminId":"u1",)"
                           R"("memberIds_v2":{"u1":5,"u0":0,"u4":9,"u2":7}})");
    TeamFeatureWrapper& wrapper = SignIn();
    Finish([&](TeamDone done) { wrapper.LeaveGroup(done); });
    EXPECT_EQ(tree->At("groups/G1/groupAdminId"), Json("u2"));
    EXPECT_EQ(tree->At("users/u2/inboxMessages").Dump(), R"(["INBOX|You have become the team leader"])");
    EXPECT_TRUE(tree->At("groups/G1/memberIds_v2/u1").IsNull());
    EXPECT_EQ(tree->At("users/u1/groupId"), Json(""));
    EXPECT_EQ(Lines("G1"), (std::vector<std::string>{"<color=#F68E0B>Bo</color> has become the team leader",
                                                     "<color=#F68E0B>Ann</color> left the team"}));
    EXPECT_FALSE(wrapper.IsInGroup());
}

TEST_F(TeamMembershipTest, ARefusedHandOverKeepsTheLeaderAndTellsNobody)
{
    tree->Put("users/u1", R"({"nickname":"Ann","groupId":"G1"})");
    tree->Put("users/u2", R"({"nickname":"Bo","groupId":"G1"})");
    tree->Put("groups/G1", R"({"groupId":"G1","groupName":"Owls","groupAdminId":"u1","memberIds_v2":{"u1":5,"u2":7}})");
    groups->refused = {"ChangeMemberRole"};
    TeamFeatureWrapper& wrapper = SignIn();
    bool left = false;
    wrapper.LeaveGroup([&] { left = true; });
    RunFor(1);
    EXPECT_FALSE(left);
    EXPECT_EQ(tree->At("groups/G1/groupAdminId"), Json("u1"));
    EXPECT_TRUE(tree->At("users/u2/inboxMessages").IsNull());
    EXPECT_TRUE(tree->At("groups/G1/memberIds_v2/u1").AsInteger());
}

TEST_F(TeamMembershipTest, TheLastLeaderOfASeededTeamLeavesItOpen)
{
    tree->Put("users/u1", R"({"nickname":"Ann","groupId":"4SEE"})");
    tree->Put("groups/4SEE", R"({"groupId":"4SEE","groupName":"Seeded","groupType":3,"groupAdminId":"u1",)"
                             R"("memberIds_v2":{"u1":5}})");
    tree->Put("messages/4SEE/-M1", R"({"text":"hi"})");
    TeamFeatureWrapper& wrapper = SignIn();
    Finish([&](TeamDone done) { wrapper.LeaveGroup(done); });
    EXPECT_EQ(tree->At("groups/4SEE/groupAdminId"), Json(""));
    EXPECT_EQ(tree->At("groups/4SEE/groupName"), Json("Seeded"));
    EXPECT_TRUE(tree->At("groups/4SEE/memberIds_v2").IsNull());
    EXPECT_EQ(Lines("4SEE").size(), 0u);
}

TEST_F(TeamMembershipTest, ARefusedApplicationLeavesThePlayersTeamAlone)
{
    tree->Put("users/u1", R"({"nickname":"Ann","groupId":"G1"})");
    tree->Put("groups/G1", R"({"groupId":"G1","groupName":"Owls","groupAdminId":"u1","memberIds_v2":{"u1":5}})");
    groups->refused = {"ApplyToGroup"};
    TeamFeatureWrapper& wrapper = SignIn();
    const std::size_t writes = tree->written.size();
    wrapper.RequestToJoinGroup("5FAR");
    RunFor(1);
    EXPECT_EQ(tree->written.size(), writes);
    EXPECT_EQ(std::ranges::count(groups->Asked(), "RemoveMembers"), 0);
    EXPECT_TRUE(wrapper.IsInGroup());
}

TEST_F(TeamMembershipTest, AcceptingChecksTheApplicationFirst)
{
    tree->Put("users/u1", R"({"nickname":"Ann","groupId":"G1"})");
    tree->Put("users/u5", R"({"nickname":"Ed","requestGroupIds":["G1"]})");
    tree->Put("users/u6", R"({"nickname":"Fay","requestGroupIds":[]})");
    tree->Put("groups/G1", R"({"groupId":"G1","groupName":"Owls","groupAdminId":"u1","memberIds_v2":{"u1":5},)"
                           R"("requestMemberIds_v2":{"u5":1,"u6":1}})");
    TeamFeatureWrapper& wrapper = SignIn();
    Finish([&](TeamDone done) { wrapper.AcceptMemberJoinGroup("G1", "u6", done, {}); });
    EXPECT_EQ(std::ranges::count(groups->Asked(), "AcceptGroupApplication"), 0);
    EXPECT_TRUE(tree->At("groups/G1/memberIds_v2/u6").IsNull());

    Finish([&](TeamDone done) { wrapper.AcceptMemberJoinGroup("G1", "u5", done, {}); });
    EXPECT_EQ(std::ranges::count(groups->Asked(), "AcceptGroupApplication"), 1);
    EXPECT_EQ(tree->At("users/u5/groupId"), Json("G1"));
    EXPECT_TRUE(tree->At("users/u5/requestGroupIds").IsNull());
    EXPECT_TRUE(tree->At("groups/G1/memberIds_v2/u5").AsInteger());
    EXPECT_TRUE(tree->At("groups/G1/requestMemberIds_v2/u5").IsNull());
}

TEST_F(TeamMembershipTest, TakenIntoAnotherTeamTheOldOneIsLeft)
{
    tree->Put("users/u1", R"({"nickname":"Ann","groupId":"G1"})");
    tree->Put("groups/G1", R"({"groupId":"G1","groupName":"Owls","groupAdminId":"u9","memberIds_v2":{"u1":5,"u9":2}})");
    tree->Put("groups/G2", R"({"groupId":"G2","groupName":"Bees","groupAdminId":"u8","memberIds_v2":{"u8":1,"u1":9}})");
    TeamFeatureWrapper& wrapper = SignIn();
    // The admin of G2 accepted the player while it was away.
    tree->Put("users/u1/groupId", R"("G2")");
    ASSERT_TRUE(RunUntil([&] { return wrapper.GetGroupData() && wrapper.GetGroupData()->groupId == "G2"; }, 5));
    RunFor(0.2f);
    EXPECT_TRUE(tree->At("groups/G1/memberIds_v2/u1").IsNull());
    EXPECT_EQ(Lines("G1"), (std::vector<std::string>{"<color=#F68E0B>Ann</color> left the team"}));
    EXPECT_EQ(std::ranges::count(groups->Asked(), "RemoveMembers"), 1);
    EXPECT_TRUE(wrapper.IsInGroup());
}

} // namespace
} // namespace quorvel
