/*
 * Drives TeamFeatureWrapper through creating, finding, joining, leaving and leading a team, then
 * reads the stored records to see what each flow left behind. One wrapper lives at a time: SignIn
 * replaces it with that of the next player, while each TeamPlayer keeps clients of its own,
 * through which tests act for someone who is not signed in. Requests are answered only while
 * frames run, so the helpers of the fixture pump Step until a callback has come or a condition
 * holds. A test therefore signs a player in, finishes a flow, and only then reads.
 */
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "game/hubs/GameEvents.h"
#include "support/EngineTest.h"
#include "teams/chat/Bubbles.h"
#include "teams/realtime/TeamDatabaseAPI.h"
#include "teams/records/TeamFeatureConfig.h"
#include "teams/support/TeamWorld.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "wire/Groups.h"

#include <gtest/gtest.h>

#include <algorithm>

// The membership flows of two or three players who meet on the real server, each signed in in turn.

namespace quorvel {
namespace {

// Holds the players' world and the wrapper of whoever plays now. The helpers that start flows act
// for that player, so the order of SignIn calls decides who creates, joins or posts.
class TeamMembershipTest : public EngineTest {
protected:
    // The wrapper's profile source reads brilliance through this fixture, so the wrapper has to go
    // while the fixture's members still exist. The frames after it let what was still under way
    // come to rest.
    ~TeamMembershipTest() override
    {
        if (wrapper)
            wrapper->Object().DestroyNow();
        RunFor(0.1f);
    }

    // Tests keep these references, and even their addresses, while further players are added, so a
    // player must not move in memory once it is made.
    TeamPlayer& NewPlayer()
    {
        return world.NewPlayer([this] { Step(); });
    }

    /// Signs `player` in, in place of whoever played before.
    TeamFeatureWrapper& SignIn(const TeamPlayer& player, std::string nickname)
    {
        // The scene owns the wrapper, so it is destroyed through its object. The former player's
        // game must end before the next one starts, or two would run at once.
        if (wrapper)
            wrapper->Object().DestroyNow();
        Step(2);
        // Comes before the new wrapper is added, so that the wrapper starts in the place of this
        // player.
        TeamWorld::Play(player);
        wrapper = &Scene::Root().AddChild<TeamFeatureWrapper>("TeamFeatureWrapper");
        // The id and the nickname are copied into the functions, which are called long after this
        // method has returned. The brilliance is read from the fixture at each call, so a test can
        // change it after signing in and the wrapper sees the new figure.
        wrapper->UseClients({}, std::make_unique<TeamDatabaseAPI>([] { return true; }),
                            TeamProfileSource{.isLoginDeviceSuccess = [] { return true; },
                                              .backendUserTitleId = [id = player.id] { return id; },
                                              .nickname = [nickname] { return nickname; },
                                              .avatarId = [] { return 3; },
                                              .brilliance = [this] { return brilliance; }});
        Step(2);
        // This event sets off the sign-in, so the wrapper must exist and have its clients by now.
        // IsInited turning true marks the end of the start; Settle then gives writes that follow
        // it time to arrive.
        GameE().OnLoginDone();
        EXPECT_TRUE(Await([&] { return wrapper->IsInited(); })) << nickname << " signs in";
        Settle();
        return *wrapper;
    }

    // Answers false if the condition did not come true, so the caller has to check the result.
    bool Await(const std::function<bool()>& done)
    {
        return TeamWorld::Pump([this] { Step(); }, done);
    }

    void Settle()
    {
        TeamWorld::Settle([this] { Step(); });
    }

    bool Eventually(const std::function<bool()>& holds)
    {
        return TeamWorld::Eventually([this] { Step(); }, holds);
    }

    /// Runs a flow to its callback.
    void Finish(const std::function<void(TeamDone)>& flow)
    {
        // Only for flows that call back. Tests of a refusal that brings no callback start the flow
        // themselves and look at the flag after Settle. A failed ASSERT returns from this helper
        // alone, and the test that called it runs on.
        bool done = false;
        flow([&] { done = true; });
        ASSERT_TRUE(Await([&] { return done; })) << testing::PrintToString(Logged(Log::Channel::Error));
        Settle();
    }

    Json Read(const TeamPlayer& player, const std::string& path)
    {
        return TeamWorld::Read(player, path, [this] { Step(); });
    }

    /// The texts of a team's messages, oldest first, as `player` reads them.
    std::vector<std::string> Lines(const TeamPlayer& player, const std::string& groupId)
    {
        // Messages without a text are passed over, so the result can be shorter than the stored
        // list.
        std::vector<std::string> lines;
        for (const auto& [key, message] : wire::realtime::ChildrenOf(Read(player, "messages/" + groupId)))
            if (const std::string* text = message["text"].AsText())
                lines.push_back(*text);
        return lines;
    }

    /// Creates a team led by the player signed in, and answers its id.
    std::string Create(const std::string& name, GroupType type)
    {
        // The last number of the badge is its colorId, which a test reads back as 3.
        Finish([&](TeamDone done) {
            wrapper->RequestCreateGroup(GroupInfo{.GroupName = name,
                                                  .GroupDescription = "hoot",
                                                  .BrillianceRequired = 0,
                                                  .TypeJoin = static_cast<int>(type),
                                                  .TeamBadge = {2, 1, 0, 3}},
                                        done);
        });
        // ASSERT cannot be used in a function that returns a value. A failed creation is noted
        // here and gives an empty id, which callers can assert on before they build paths from it.
        EXPECT_TRUE(wrapper->GetGroupData());
        return wrapper->GetGroupData() ? wrapper->GetGroupData()->groupId : "";
    }

