/*
 * Checks the group requests of the team client against a server process run for the test. Two
 * players act in turn, each in a game with a folder of its own, and the group's id and theirs
 * carry over from one session to the next. The owner creates and describes a group, the applicant
 * asks to join, and the owner comes back to accept, remove and delete. The requests answer through
 * callbacks, which the Ask helpers turn into plain return values by running the game until the
 * answer is in.
 */
#include "backend/BackendController.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"
#include "support/driver/Device.h"
#include "support/driver/Player.h"
#include "teams/wrapper/TeamFeatureWrapper.h"

#include <gtest/gtest.h>

// The team groups client against quorvel-server, as two players of the game.

namespace quorvel {
namespace {

class TeamBackendAPITest : public testing::Test {
protected:
    // Runs the game until the backend, the team wrapper and its manager are there and agree on the
    // user's id. The pointers are tested before they are used, so the order of the conditions
    // matters.
    static void LoggedIn(Player& player)
    {
        WaitReally(
            player,
            [] {
                const Ref<BackendController> backend = BackendController::Instance();
                return backend && backend->IsLoginWithBackend() && TeamFeatureWrapper::Instance() &&
                       TeamFeatureWrapper::Instance()->Manager() &&
                       TeamFeatureWrapper::Instance()->Manager()->GetUserId() == backend->GetBackendUserId() &&
                       // The team's start leaves the groups that the player's record does not name: the test's own
                       // groups come after it.
                       TeamFeatureWrapper::Instance()->IsInited();
            },
            "the game logs in");
    }

    // Dereferences the wrapper and its manager unchecked, so it may be called once LoggedIn has
    // returned.
    static TeamFeatureManager& Manager() { return *TeamFeatureWrapper::Instance()->Manager(); }

    static std::string Me() { return TeamFeatureWrapper::Instance()->Manager()->GetUserId(); }

    /// Runs a request to its answer.
    template <class T>
    static std::pair<bool, T> Ask(Player& player, const std::function<void(TeamFeatureManager::Answer<T>)>& request)
    {
        std::optional<std::pair<bool, T>> answer;
        // The callback writes into a local variable, so the answer has to arrive before this
        // function returns; the wait below sees to that.
        request([&](bool ok, const T& result) { answer.emplace(ok, result); });
        WaitReally(
            player, [&] { return answer.has_value(); }, "the groups answer");
        return *answer;
    }

    // Serves requests that answer with success alone. A call without a template argument ends up
    // here, because the other overload cannot deduce T from a lambda.
    static bool Ask(Player& player, const std::function<void(TeamFeatureManager::Outcome)>& request)
    {
        // The optional tells "no answer yet" from "refused": the wait ends on a false answer too.
        std::optional<bool> answer;
        request([&](bool ok) { answer = ok; });
        WaitReally(
            player, [&] { return answer.has_value(); }, "the groups answer");
        return *answer;
    }

