/*
 * Runs the team manager against an in-memory tree that stands in for the platform database. A test
 * starts an operation, lets the engine run until callbacks have moved a local counter or list,
 * then compares the tree's contents and its ordered log of written paths. Together the tests fix
 * the order of membership writes, what a refused read or write does to the operation around it,
 * and how backend answers reach their callers.
 */
#include "teams/manager/TeamFeatureManager.h"

#include "engine/storage/Preferences.h"
#include "platform/Platform.h"
#include "support/EngineTest.h"
#include "teams/realtime/TeamDatabaseAPI.h"
#include "teams/records/TeamFeatureConfig.h"
#include "teams/support/MemoryTree.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

class TeamFeatureManagerTest : public EngineTest {
protected:
    TeamFeatureManagerTest()
    {
        // The tree is installed before Init hands the manager its TeamDatabaseAPI. The fixture
        // shares ownership of it, so the tests can seed it, make it refuse paths and read back
        // what was stored.
        Platform().database = tree;
        Preferences::SetString(TeamFeatureConfig::BackendUserTitleIdKey, "u1");
        manager.SetProfileSource({.isLoginDeviceSuccess = [] { return true; },
                                  .backendUserTitleId = [] { return std::string("u1"); },
                                  .nickname = [] { return std::string("Ann"); },
                                  .avatarId = [] { return 1; },
                                  .brilliance = [] { return 10; }});
        manager.Init({}, std::make_unique<TeamDatabaseAPI>([] { return true; }));
        // Membership and requests are each stored twice: as a plain list of ids and as a _v2 map
        // from id to number. Both forms are seeded so that the tests can check that they change
        // together. Here u2 is the sole member and u7 the sole applicant.
        tree->Put("groups/G1", R"({"groupId":"G1","groupName":"Owls","memberIds":["u2"],"memberIds_v2":{"u2":5},)"
                               R"("requestMemberIds":["u7"],"requestMemberIds_v2":{"u7":1}})");
        // Parsed from a dump, so this is a separate record: later writes to the tree do not alter
        // it.
        group = *FromJson<GroupDatabaseData>(tree->At("groups/G1").Dump());
    }

    std::shared_ptr<MemoryTree> tree = std::make_shared<MemoryTree>();
    TeamFeatureManager manager;
    GroupDatabaseData group;
};

TEST_F(TeamFeatureManagerTest, AddingAMemberWritesInOrderAndOnce)
{
    User applicant{.nickname = "Bo", .brilliance = 70, .helpCount = 1};
    int done = 0;
    manager.AddNewUserToGroupData(
        "u7", applicant, group, [&] { ++done; }, 1'700'000'123);
    ASSERT_TRUE(RunUntil([&] { return done == 1; }, 2));
    // The member is entered in the map and the list before the request is withdrawn, and the
    // leaderboard entry comes last.
    EXPECT_EQ(tree->written, (std::vector<std::string>{"groups/G1/memberIds_v2/u7", "groups/G1/memberIds",
                                                       "groups/G1/requestMemberIds_v2/u7", "groups/G1/requestMemberIds",
                                                       "groups/G1/leaderboard/u7/"}));
    // Again: the lists keep the member once.
    manager.AddNewUserToGroupData(
        "u7", applicant, group, [&] { ++done; }, 1'700'000'124);
    ASSERT_TRUE(RunUntil([&] { return done == 2; }, 2));
    EXPECT_EQ(tree->At("groups/G1/memberIds").Dump(), R"(["u2","u7"])");
    // Adding u7 again replaces its time in the map, from 1700000123 to 1700000124, and leaves u2's
    // value alone.
    EXPECT_EQ(tree->At("groups/G1/memberIds_v2").Dump(), R"({"u2":5,"u7":1700000124})");
    // u7 was the only applicant, so taking it out empties both request forms, and an empty one
    // reads as null in the tree.
    EXPECT_TRUE(tree->At("groups/G1/requestMemberIds").IsNull());
    EXPECT_TRUE(tree->At("groups/G1/requestMemberIds_v2").IsNull());
    EXPECT_EQ(tree->At("groups/G1/leaderboard/u7/brilliance"), Json(70));
}

TEST_F(TeamFeatureManagerTest, AFailedWriteIsLoggedAndTheNextStepGoesOn)
{
    int done = 0;
    manager.RemoveUserFromGroupData("u2", group, [&] { ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 1; }, 2));
    EXPECT_TRUE(tree->At("groups/G1/memberIds_v2").IsNull());
    EXPECT_TRUE(tree->At("groups/G1/memberIds").IsNull());

    // The old list is refused: the request and the leaderboard entry are still written, and the task ends.
    tree->written.clear();
    // Refuses this one path; the map entry under memberIds_v2 still goes through, as the expected
    // log shows. A refused write does not appear in that log.
    tree->refusedWrites = {"groups/G1/memberIds"};
    manager.AddNewUserToGroupData(
        "u7", User{}, group, [&] { ++done; }, 1);
    ASSERT_TRUE(RunUntil([&] { return done == 2; }, 2));
    EXPECT_EQ(tree->written, (std::vector<std::string>{"groups/G1/memberIds_v2/u7", "groups/G1/requestMemberIds_v2/u7",
                                                       "groups/G1/requestMemberIds", "groups/G1/leaderboard/u7/"}));

    tree->written.clear();
    tree->refusedWrites = {"groups/G1/memberIds_v2/u7"};
    manager.RemoveUserFromGroupData("u7", group, [&] { ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 3; }, 2));
    // With the map entry refused, the list is still rewritten, although the refused add above
    // never put u7 there, and the leaderboard entry is still removed.
    EXPECT_EQ(tree->written, (std::vector<std::string>{"groups/G1/memberIds", "groups/G1/leaderboard/u7"}));

    // Sign-up is not upkeep: a refused record signs nobody in.
    tree->failWrites = true;
    manager.SignUp([&] { ++done; });
    // Runs for a fixed time instead of waiting on a condition, since the point is that the
    // callback does not come.
    RunFor(0.3f);
    EXPECT_EQ(done, 3);
    EXPECT_FALSE(manager.HasSignedIn());
}