    /// Three players of one open team that Ann leads, Bo and Cy joined in that order; Cy signed in last.
    std::string TeamOfThree(const TeamPlayer& ann, const TeamPlayer& bo, const TeamPlayer& cy)
    {
        // Each join is finished before the next player signs in, so Bo's join is stored before
        // Cy's. The hand-over test depends on that order, and the chat test on Cy being the one
        // left signed in.
        SignIn(ann, "Ann");
        const std::string id = Create("Owls", GroupType::Public);
        SignIn(bo, "Bo");
        Finish([&](TeamDone done) { wrapper->JoinGroup(id, done); });
        SignIn(cy, "Cy");
        Finish([&](TeamDone done) { wrapper->JoinGroup(id, done); });
        return id;
    }

    /// Posts a message of the player signed in to its team; answers its key.
    std::string Post(MessageType type, std::string text)
    {
        std::optional<std::string> key;
        const User* user = wrapper->GetUser();
        EXPECT_TRUE(user);
        Message message{.senderNickname = user ? user->nickname : "",
                        .senderUserId = wrapper->GetUserId(),
                        .text = std::move(text),
                        .time = Time::UtcNow().ToString(),
                        .timestamp = 0,
                        .messageType = type};
        wrapper->Database().PostMessage(
            message, [&] { key = ""; },
            [&](const std::optional<std::string>& error) { ADD_FAILURE() << error.value_or("refused"); });
        EXPECT_TRUE(Await([&] { return key.has_value(); }));
        Settle();
        return key.value_or("");
    }