    // The order of these members matters: the server is built from the folder's path, and is
    // destroyed before the folder because members go in reverse.
    TempFolder world;
    ServerProcess server{world.Path()};
    // The first folder is used for two sessions, so the game that opens it again is the same
    // player, the owner.
    TempFolder first;
    TempFolder second;
};

TEST_F(TeamBackendAPITest, GroupsOfTwoPlayers)
{
    server.Start();
    // These outlive the blocks below, since the ids can be asked of the game just while it runs.
    std::string groupId;
    std::string owner;
    std::string applicantId;
    {
        Device device({.engine = OnDevice(first.Path()), .server = server.Url()});
        Player player(device);
        LoggedIn(player);
        owner = Me();
        const auto [created, result] =
            Ask<wire::CreateGroupResult>(player, [](auto done) { Manager().CreateGroup("Owls", done); });
        ASSERT_TRUE(created);
        groupId = result.Group.Id;
        // The team's record, and the player's naming it, as the create flow writes them: the game's start leaves a
        // backend group that the player's record does not name, or whose record is gone.
        TeamFeatureWrapper& wrapper = *TeamFeatureWrapper::Instance();
        GroupDatabaseData team{.groupId = groupId, .groupName = "Owls", .groupAdminId = owner};
        team.memberIds_v2[owner] = Json(std::int64_t(wrapper.CurrentServerTimestamp()));
        bool made = false;
        // The failure callback is left empty, so a refused write shows as a wait that does not end
        // in time.
        wrapper.Database().PostGroup(team, [&made] { made = true; }, {});
        WaitReally(
            player, [&made] { return made; }, "the team's record is made");
        // The field is set on the local user first, because PostUserFields is given the user and
        // the names of the fields to write.
        wrapper.GetUser()->groupId = groupId;
        bool named = false;
        wrapper.Database().PostUserFields(*wrapper.GetUser(), {"groupId"}, [&named] { named = true; }, {});
        WaitReally(
            player, [&named] { return named; }, "the record names the team");
        // The id has to begin with one of the characters 1 to 9 or A to D; find gives npos for any
        // other.
        EXPECT_NE(std::string_view("123456789ABCD").find(groupId.front()), std::string_view::npos);
        EXPECT_FALSE(Ask<wire::CreateGroupResult>(player, [](auto done) { Manager().CreateGroup("Owls", done); }).first)
            << "a taken name is refused";
        EXPECT_TRUE(
            Ask<wire::UpdateGroupResult>(player, [&](auto done) { Manager().UpdateGroup(groupId, "Owls", done); })
                .first)
            << "the unchanged name is accepted";

        GroupInfo info{.GroupName = "Owls", .GroupDescription = "hoot", .BrillianceRequired = 0, .TypeJoin = 1};
        EXPECT_TRUE(Ask<wire::SetObjectsResult>(player, [&](auto done) {
                        Manager().SetGroupDataObjects(groupId, ToJson(info), done);
                    }).first);
        // The objects are read back and compared as JSON, so a field lost or altered on the way
        // would show.
        const auto [read, objects] =
            Ask<wire::GetObjectsResult>(player, [&](auto done) { Manager().GetGroupDataObjects(groupId, done); });
        ASSERT_TRUE(read);
        ASSERT_TRUE(objects.Objects.contains("GroupInformation"));
        EXPECT_EQ(objects.Objects.find("GroupInformation")->second.DataObject, ToJson(info));

        const auto [listed, groups] =
            Ask<std::vector<UserGroupData>>(player, [](auto done) { Manager().GetUserGroups(done); });
        ASSERT_TRUE(listed);
        // Exactly one group, so the refused second creation has left nothing behind.
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].groupId, groupId);
        // The game is reached through shared instances, so this one closes before the next block
        // starts another.
        device.Close();
    }
    {
        Device device({.engine = OnDevice(second.Path()), .server = server.Url()});
        Player player(device);
        LoggedIn(player);
        const std::string applicant = Me();
        EXPECT_TRUE(Ask<wire::ApplyToGroupResult>(player, [&](auto done) {
                        Manager().RequestToJoinGroup(groupId, done);
                    }).first);
        EXPECT_TRUE(
            Ask<wire::ApplyToGroupResult>(player, [&](auto done) { Manager().RequestToJoinGroup(groupId, done); })
                .first)
            << "applying again succeeds";
        EXPECT_FALSE(Ask(player, [&](auto done) { Manager().RequestRemoveUserInGroup(groupId, owner, done); }))
            << "only the admin removes others";
        // Having applied does not make the player a member; that takes the owner's consent in the
        // last block.
        EXPECT_FALSE(
            Ask<wire::IsMemberResult>(player, [&](auto done) { Manager().IsMember(groupId, done); }).second.IsMember);
        EXPECT_TRUE(Ask(player, [&](auto done) { Manager().RemoveGroupApplication(groupId, applicant, done); }))
            << "the applicant withdraws";
        // Applies once more after the withdrawal, so that there is an application for the owner to
        // accept.
        EXPECT_TRUE(Ask<wire::ApplyToGroupResult>(player, [&](auto done) {
                        Manager().RequestToJoinGroup(groupId, done);
                    }).first);
        device.Close();
        applicantId = applicant;
    }
    {
        Device device({.engine = OnDevice(first.Path()), .server = server.Url()});
        Player player(device);
        LoggedIn(player);
        // The answer names both the group and the accepted player, and both are checked.
        const auto [accepted, request] = Ask<wire::AcceptGroupApplication>(
            player, [&](auto done) { Manager().AcceptMemberJoinGroup(groupId, applicantId, done); });
        ASSERT_TRUE(accepted);
        EXPECT_EQ(request.Group.Id, groupId);
        EXPECT_EQ(request.Entity.Id, applicantId);
        const auto [members, ids] =
            Ask<std::vector<std::string>>(player, [&](auto done) { Manager().GetGroupUsers(groupId, done); });
        ASSERT_TRUE(members);
        EXPECT_EQ(ids, (std::vector<std::string>{owner, applicantId})) << "the admin first";
        EXPECT_TRUE(Ask(player, [&](auto done) {
            Manager().RequestChangeMemberRole(groupId, applicantId, "admins", "members", done);
        }));
        EXPECT_TRUE(Ask(player, [&](auto done) { Manager().RequestRemoveUserInGroup(groupId, applicantId, done); }));
        // The same request as the line before, which has just removed the player: the second time
        // there is no member left to remove.
        EXPECT_FALSE(Ask(player, [&](auto done) { Manager().RequestRemoveUserInGroup(groupId, applicantId, done); }))
            << "a player who is no member is refused";
        const auto [deleted, id] = Ask<std::string>(player, [&](auto done) { Manager().DeleteGroup(groupId, done); });
        EXPECT_TRUE(deleted);
        EXPECT_EQ(id, groupId);
        device.Close();
    }
}

} // namespace
} // namespace quorvel