TEST_F(TeamFeatureManagerTest, SignInLeavesATeamThatIsGoneOrInvalidAndWaitsOnAFailedRead)
{
    // One sign-in: the stored team record, whether reading it is refused, and the expected
    // outcome. The expected group id is checked both in the stored user and in the manager's user.
    struct Case {
        const char* team;
        bool readFails;
        bool signedIn;
        const char* groupIdAfter;
    };
    const Case cases[] = {
        {R"({"groupId":"G1","groupName":"Owls","memberIds_v2":{"u1":3}})", false, true, "G1"},
        {"null", false, true, ""},
        // A record that exists but names no team.
        {R"({"groupId":"G1","memberIds_v2":{"u1":3}})", false, true, ""},
        {R"({"groupName":"Owls"})", false, true, ""},
        // The read fails: the player stays out, with the team, for the next try.
        {R"({"groupId":"G1","groupName":"Owls","memberIds_v2":{"u1":3}})", true, false, "G1"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.team);
        // Put back for each case, because a sign-in that leaves the team clears groupId in the
        // stored user.
        tree->Put("users/u1", R"({"nickname":"Ann","groupId":"G1"})");
        tree->Put("groups/G1", each.team);
        tree->refusedReads = each.readFails ? std::vector<std::string>{"groups/G1"} : std::vector<std::string>{};
        // Ends the previous case's session, so that HasSignedIn reports on this sign-in and not on
        // the last one.
        manager.SignOut();
        int done = 0;
        manager.SignIn([&] { ++done; });
        RunFor(0.5f);
        EXPECT_EQ(manager.HasSignedIn(), each.signedIn);
        EXPECT_EQ(done, each.signedIn ? 1 : 0);
        EXPECT_EQ(tree->At("users/u1/groupId"), Json(each.groupIdAfter));
        // The manager must hold a user even when the sign-in did not complete: a missing one gives
        // "none", which matches no case.
        EXPECT_EQ(manager.GetUser() ? manager.GetUser()->groupId : "none", each.groupIdAfter);
    }
}

TEST_F(TeamFeatureManagerTest, EachGroupsRequestHearsItsOwnAnswer)
{
    // Nothing answers the backend here: each request fails, once, to its own callback.
    std::vector<std::string> heard;
    manager.CreateGroup("Owls", [&](bool ok, const auto&) { heard.push_back(ok ? "owls ok" : "owls failed"); });
    manager.CreateGroup("Bees", [&](bool ok, const auto&) { heard.push_back(ok ? "bees ok" : "bees failed"); });
    manager.AddMembers("G1", "u1", [&](bool ok) { heard.push_back(ok ? "add ok" : "add failed"); });
    ASSERT_TRUE(RunUntil([&] { return heard.size() == 3; }, 2));
    // Running on after the third answer would let a repeated callback show up as an extra entry.
    RunFor(0.2f);
    // Sorted because the test does not depend on the order in which the answers arrive.
    std::ranges::sort(heard);
    EXPECT_EQ(heard, (std::vector<std::string>{"add failed", "bees failed", "owls failed"}));
}

TEST_F(TeamFeatureManagerTest, BackendMembersListAdminsFirst)
{
    wire::ListGroupMembersResult members;
    const auto role = [](std::string id, std::vector<std::string> players) {
        wire::EntityMemberRole block{.RoleId = std::move(id), .RoleName = "", .Members = {}};
        for (std::string& player : players)
            block.Members.push_back({.Key = {.Id = std::move(player), .Type = "title_player_account"}});
        return block;
    };
    members.Members = {role("admins", {"X", "Y"}), role("members", {"P", "Q"})};
    // Admins come before members, but in reverse of the order they were given: X, Y becomes Y, X,
    // while P, Q stays as it was.
    EXPECT_EQ(TeamFeatureManager::GetUsersOfGroupDone(GetDataAPIResponse(std::any(members), std::nullopt)),
              (std::vector<std::string>{"Y", "X", "P", "Q"}));
}

} // namespace
} // namespace quorvel