    TeamWorld world;
    // Null until the first SignIn, and owned by the scene. Each SignIn destroys the object it
    // points to, so subscriptions and references taken from it do not outlast the next call.
    TeamFeatureWrapper* wrapper = nullptr;
    /// The profile's brilliance.
    int brilliance = 420;
};

TEST_F(TeamMembershipTest, ACreatedOpenTeamIsJoinedByAnother)
{
    TeamPlayer& ann = NewPlayer();
    TeamPlayer& bo = NewPlayer();
    SignIn(ann, "Ann");
    int joined = 0;
    // Subscribed after SignIn, because the event belongs to the wrapper that call has made.
    // Creating a team raises it once, just as joining one would.
    wrapper->OnJoinNewTeam.Add(owner, [&] { ++joined; });
    const std::string id = Create("Owls", GroupType::Public);
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(joined, 1);
    EXPECT_TRUE(wrapper->IsGroupAdmin());
    const Json team = Read(ann, "groups/" + id);
    EXPECT_EQ(team["groupAdminId"], Json(ann.id));
    EXPECT_EQ(team["groupName"], Json("Owls"));
    EXPECT_EQ(team["groupType"], Json(0));
    EXPECT_EQ(team["teamBadge"]["colorId"], Json(3));
    EXPECT_TRUE(team["memberIds_v2"][ann.id].AsInteger());
    // Membership is stored on both sides, in the team's member map and in the player's own
    // groupId. Most tests here check the two together, since a flow that wrote only one would
    // leave them at odds.
    EXPECT_EQ(Read(ann, "users/" + ann.id + "/groupId"), Json(id));

    SignIn(bo, "Bo");
    EXPECT_FALSE(wrapper->IsInGroup());
    Finish([&](TeamDone done) { wrapper->JoinGroup(id, done); });
    EXPECT_TRUE(wrapper->IsInGroup());
    EXPECT_FALSE(wrapper->IsGroupAdmin());
    EXPECT_EQ(Read(bo, "users/" + bo.id + "/groupId"), Json(id));
    const Json joinedTeam = Read(bo, "groups/" + id);
    EXPECT_TRUE(joinedTeam["memberIds_v2"][bo.id].AsInteger());
    EXPECT_EQ(joinedTeam["groupAdminId"], Json(ann.id));
    // The figure comes from the fixture's brilliance, which the profile reports as 420.
    EXPECT_EQ(joinedTeam["leaderboard"][bo.id]["brilliance"], Json(420));
    const std::vector<std::string> lines = Lines(bo, id);
    EXPECT_NE(std::ranges::find(lines, "<color=#F68E0B>Bo</color> joined the team"), lines.end());
}

TEST_F(TeamMembershipTest, ATeamMadeOrJoinedCountsTheBrillianceThePlayerHasNow)
{
    TeamPlayer& ann = NewPlayer();
    TeamPlayer& bo = NewPlayer();
    // Set before SignIn so that the user record starts at 0; otherwise the later 420 could not be
    // told from the sign-in's figure.
    brilliance = 0;
    SignIn(ann, "Ann");
    // Won while in no team: the user record keeps the sign-in's figure until the player becomes a member. The server
    // takes a figure at most a won level ahead of the player's statistic, which these players have not posted.
    brilliance = 420;
    const std::string id = Create("Owls", GroupType::Public);
    Finish([&](TeamDone done) { wrapper->UpdateMyLeaderboardGroupData(done); });
    EXPECT_EQ(Read(ann, "groups/" + id + "/leaderboard/" + ann.id + "/brilliance"), Json(420));
    EXPECT_EQ(Read(ann, "users/" + ann.id + "/brilliance"), Json(420));
    // Ann is the only member, so the team's total equals her own 420.
    EXPECT_EQ(TeamFeatureWrapper::GetTeamBrilliance(wrapper->GetGroupData()), 420);

    brilliance = 0;
    SignIn(bo, "Bo");
    brilliance = 300;
    // No leaderboard update is asked for this time: the join itself has to store 300 and not the 0
    // of the sign-in.
    Finish([&](TeamDone done) { wrapper->JoinGroup(id, done); });
    EXPECT_EQ(Read(bo, "groups/" + id + "/leaderboard/" + bo.id + "/brilliance"), Json(300));
}

TEST_F(TeamMembershipTest, AnApplicationToAClosedTeamIsAccepted)
{
    TeamPlayer& ann = NewPlayer();
    TeamPlayer& cy = NewPlayer();
    SignIn(ann, "Ann");
    const std::string id = Create("Bees", GroupType::Private);
    ASSERT_FALSE(id.empty());

    SignIn(cy, "Cy");
    // An application is noted twice, under the team and in the applicant's list, but makes nobody
    // a member.
    Finish([&](TeamDone done) { wrapper->RequestToJoinGroup(id, done); });
    EXPECT_FALSE(wrapper->IsInGroup());
    EXPECT_EQ(Read(cy, "groups/" + id + "/requestMemberIds_v2/" + cy.id), Json(1));
    EXPECT_EQ(Read(cy, "users/" + cy.id + "/requestGroupIds").Dump(), "[\"" + id + "\"]");

    SignIn(ann, "Ann");
    // Cy is not signed in now. The accept by Ann has to write Cy's groupId, add the member entry
    // and clear the request on both sides.
    Finish([&](TeamDone done) { wrapper->AcceptMemberJoinGroup(id, cy.id, done, {}); });
    EXPECT_EQ(Read(ann, "users/" + cy.id + "/groupId"), Json(id));
    EXPECT_TRUE(Read(ann, "users/" + cy.id + "/requestGroupIds").IsNull());
    EXPECT_TRUE(Read(ann, "groups/" + id + "/memberIds_v2/" + cy.id).AsInteger());
    EXPECT_TRUE(Read(ann, "groups/" + id + "/requestMemberIds_v2/" + cy.id).IsNull());

    // The new membership reaches Cy's game at the next sign-in, from the records alone.
    SignIn(cy, "Cy");
    EXPECT_TRUE(wrapper->IsInGroup());
    ASSERT_TRUE(wrapper->GetGroupData());
    EXPECT_EQ(wrapper->GetGroupData()->groupId, id);
}

TEST_F(TeamMembershipTest, ATeamIsFoundByItsName)
{
    TeamPlayer& ann = NewPlayer();
    TeamPlayer& bo = NewPlayer();
    SignIn(ann, "Ann");
    const std::string owls = Create("Owls", GroupType::Public);
    SignIn(bo, "Bo");
    const std::string bees = Create("Bees", GroupType::Private);
    // An empty optional means no answer yet, which differs from an answer that holds no teams.
    std::optional<TeamGroups> found;
    wrapper->Database().SearchGroup(
        "Owls", [&](const TeamGroups& groups) { found = groups; },
        [&](const std::optional<std::string>& error) { ADD_FAILURE() << error.value_or("refused"); });
    ASSERT_TRUE(Await([&] { return found.has_value(); }));
    wrapper->Database().StopSearchGroup();
    // The world's open teams whose names hold the word are found too ("Quiet Owls"); the other name is not.
    const auto named = [&](const std::string& id) {
        return std::ranges::find_if(*found, [&](const auto& group) { return group.first == id; });
    };
    // Fatal on failure, because the next line reads through the iterator.
    ASSERT_NE(named(owls), found->end());
    EXPECT_EQ(named(owls)->second.groupName, "Owls");
    EXPECT_EQ(named(bees), found->end());
    for (const auto& [id, group] : *found)
        EXPECT_NE(group.groupName.find("Owls"), std::string::npos) << group.groupName;
}

TEST_F(TeamMembershipTest, MembersChatAndHelpWithAHint)
{
    TeamPlayer& ann = NewPlayer();
    TeamPlayer& bo = NewPlayer();
    TeamPlayer& cy = NewPlayer();
    const std::string id = TeamOfThree(ann, bo, cy);
    // Cy is still signed in from TeamOfThree, so both messages are Cy's.
    Post(MessageType::CHAT, "hello owls");
    Post(MessageType::REQUEST, team_texts::WriteHintRequest({}));

    // Bo reads the chat and gives the hint asked for.
    SignIn(bo, "Bo");
    std::string requestKey;
    // Takes the last message of Cy's that is not the chat line. The request was posted last, so an
    // earlier line under Cy's id would be overwritten by it.
    for (const auto& [key, message] : wire::realtime::ChildrenOf(Read(bo, "messages/" + id)))
        if (message["senderUserId"] == Json(cy.id) && message["text"] != Json("hello owls"))
            requestKey = key;
    const std::vector<std::string> lines = Lines(bo, id);
    EXPECT_NE(std::ranges::find(lines, "hello owls"), lines.end());
    ASSERT_FALSE(requestKey.empty());
    std::optional<bool> changed;
    // The change is worked out from the stored text handed to the function, not from the copy read
    // above. Help that someone else stored in the meantime is therefore kept.
    wrapper->Database().ChangeMessageText(
        requestKey,
        [&](const std::string& stored) -> std::optional<std::string> {
            team_texts::HintRequest request = team_texts::ReadHintRequest(stored);
            // The count and the list of helpers are separate parts of the text, so they must grow
            // together: here from none to one, with Bo's id.
            ++request.helpCount;
            request.helperIds.push_back(bo.id);
            return team_texts::WriteHintRequest(request);
        },
        [&](bool written) { changed = written; },
        [&](const std::optional<std::string>& error) { ADD_FAILURE() << error.value_or("refused"); });
    ASSERT_TRUE(Await([&] { return changed.has_value(); }));
    EXPECT_TRUE(*changed);
    const team_texts::HintRequest helped =
        team_texts::ReadHintRequest(*Read(cy, "messages/" + id + "/" + requestKey + "/text").AsText());
    EXPECT_EQ(helped.helpCount, 1);
    EXPECT_EQ(helped.helperIds, std::vector<std::string>{bo.id});
}

TEST_F(TeamMembershipTest, TheLeaderKicksAMember)
{
    TeamPlayer& ann = NewPlayer();
    TeamPlayer& bo = NewPlayer();
    TeamPlayer& cy = NewPlayer();
    const std::string id = TeamOfThree(ann, bo, cy);
    SignIn(ann, "Ann");
    Finish([&](TeamDone done) { wrapper->RequestKickMemberInGroup(id, cy.id, done, {}); });
    // A removed player's groupId is an empty string and not a missing value, so the comparison is
    // with "" and not IsNull.
    EXPECT_EQ(Read(cy, "users/" + cy.id + "/groupId"), Json(""));
    // Cy is away during the kick, so the notice waits in Cy's inbox.
    EXPECT_EQ(Read(cy, "users/" + cy.id + "/inboxMessages").Dump(), R"(["KICK"])");
    EXPECT_TRUE(Read(ann, "groups/" + id + "/memberIds_v2/" + cy.id).IsNull());
    EXPECT_TRUE(Read(ann, "groups/" + id + "/leaderboard/" + cy.id).IsNull());
    // Only the entries of the kicked player go; the other member stays.
    EXPECT_TRUE(Read(ann, "groups/" + id + "/memberIds_v2/" + bo.id).AsInteger());

    SignIn(cy, "Cy");
    EXPECT_FALSE(wrapper->IsInGroup());
}

TEST_F(TeamMembershipTest, TheLeaderLeavingHandsOverToTheEarliestMember)
{
    TeamPlayer& ann = NewPlayer();
    TeamPlayer& bo = NewPlayer();
    TeamPlayer& cy = NewPlayer();
    const std::string id = TeamOfThree(ann, bo, cy);
    SignIn(ann, "Ann");
    Finish([&](TeamDone done) { wrapper->LeaveGroup(done); });
    EXPECT_FALSE(wrapper->IsInGroup());
    // Bo joined before Cy and so inherits the lead.
    EXPECT_EQ(Read(ann, "groups/" + id + "/groupAdminId"), Json(bo.id));
    EXPECT_TRUE(Read(ann, "groups/" + id + "/memberIds_v2/" + ann.id).IsNull());
    EXPECT_EQ(Read(ann, "users/" + ann.id + "/groupId"), Json(""));
    // The new leader is told in the inbox as well as in the team's chat, since Bo is not signed in
    // when the lead changes hands.
    EXPECT_EQ(Read(bo, "users/" + bo.id + "/inboxMessages").Dump(), R"(["INBOX|You have become the team leader"])");
    const std::vector<std::string> lines = Lines(bo, id);
    EXPECT_NE(std::ranges::find(lines, "<color=#F68E0B>Bo</color> has become the team leader"), lines.end());
    EXPECT_NE(std::ranges::find(lines, "<color=#F68E0B>Ann</color> left the team"), lines.end());

    SignIn(bo, "Bo");
    EXPECT_TRUE(wrapper->IsGroupAdmin());
}

TEST_F(TeamMembershipTest, OnlyAnApplicantIsAccepted)
{
    TeamPlayer& ann = NewPlayer();
    TeamPlayer& bo = NewPlayer();
    SignIn(bo, "Bo");
    SignIn(ann, "Ann");
    const std::string id = Create("Bees", GroupType::Private);
    // The flow calls back even though nobody was taken in, so its end is no proof of success. The
    // records are what show that Bo stayed outside.
    Finish([&](TeamDone done) { wrapper->AcceptMemberJoinGroup(id, bo.id, done, {}); });
    EXPECT_TRUE(Read(ann, "groups/" + id + "/memberIds_v2/" + bo.id).IsNull());
    // Compared with the team's id and not with one fixed value, since all that matters is that the
    // record does not name Bees.
    EXPECT_NE(Read(bo, "users/" + bo.id + "/groupId"), Json(id));
}

TEST_F(TeamMembershipTest, APlayerTakenIntoAnotherTeamWhileAwayLeavesTheOldOneAtSignIn)
{
    TeamPlayer& ann = NewPlayer();
    TeamPlayer& bo = NewPlayer();
    TeamPlayer& cy = NewPlayer();
    SignIn(cy, "Cy");
    const std::string bees = Create("Bees", GroupType::Private);
    // Bo leads Owls, with Ann in it, and applies to Bees.
    SignIn(bo, "Bo");
    const std::string owls = Create("Owls", GroupType::Public);
    SignIn(ann, "Ann");
    Finish([&](TeamDone done) { wrapper->JoinGroup(owls, done); });
    SignIn(bo, "Bo");
    Finish([&](TeamDone done) { wrapper->RequestToJoinGroup(bees, done); });
    // Applying elsewhere does not take Bo out of the team he leads.
    EXPECT_EQ(wrapper->GetMyGroupId(), owls);

    // Cy takes Bo in while Bo is away.
    SignIn(cy, "Cy");
    Finish([&](TeamDone done) { wrapper->AcceptMemberJoinGroup(bees, bo.id, done, {}); });
    // For now Bo stands in the member maps of both teams. The accept leaves Owls alone, and the
    // entry there is removed only when Bo signs in.
    EXPECT_TRUE(Read(cy, "groups/" + owls + "/memberIds_v2/" + bo.id).AsInteger());

    SignIn(bo, "Bo");
    // The groupId in Bo's own record decides which team is his; the other one is the team to
    // leave.
    EXPECT_EQ(wrapper->GetMyGroupId(), bees);
    // The old team is left by requests that may still be running when the sign-in has finished, so
    // these two checks wait and do not read just once.
    EXPECT_TRUE(Await([&] { return Read(bo, "groups/" + owls + "/memberIds_v2/" + bo.id).IsNull(); }));
    EXPECT_TRUE(Await([&] { return Read(bo, "groups/" + owls + "/groupAdminId") == Json(ann.id); }))
        << testing::PrintToString(Logged(Log::Channel::Error));
    Settle();
    EXPECT_TRUE(Read(bo, "groups/" + owls + "/leaderboard/" + bo.id).IsNull());
    EXPECT_TRUE(Read(bo, "groups/" + bees + "/memberIds_v2/" + bo.id).AsInteger());
    EXPECT_EQ(Read(bo, "users/" + bo.id + "/groupId"), Json(bees));
    const std::vector<std::string> lines = Lines(ann, owls);
    EXPECT_NE(std::ranges::find(lines, "<color=#F68E0B>Bo</color> left the team"), lines.end());
    // The farewell belongs in the chat of the team he left, not in that of the team he now has.
    EXPECT_EQ(std::ranges::count(Lines(cy, bees), "<color=#F68E0B>Bo</color> left the team"), 0);

    // The backend counts Bo in Bees alone, and Ann leads Owls.
    ASSERT_TRUE(wrapper->IsInGroup());
    bool listed = false;
    wrapper->RequestGetGroupsOfUser();
    // The list arrives after the request, so it is polled. The result is kept in a variable
    // because front() below is valid only if there is an entry.
    EXPECT_TRUE(Await([&] {
        listed = wrapper->UserGroups.size() == 1;
        return listed;
    }));
    ASSERT_TRUE(listed);
    EXPECT_EQ(wrapper->UserGroups.front().groupId, bees);

    SignIn(ann, "Ann");
    EXPECT_TRUE(wrapper->IsGroupAdmin());
    EXPECT_EQ(wrapper->GetMyGroupId(), owls);
}

/// A team of the world's, made in advance with residents and nobody leading it.
std::string SeededTeam(const Json& groups)
{
    // An empty groupAdminId means that nobody leads the team. The first match is taken, and an
    // empty result tells the caller that there is none.
    for (const auto& [id, team] : wire::realtime::ChildrenOf(groups))
        if (team["groupType"] == Json(2) && team["groupAdminId"] == Json(""))
            return id;
    return "";
}

TEST_F(TeamMembershipTest, TheFirstToJoinASeededTeamLeadsItAndLeavingFreesTheLeadForTheNext)
{
    TeamPlayer& ann = NewPlayer();
    TeamPlayer& bo = NewPlayer();
    SignIn(ann, "Ann");
    const std::string id = SeededTeam(Read(ann, "groups"));
    ASSERT_FALSE(id.empty());
    // The ordinary join is enough to become leader when the team has none.
    Finish([&](TeamDone done) { wrapper->JoinGroup(id, done); });
    EXPECT_TRUE(wrapper->IsGroupAdmin());
    EXPECT_EQ(Read(ann, "groups/" + id + "/groupAdminId"), Json(ann.id));
    const std::vector<std::string> lines = Lines(ann, id);
    EXPECT_NE(std::ranges::find(lines, "<color=#F68E0B>Ann</color> has become the team leader"), lines.end());

    // The residents joined at time 0 and never inherit: the lead is freed, and the team stays.
    Finish([&](TeamDone done) { wrapper->LeaveGroup(done); });
    EXPECT_FALSE(wrapper->IsInGroup());
    EXPECT_TRUE(Await([&] { return Read(ann, "groups/" + id + "/groupAdminId") == Json(""); }));
    EXPECT_TRUE(Read(ann, "groups/" + id + "/memberIds_v2/" + ann.id).IsNull());
    // The record outlives its only leader, unlike that of a team whose last member leaves.
    EXPECT_FALSE(Read(ann, "groups/" + id + "/groupName").IsNull());
    // There is no heir to tell, so no notice may be written to the one who left.
    EXPECT_TRUE(Read(ann, "users/" + ann.id + "/inboxMessages").IsNull());

    SignIn(bo, "Bo");
    Finish([&](TeamDone done) { wrapper->JoinGroup(id, done); });
    EXPECT_TRUE(wrapper->IsGroupAdmin());
    EXPECT_EQ(Read(bo, "groups/" + id + "/groupAdminId"), Json(bo.id));
}

TEST_F(TeamMembershipTest, ARefusedHandOverKeepsTheLeaderAndTellsNobody)
{
    TeamPlayer& ann = NewPlayer();
    TeamPlayer& bo = NewPlayer();
    SignIn(ann, "Ann");
    const std::string id = Create("Owls", GroupType::Public);
    SignIn(bo, "Bo");
    Finish([&](TeamDone done) { wrapper->JoinGroup(id, done); });
    // Bo holds the admins' role already, so the backend refuses to move Bo into it from the members' role.
    std::optional<bool> moved;
    // Goes through Ann's own backend client while Bo is signed in, and changes only the backend's
    // roles. The team record still names Ann as leader, which is what sets up the refusal.
    ann.backend->Call(
        owner,
        wire::ChangeMemberRole{.Group = {.Id = id, .Type = {}},
                               .Members = {{.Id = bo.id, .Type = std::string(TeamFeatureConfig::EntityUserType)}},
                               .OriginRoleId = std::string(TeamFeatureConfig::RoleMemberId),
                               .DestinationRoleId = std::string(TeamFeatureConfig::RoleAdminId)},
        [&](const BackendAnswer<wire::Nothing>& answer) { moved = bool(answer); });
    ASSERT_TRUE(Await([&] { return moved.has_value(); }));
    ASSERT_TRUE(*moved);

    SignIn(ann, "Ann");
    bool finished = false;
    // Not run through Finish, because the callback must never come: the refusal stops the flow
    // before its end.
    wrapper->LeaveGroup([&] { finished = true; });
    Settle();
    Settle();
    EXPECT_FALSE(finished);
    // The role change at the backend has to come before the writes to the records. If the records
    // were written first, the refusal would leave Bo named and told as leader without the
    // hand-over having happened.
    EXPECT_EQ(Read(ann, "groups/" + id + "/groupAdminId"), Json(ann.id));
    EXPECT_TRUE(Read(ann, "groups/" + id + "/memberIds_v2/" + ann.id).AsInteger());
    EXPECT_EQ(Read(ann, "users/" + ann.id + "/groupId"), Json(id));
    EXPECT_TRUE(Read(bo, "users/" + bo.id + "/inboxMessages").IsNull());
    const std::vector<std::string> lines = Lines(ann, id);
    EXPECT_EQ(std::ranges::find(lines, "<color=#F68E0B>Bo</color> has become the team leader"), lines.end());
}

TEST_F(TeamMembershipTest, ARefusedApplicationLeavesThePlayersOwnTeamAsItWas)
{
    TeamPlayer& ann = NewPlayer();
    TeamPlayer& bo = NewPlayer();
    SignIn(ann, "Ann");
    const std::string gone = Create("Owls", GroupType::Private);
    SignIn(bo, "Bo");
    const std::string bees = Create("Bees", GroupType::Public);
    // Owls is gone by the time Bo's application arrives.
    SignIn(ann, "Ann");
    // Ann is alone in the team, so leaving deletes it, and the id that Bo will use no longer leads
    // to a team.
    Finish([&](TeamDone done) { wrapper->LeaveGroup(done); });
    ASSERT_TRUE(Read(ann, "groups/" + gone).IsNull());

    SignIn(bo, "Bo");
    bool applied = false;
    // Started without Finish, since a refused application does not call back.
    wrapper->RequestToJoinGroup(gone, [&] { applied = true; });
    Settle();
    EXPECT_FALSE(applied);
    // Bo leads a team while he applies. The failed request must neither take him out of it nor
    // leave a trace in his list of applications.
    EXPECT_EQ(wrapper->GetMyGroupId(), bees);
    EXPECT_TRUE(wrapper->IsGroupAdmin());
    EXPECT_EQ(Read(bo, "users/" + bo.id + "/groupId"), Json(bees));
    EXPECT_TRUE(Read(bo, "users/" + bo.id + "/requestGroupIds").IsNull());
    EXPECT_TRUE(Read(bo, "groups/" + bees + "/memberIds_v2/" + bo.id).AsInteger());
    EXPECT_EQ(Read(bo, "groups/" + bees + "/groupAdminId"), Json(bo.id));
}

TEST_F(TeamMembershipTest, AMemberWhoseConnectionComesBackIsOnlineAgain)
{
    TeamPlayer& ann = NewPlayer();
    TeamPlayer& bo = NewPlayer();
    SignIn(ann, "Ann");
    const std::string id = Create("Owls", GroupType::Public);
    ASSERT_FALSE(id.empty());
    SignIn(bo, "Bo");
    Finish([&](TeamDone done) { wrapper->JoinGroup(id, done); });
    // A member marks itself online when its game starts.
    SignIn(bo, "Bo");
    const std::string team = "groups/" + id;
    // A member counts as online only if both records agree: the map entry is 1 and the older list
    // holds the id. The list may be missing, so the pointer is tested before the search.
    const auto online = [&] {
        const Json record = Read(ann, team);
        const Json::Array* listed = record["onlineMemberIds_v2"].AsArray();
        const bool inList = listed && std::ranges::find(*listed, Json(bo.id)) != listed->end();
        return record["onlineMemberIds_v3"][bo.id] == Json(1) && inList;
    };
    ASSERT_TRUE(online());

    // The server takes Bo's presence away with his connection, and the team sees him offline.
    bo.link->Cut();
    // Waits for the map entry to go, which the server does by itself once the link is cut.
    ASSERT_TRUE(Await([&] { return Read(ann, team + "/onlineMemberIds_v3/" + bo.id).IsNull(); }));
    EXPECT_FALSE(online());

    // His game connects again by itself, without a pause and resume, and he is online in the team once more.
    bo.link->Connect();
    EXPECT_TRUE(Await(online));
    // Looks again after the traffic has settled, so that a late removal from the old connection
    // would be noticed.
    Settle();
    EXPECT_TRUE(online());
    EXPECT_TRUE(wrapper->IsOnline());
}

TEST_F(TeamMembershipTest, APlayerIsOnlineInATeamAsSoonAsTheyJoinIt)
{
    TeamPlayer& ann = NewPlayer();
    TeamPlayer& bo = NewPlayer();
    TeamPlayer& cy = NewPlayer();
    // Read through Ann's client, so it shows what another player can see and not what the player's
    // own game believes.
    const auto online = [&](const std::string& id, const TeamPlayer& player) {
        return Read(ann, "groups/" + id + "/onlineMemberIds_v3/" + player.id) == Json(1);
    };
    // Making a team, joining one, and being taken into one, each without a new start of the game.
    SignIn(ann, "Ann");
    const std::string owls = Create("Owls", GroupType::Public);
    EXPECT_TRUE(Eventually([&] { return online(owls, ann); }));
    const std::string bees = Create("Bees", GroupType::Private);
    ASSERT_FALSE(bees.empty());

    SignIn(bo, "Bo");
    Finish([&](TeamDone done) { wrapper->JoinGroup(owls, done); });
    EXPECT_TRUE(Eventually([&] { return online(owls, bo); }));

    SignIn(cy, "Cy");
    Finish([&](TeamDone done) { wrapper->RequestToJoinGroup(bees, done); });
    // Ann accepts Cy while Cy's game runs: the backend group, the team's member map, then Cy's record.
    bool accepted = false;
    // Ann acts through her own clients here, because signing her in would end the running game of
    // Cy that this step is about.
    ann.backend->Call(
        owner,
        wire::AcceptGroupApplication{.Group = {.Id = bees, .Type = {}},
                                     .Entity = {.Id = cy.id, .Type = std::string(TeamFeatureConfig::EntityUserType)}},
        [&](const BackendAnswer<wire::Nothing>& answer) {
            EXPECT_TRUE(answer) << answer.fault.Message;
            accepted = true;
        });
    ASSERT_TRUE(Await([&] { return accepted; }));
    // Waits for each write to be answered before it returns, so the calls below reach the server
    // in the order they are written.
    const auto write = [&](const std::string& path, Json value) {
        bool written = false;
        ann.tree->Set(owner, path, std::move(value), [&](const Status& status) {
            EXPECT_TRUE(status) << path << ": " << status.Message();
            written = true;
        });
        ASSERT_TRUE(Await([&] { return written; }));
    };
    write("groups/" + bees + "/memberIds_v2/" + cy.id, Json(std::int64_t(wrapper->CurrentServerTimestamp())));
    // Written last: it is the change by which Cy's game learns of its team, and by then the member
    // entry is already in place.
    write("users/" + cy.id + "/groupId", Json(bees));
    // No sign-in comes between, so both the team and the presence must come from the running
    // game's reaction to the records.
    EXPECT_TRUE(Eventually([&] { return wrapper->GetMyGroupId() == bees && online(bees, cy); }))
        << testing::PrintToString(Logged(Log::Channel::Error));
}
TEST_F(TeamMembershipTest, JoiningATeamWithdrawsTheApplicationsToOthers)
{
    TeamPlayer& ann = NewPlayer();
    TeamPlayer& bo = NewPlayer();
    SignIn(ann, "Ann");
    const std::string owls = Create("Owls", GroupType::Public);
    const std::string bees = Create("Bees", GroupType::Private);
    ASSERT_FALSE(bees.empty());

    SignIn(bo, "Bo");
    // Both flows run in one session of Bo's, the application first, so that the join finds
    // something to withdraw.
    Finish([&](TeamDone done) { wrapper->RequestToJoinGroup(bees, done); });
    Finish([&](TeamDone done) { wrapper->JoinGroup(owls, done); });
    ASSERT_TRUE(Eventually([&] { return Read(ann, "users/" + bo.id + "/groupId") == Json(owls); }));
    // An application left with Bees would let Ann take Bo into a second team at the backend.
    bool listed = false;
    // Asked of the backend, which keeps its own list of applications. The entry in the team's
    // record is a separate copy, checked below.
    ann.backend->Call(owner, wire::ListGroupApplications{.Group = {.Id = bees, .Type = {}}},
                      [&](const BackendAnswer<wire::ListGroupApplicationsResult>& applications) {
                          EXPECT_TRUE(applications) << applications.fault.Message;
                          EXPECT_TRUE(applications && applications->Applications.empty()) << "the application went";
                          listed = true;
                      });
    ASSERT_TRUE(Await([&] { return listed; }));
    EXPECT_TRUE(Eventually([&] { return Read(ann, "groups/" + bees + "/requestMemberIds_v2/" + bo.id).IsNull(); }));
}

TEST_F(TeamMembershipTest, AnApplicantAcceptedIntoAFullTeamIsDeclined)
{
    TeamPlayer& ann = NewPlayer();
    TeamPlayer& cy = NewPlayer();
    std::vector<TeamPlayer*> others;
    // Counting starts at 1 because Ann fills one place: with a size of fifty, forty-nine others
    // make the team full.
    for (int count = 1; count < TeamFeatureConfig::MaxGroupSize; ++count)
        others.push_back(&NewPlayer());
    SignIn(ann, "Ann");
    const std::string bees = Create("Bees", GroupType::Private);
    ASSERT_FALSE(bees.empty());

    // Cy asks while the team has room; then forty-nine players apply and Ann takes each in, as her accept does: the
    // team holds fifty.
    SignIn(cy, "Cy");
    // The request has to be stored while there is still room, since the point is what happens when
    // it is accepted later.
    Finish([&](TeamDone done) { wrapper->RequestToJoinGroup(bees, done); });
    const wire::EntityKey group{.Id = bees, .Type = {}};
    const auto entity = [](const TeamPlayer& player) {
        return wire::EntityKey{.Id = player.id, .Type = std::string(TeamFeatureConfig::EntityUserType)};
    };
    // All the calls are sent at once, and the counter tells when the last has been answered. It is
    // set back to zero for the second round.
    std::size_t answered = 0;
    for (TeamPlayer* other : others)
        other->backend->Call(owner, wire::ApplyToGroup{.Group = group},
                             [&](const BackendAnswer<wire::ApplyToGroupResult>& applied) {
                                 EXPECT_TRUE(applied) << applied.fault.Message;
                                 ++answered;
                             });
    ASSERT_TRUE(Await([&] { return answered == others.size(); }));
    answered = 0;
    const auto joined = Json(std::int64_t(wrapper->CurrentServerTimestamp()));
    for (TeamPlayer* other : others)
        ann.backend->Call(owner, wire::AcceptGroupApplication{.Group = group, .Entity = entity(*other)},
                          [&, other](const BackendAnswer<wire::Nothing>& accepted) {
                              EXPECT_TRUE(accepted) << accepted.fault.Message;
                              ann.tree->Set(owner, "groups/" + bees + "/memberIds_v2/" + other->id, joined,
                                            [&](const Status& written) {
                                                EXPECT_TRUE(written) << written.Message();
                                                ++answered;
                                            });
                          });
    ASSERT_TRUE(Await([&] { return answered == others.size(); }));

    std::string request;
    // The key of Cy's request message, which the bubble needs in order to act on the stored
    // request.
    for (const auto& [key, message] : wire::realtime::ChildrenOf(Read(ann, "messages/" + bees)))
        if (message["senderUserId"] == Json(cy.id))
            request = key;
    ASSERT_FALSE(request.empty());

    // Ann's accept on the request's bubble declines it, and the request goes.
    SignIn(ann, "Ann");
    ASSERT_TRUE(wrapper->GetGroupData());
    // The team must be seen as full by Ann's game itself, or the accept below would take the
    // ordinary path.
    ASSERT_EQ(wrapper->GetGroupData()->GetMemberCount(), TeamFeatureConfig::MaxGroupSize);
    RequestBubble& bubble = RequestBubble::Build(Scene::Root().AddChild("JoinRequest"));
    Step();
    bubble.SetupData(BubbleData{.messageId = request,
                                .messageType = MessageType::REQUEST,
                                .senderNickname = "Cy",
                                .senderUserId = cy.id,
                                .message = "JOIN|" + cy.id});
    // Calls the handler of the accept button, so the check for a full team is reached the way a
    // player reaches it.
    bubble.OnAcceptMemberJoinGroupButtonClicked();
    EXPECT_TRUE(Eventually([&] { return Read(ann, "messages/" + bees + "/" + request).IsNull(); }));
    // The request exists in three places: the chat message, the team's record and the backend's
    // list. Declining has to clear them all, or Cy could still be taken in from what is left.
    EXPECT_TRUE(Eventually([&] { return Read(ann, "groups/" + bees + "/requestMemberIds_v2/" + cy.id).IsNull(); }));
    bool listed = false;
    ann.backend->Call(owner, wire::ListGroupApplications{.Group = group},
                      [&](const BackendAnswer<wire::ListGroupApplicationsResult>& applications) {
                          EXPECT_TRUE(applications) << applications.fault.Message;
                          EXPECT_TRUE(applications && applications->Applications.empty()) << "the application went";
                          listed = true;
                      });
    ASSERT_TRUE(Await([&] { return listed; }));
    EXPECT_TRUE(Read(ann, "groups/" + bees + "/memberIds_v2/" + cy.id).IsNull());
    EXPECT_NE(Read(ann, "users/" + cy.id + "/groupId"), Json(bees));
    // The bubble hangs under the scene's root and not under the wrapper, so the test has to remove
    // it.
    bubble.Object().DestroyNow();
}
TEST_F(TeamMembershipTest, ALeaderWhoLeavesAloneDeletesTheTeamItsRecordAndItsChat)
{
    TeamPlayer& ann = NewPlayer();
    // Bo never signs in. He is there so that the records and the backend can be asked by someone
    // other than the player who left.
    TeamPlayer& bo = NewPlayer();
    SignIn(ann, "Ann");
    const std::string id = Create("Owls", GroupType::Public);
    ASSERT_FALSE(id.empty());
    // Gives the team a message, so that there is a chat to delete along with the record.
    Post(MessageType::CHAT, "Anyone there?");
    ASSERT_FALSE(Lines(ann, id).empty());

    Finish([&](TeamDone done) { wrapper->LeaveGroup(done); });
    EXPECT_FALSE(wrapper->IsInGroup());
    EXPECT_EQ(Read(ann, "users/" + ann.id + "/groupId"), Json(""));
    EXPECT_TRUE(Eventually([&] { return Read(bo, "groups/" + id).IsNull(); }));
    // Nobody reads the chat of a team that is gone; its deletion was not refused.
    Settle();
    // The chat of a deleted team cannot be read back to see that it went, so the sign of a refused
    // deletion is a warning in the log.
    for (const std::string& line : Logged(Log::Channel::Warning))
        EXPECT_EQ(line.find("The messages of team"), std::string::npos) << line;
    // Empty until the backend answers; then 0 if it still lists members, or the code of its fault.
    // Anything but 0 shows that the group itself can no longer be asked.
    std::optional<int> code;
    bo.backend->Call(
        owner, wire::ListGroupMembers{.Group = {.Id = id, .Type = {}}},
        [&](const BackendAnswer<wire::ListGroupMembersResult>& members) { code = members ? 0 : members.fault.Code; });
    ASSERT_TRUE(Await([&] { return code.has_value(); }));
    EXPECT_NE(code, 0) << "the backend group is gone";
    EXPECT_TRUE(Logged(Log::Channel::Error).empty()) << testing::PrintToString(Logged(Log::Channel::Error));
}
} // namespace
} // namespace quorvel
