/*
 * Tests groups through logged-in clients that call a running server, and the world's ready-made
 * teams through the world functions and the realtime tree. A test joins players, lets one create a
 * group, then checks reply codes and what a later read shows. Membership is kept in the group
 * tables, while team records, the leaderboard and tournament data are read from the tree. The
 * tests work with the fixture's server and its settable clock, so event times are worked out from
 * clock->Now(). Helpers that return a value record a failure and go on; those that return nothing
 * may stop early.
 */
#include "server/db/Groups.h"

#include "engine/storage/Resources.h"
#include "server/Context.h"
#include "server/ServerFixture.h"
#include "server/admin/Admin.h"
#include "server/db/PlayerData.h"
#include "server/groups/Groups.h"
#include "server/realtime/Store.h"
#include "server/world/Teams.h"
#include "wire/Errors.h"
#include "wire/Groups.h"
#include "wire/NameFilter.h"
#include "wire/PlayerData.h"
#include "wire/Realtime.h"

#include <algorithm>
#include <map>
#include <ranges>
#include <set>
#include <span>
#include <sstream>
#include <thread>

namespace quorvel::server {
namespace {

using wire::Errors::BadRequest;
using wire::Errors::Forbidden;
using wire::Errors::NameTaken;
using wire::Errors::NotFound;

// The Type is left out. Group calls such as ListGroupMembers accept that, but SetObjects refuses
// such a key with BadRequest, so profile writes build theirs with the group type.
wire::EntityKey GroupKey(const std::string& id)
{
    return {.Id = id};
}

wire::EntityKey PlayerKey(const std::string& id)
{
    return {.Id = id, .Type = std::string(wire::EntityPlayerType)};
}

/// Player ids by role, sorted.
std::map<std::string, std::vector<std::string>> Roles(const wire::ListGroupMembersResult& listed)
{
    // A role gets an entry when its first member is pushed, so a role that nobody holds is missing
    // from the map. A new group gives just {"admins": [ada]}, and a group that everyone has left
    // gives an empty map.
    std::map<std::string, std::vector<std::string>> roles;
    for (const wire::EntityMemberRole& role : listed.Members) {
        for (const wire::EntityWithLineage& member : role.Members)
            roles[role.RoleId].push_back(member.Key.Id);
    }
    // Sorting makes the result comparable with ==, whatever order the server lists members in. An
    // expected list of more than one id has to be sorted too.
    for (auto& [role, members] : roles)
        std::ranges::sort(members);
    return roles;
}

// The 61 residents set below are drawn on twice: the world's teams are made of them, and
// FillWithResidents uses them to bring a group up to a member count. A lower number can leave a
// group short of its limit or a test short of teams.
class GroupsTest : public ServerTest {
protected:
    // Some tests make many groups as one player: the bound on groups a day has its own test.
    ServerOptions Options() override { return {.residents = 61, .bounds = {.groupsMadePerDay = 1000}}; }

    // Owns its connection, so it can be moved but not copied. Helpers take it by const reference
    // and can still make calls, because operator-> hands out a non-const client. The id stays
    // empty until Join has logged the client in.
    struct Player {
        std::unique_ptr<TestClient> client;
        std::string id;

        TestClient* operator->() const { return client.get(); }
    };

    // Without an argument the client connects to the fixture's own server. Given another instance
    // it connects there, which is how two players can reach two servers at once.
    Player Join(Server* on = nullptr)
    {
        Player player{.client = on ? ConnectTo(*on) : Connect()};
        player.id = player->LoginWithDevice();
        return player;
    }

    // Returns an empty id when the call fails. The failure is recorded with EXPECT because the
    // ASSERT macros return void and cannot be used in a function that returns a value; the same
    // holds for Members and IsIn.
    static std::string Create(const Player& admin, const std::string& name)
    {
        const auto made = admin->Call(wire::CreateGroup{.GroupName = name});
        EXPECT_TRUE(made) << (made.fault ? made.fault->Message : "");
        return made ? made->Group.Id : "";
    }

    // The asker need not be a member. A refused call fails the test and gives an empty map, on
    // which .at() then throws.
    static std::map<std::string, std::vector<std::string>> Members(const Player& asker, const std::string& group)
    {
        const auto listed = asker->Call(wire::ListGroupMembers{.Group = GroupKey(group)});
        EXPECT_TRUE(listed) << (listed.fault ? listed.fault->Message : "");
        return listed ? Roles(*listed) : std::map<std::string, std::vector<std::string>>{};
    }

    // An empty role asks about membership in whatever role. False can also come from a failed
    // call, but that is recorded as a test failure, so an EXPECT_FALSE does not hide it.
    static bool IsIn(const Player& asker, const std::string& group, const std::string& player,
                     std::string_view role = {})
    {
        const auto asked = asker->Call(
            wire::IsMember{.Group = GroupKey(group), .Entity = PlayerKey(player), .RoleId = std::string(role)});
        EXPECT_TRUE(asked) << (asked.fault ? asked.fault->Message : "");
        return asked && asked->IsMember;
    }

    // Gives the reply's code, 0 for success, so that a test compares refusals and successes in the
    // same way. Apply does likewise.
    static int Accept(const Player& admin, const std::string& group, const std::string& player)
    {
        return admin->Call(wire::AcceptGroupApplication{.Group = GroupKey(group), .Entity = PlayerKey(player)}).Code();
    }

    static int Apply(const Player& player, const std::string& group)
    {
        return player->Call(wire::ApplyToGroup{.Group = GroupKey(group)}).Code();
    }

    // typeJoin decides who gets in through addMembers: 0 admits a player with enough brilliance, 1
    // means by request and is refused there, 2 marks a team made in advance and is open too. The
    // caller has to be the group's admin, or the ASSERT fails.
    static void SetProfile(const Player& admin, const std::string& group, int typeJoin, int brilliance)
    {
        // DataObject is JSON in text form, so the numbers are spliced in as digits. Brilliance 500
        // and typeJoin 1 give "BrillianceRequired":500,"TypeJoin":1, the profile that later
        // refuses 499.
        const std::string profile = R"({"GroupName":"x","GroupDescription":"","BrillianceRequired":)" +
                                    std::to_string(brilliance) + R"(,"TypeJoin":)" + std::to_string(typeJoin) +
                                    R"(,"TeamBadge":{"iconId":0,"patternId":0,"backgroundId":0,"colorId":0}})";
        const auto set =
            admin->Call(wire::SetObjects{.Entity = {.Id = group, .Type = std::string(wire::EntityGroupType)},
                                         .Objects = {{.ObjectName = "GroupInformation", .DataObject = profile}}});
        ASSERT_TRUE(set) << (set.fault ? set.fault->Message : "");
    }

    // The member is named apart from the caller, which lets a test try to add somebody else. A
    // function's refusal arrives in a Reply just like an operation's, so Code() and fault work on
    // both.
    static Reply<Json> AddMembers(const Player& caller, const std::string& group, const std::string& member)
    {
        return caller->CallFunction("addMembers",
                                    Json(Json::Object{{"inputValue", ""}, {"GroupId", group}, {"MemberIDs", member}}));
    }

    // Goes through the changeMemberRole function, not the ChangeMemberRole operation that other
    // tests call. The function lets a member promote itself while the group has no admin.
    static Reply<Json> ChangeRole(const Player& caller, const std::string& group, const std::string& member,
                                  std::string_view from, std::string_view to)
    {
        return caller->CallFunction("changeMemberRole", Json(Json::Object{{"inputValue", ""},
                                                                          {"GroupId", group},
                                                                          {"MemberIDs", member},
                                                                          {"OriginRoleId", std::string(from)},
                                                                          {"DestinationRoleId", std::string(to)}}));
    }

    /// Fills the group with residents up to `count` members, straight in its tables.
    void FillWithResidents(const std::string& group, int count)
    {
        // Putting rows in directly passes by the checks on profile, brilliance and room, so a
        // group can be filled without a client for each member. An Error returned from the lambda
        // makes the result false and fails the ASSERT.
        ASSERT_TRUE(server->GetContext().database->Write([&](db::Transaction& transaction) -> Status {
            const Result<db::Rows> residents = transaction.Run("SELECT player FROM residents ORDER BY player");
            if (!residents)
                return Error{residents.Message()};
            const Result<std::int64_t> counted = db::CountGroupMembers(transaction, group);
            if (!counted)
                return Error{counted.Message()};
            std::int64_t members = *counted;
            // Counting starts from the members already there: with one admin and a count of 10,
            // nine residents are put in. Each put counts as a new member, so the group must hold
            // none of these residents beforehand.
            for (std::size_t index = 0; members < count && index < residents->size(); ++index, ++members) {
                if (Status put =
                        db::PutMember(transaction, group, {.player = residents->at(index).Text(0), .role = "members"});
                    !put)
                    return put;
            }
            // The loop also ends when the residents run out. Without this check a test meant for a
            // full group would go on with places left. A group that already has more than `count`
            // members ends in the same error.
            return members == count ? Status{} : Error{"too few residents"};
        }));
    }

    // Tests unpack this with structured bindings as ada, bob, cy and owls, so the order of the
    // fields matters: swapping two players here would still compile and exchange their parts in
    // the tests.
    struct Team {
        Player admin;
        Player first;
        Player second;
        std::string id;
    };
    /// "Owls", led by its maker, with two members admitted.
    Team Owls()
    {
        Team team{.admin = Join(), .first = Join(), .second = Join()};
        team.id = Create(team.admin, "Owls");
        // Pointers, because an initializer list copies its elements and a Player cannot be copied.
        // Failures are recorded with EXPECT, so callers check HasFailure() before they rely on the
        // team.
        for (const Player* player : {&team.first, &team.second}) {
            EXPECT_EQ(Apply(*player, team.id), 0);
            EXPECT_EQ(Accept(team.admin, team.id, player->id), 0);
        }
        return team;
    }

    /// The team tournament of 2027-01-15, from 09:30 for 72 hours.
    void ScheduleTheTeamTournament()
    {
        // The two entries belong together by EventId: the timeline gives the date, the config the
        // start time and the length. From 09:30 for 72 hours means an end on 2027-01-18 at 09:30.
        // A failed ASSERT leaves just this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(server->GetContext().database->Write([&](db::Transaction& transaction) -> Status {
            if (Status set = db::WriteShared(transaction, db::Shared::TitleData, "all_feature_timeline",
                                             R"({"Schedules": [{"Date": "2027/01/15", "EventId": "team_a"}]})", true);
                !set)
                return set;
            return db::WriteShared(transaction, db::Shared::TitleData, "se_teamtnm_config",
                                   R"({"Configs": [{"EventId": "team_a", "Enable": true, "Duration": 72,
                                       "NotifyDuration": 24, "StartTime": "09:30"}]})",
                                   true);
        }));
    }
};

// TEST_P bodies run once for each parameter that an instantiation supplies, so the cases below
// depend on this line; the plain TEST further down does not.
QUORVEL_ON_BOTH_KINDS(GroupsTest);

TEST_P(GroupsTest, CreatingMakesTheCreatorAdminUnderAUniqueName)
{
    const Player ada = Join();
    const Player bob = Join();
    // Called directly rather than through Create, because the roles in the reply are checked here
    // and not just the id.
    const auto made = ada->Call(wire::CreateGroup{.GroupName = "Owls"});
    ASSERT_TRUE(made) << made.fault->Message;
    EXPECT_TRUE(groups::IsGroupId(made->Group.Id)) << made->Group.Id;
    EXPECT_EQ(made->AdminRoleId, "admins");
    EXPECT_EQ(made->MemberRoleId, "members");
    EXPECT_TRUE(made->Roles.contains("admins") && made->Roles.contains("members"));
    EXPECT_EQ(Members(bob, made->Group.Id), (std::map<std::string, std::vector<std::string>>{{"admins", {ada.id}}}));
    EXPECT_TRUE(IsIn(bob, made->Group.Id, ada.id, "admins"));
    EXPECT_FALSE(IsIn(bob, made->Group.Id, ada.id, "members"));
    EXPECT_FALSE(IsIn(bob, made->Group.Id, bob.id));
    EXPECT_FALSE(IsIn(bob, "1000000000000000", ada.id)) << "a group that is gone has no members";

    EXPECT_EQ(bob->Call(wire::CreateGroup{.GroupName = "Owls"}).Code(), NameTaken);
    // A team's name is made as others are shown it: at most 15 UTF-16 units, no control or format characters.
    // And as the team forms let a player make one: 3 characters at least, and no word of the game's list.
    wire::NameOffensive list;
    ASSERT_TRUE(list.LoadFile());
    ASSERT_FALSE(list.ListWord().empty());
    // The shortest word is taken so that "Our " plus the word keeps within 15 units: 4 + 11 = 15.
    // The size counts bytes, and UTF-8 text has at least as many bytes as UTF-16 units, so the
    // refusal comes from the word and not from the length.
    const std::string word = *std::ranges::min_element(list.ListWord(), {}, &std::string::size);
    ASSERT_LE(word.size(), 11u) << "a word of the list fits in a name";
    // Several of these sit right at an edge: 16 characters is one over the limit, "Ow" is one
    // under the minimum, and " Ow " has four characters but two without its outer spaces. "Owls"
    // with U+202E added must give BadRequest for the format character, not NameTaken.
    for (const std::string& bad : std::vector<std::string>{
             "", std::string(129, 'x'), "two\nlines", std::string(16, 'x'), "Owls\u202e", "Ow", " Ow ", "Our " + word})
        EXPECT_EQ(bob->Call(wire::CreateGroup{.GroupName = bad}).Code(), BadRequest) << bad;
    // The unnamed player, and with it the connection, lasts until the end of this full expression,
    // which covers the call and its reply.
    EXPECT_TRUE(Join()->Call(wire::CreateGroup{.GroupName = "Owl"})) << "three characters";

    const auto memberships = ada->Call(wire::ListMembership{});
    ASSERT_TRUE(memberships);
    ASSERT_EQ(memberships->Groups.size(), 1u);
    EXPECT_EQ(memberships->Groups[0].GroupName, "Owls");
    ASSERT_EQ(memberships->Groups[0].Roles.size(), 1u);
    EXPECT_EQ(memberships->Groups[0].Roles[0].RoleId, "admins");
    EXPECT_TRUE(bob->Call(wire::ListMembership{})->Groups.empty());
}

TEST_P(GroupsTest, IdsAreSpreadEvenlyOverTheirFirstCharacters)
{
    const Player ada = Join();
    // The index keeps the names apart: group names are unique, so a repeated one would be refused
    // and Create would give an empty id.
    for (int index = 0; index < 26; ++index)
        EXPECT_TRUE(groups::IsGroupId(Create(ada, "Team " + std::to_string(index))));
    std::vector<std::pair<char, std::int64_t>> counts;
    ASSERT_TRUE(server->GetContext().database->Read([&](db::Transaction& transaction) -> Status {
        auto read = db::CountGroupsByFirstCharacter(transaction);
        if (!read)
            return Error{read.Message()};
        counts = *read;
        return {};
    }));
    // Compared before the spread, because a character missing from the counts would not pull the
    // minimum down to 0, and the spread alone could then pass.
    ASSERT_EQ(counts.size(), wire::GroupIdFirstCharacters.size());
    const auto [fewest, most] = std::ranges::minmax(counts | std::views::values);
    // Counts of 3, 3 and 2 pass; 4, 3 and 2 do not. The world's teams are counted too, so a new id
    // has to be balanced against the groups already there and not just among these 26.
    EXPECT_LE(most - fewest, 1) << "with the world's teams, " << fewest << " to " << most;
}

TEST_P(GroupsTest, OnlyTheAdminRenamesDeletesAndSetsTheProfileWhichAllRead)
{
    const Player ada = Join();
    const Player bob = Join();
    const std::string owls = Create(ada, "Owls");
    const std::string larks = Create(ada, "Larks");

    // The check for a taken name has to leave the group itself out, or keeping the name would be
    // refused as NameTaken.
    EXPECT_TRUE(ada->Call(wire::UpdateGroup{.Group = GroupKey(owls), .GroupName = "Owls"})) << "its own name again";
    EXPECT_EQ(ada->Call(wire::UpdateGroup{.Group = GroupKey(owls), .GroupName = "Larks"}).Code(), NameTaken);
    EXPECT_EQ(bob->Call(wire::UpdateGroup{.Group = GroupKey(owls), .GroupName = "Bob's"}).Code(), Forbidden);
    EXPECT_EQ(ada->Call(wire::UpdateGroup{.Group = GroupKey(owls), .GroupName = "Ow"}).Code(), BadRequest);
    EXPECT_TRUE(ada->Call(wire::UpdateGroup{.Group = GroupKey(owls), .GroupName = "Night owls"}));
    // Ada is in two groups and their order is not relied on, so the renamed one is looked for by
    // its id.
    const auto named = ada->Call(wire::ListMembership{});
    ASSERT_TRUE(named);
    EXPECT_TRUE(std::ranges::any_of(named->Groups, [&](const wire::GroupWithRoles& group) {
        return group.Group.Id == owls && group.GroupName == "Night owls";
    }));

    const wire::EntityKey entity{.Id = owls, .Type = std::string(wire::EntityGroupType)};
    const wire::SetObjects profile{.Entity = entity,
                                   .Objects = {{.ObjectName = "GroupInformation", .DataObject = R"({"TypeJoin":1})"}}};
    EXPECT_EQ(bob->Call(profile).Code(), Forbidden);
    ASSERT_TRUE(ada->Call(profile));
    // The broken write is sent between the good one and the read, so the read also shows that a
    // refused write leaves the stored text as it was.
    wire::SetObjects broken = profile;
    broken.Objects[0].DataObject = "{not json";
    EXPECT_EQ(ada->Call(broken).Code(), BadRequest);
    const auto read = bob->Call(wire::GetObjects{.Entity = entity});
    ASSERT_TRUE(read) << read.fault->Message;
    ASSERT_TRUE(read->Objects.contains("GroupInformation"));
    EXPECT_EQ(read->Objects.at("GroupInformation").DataObject, R"({"TypeJoin":1})");

    // The refusals are tried before the real delete: once the group is gone even its former admin
    // gets NotFound, and Forbidden could no longer be checked.
    EXPECT_EQ(bob->Call(wire::DeleteGroup{.Group = GroupKey(owls)}).Code(), Forbidden);
    EXPECT_EQ(bob->CallFunction("deleteGroup", Json(Json::Object{{"inputValue", ""}, {"GroupId", owls}})).Code(),
              Forbidden);
    ASSERT_TRUE(ada->Call(wire::DeleteGroup{.Group = GroupKey(owls)}));
    EXPECT_EQ(bob->Call(wire::GetObjects{.Entity = entity}).Code(), NotFound);
    EXPECT_EQ(bob->Call(wire::ListGroupMembers{.Group = GroupKey(owls)}).Code(), NotFound);
    EXPECT_EQ(ada->Call(wire::DeleteGroup{.Group = GroupKey(owls)}).Code(), NotFound);
    EXPECT_EQ(ada->Call(wire::CreateGroup{.GroupName = "Night owls"}).Code(), 0) << "the name is free again";

    // Larks was left alone until here so that the function, too, has a group to delete for its
    // admin.
    ASSERT_TRUE(ada->CallFunction("deleteGroup", Json(Json::Object{{"inputValue", ""}, {"GroupId", larks}})));
    EXPECT_EQ(ada->Call(wire::ListGroupMembers{.Group = GroupKey(larks)}).Code(), NotFound);
}

// The steps build on each other: bob's application is accepted, cy's is withdrawn once by cy and
// once by the admin, and a third one lapses. Each new application by cy needs the one before it to
// be gone for its check to mean something.
TEST_P(GroupsTest, ApplicationsAreAcceptedOrWithdrawnByTheRightPlayers)
{
    const Player ada = Join();
    const Player bob = Join();
    const Player cy = Join();
    const std::string owls = Create(ada, "Owls");

    EXPECT_EQ(Apply(ada, owls), BadRequest) << "a member applies";
    EXPECT_EQ(Accept(ada, owls, bob.id), NotFound) << "no application";
    EXPECT_EQ(Apply(bob, owls), 0);
    // Applying again succeeds but adds nothing: the list below holds bob once.
    EXPECT_EQ(Apply(bob, owls), 0) << "a repeat";
    EXPECT_EQ(Apply(cy, owls), 0);
    EXPECT_EQ(Apply(cy, "1000000000000000"), NotFound);

    EXPECT_EQ(cy->Call(wire::ListGroupApplications{.Group = GroupKey(owls)}).Code(), Forbidden);
    const auto applications = ada->Call(wire::ListGroupApplications{.Group = GroupKey(owls)});
    ASSERT_TRUE(applications);
    std::vector<std::string> applicants;
    for (const wire::GroupApplication& application : applications->Applications)
        applicants.push_back(application.Entity.Key.Id);
    // Ids are assigned by the server, so neither their order nor that of the listed applications
    // is known beforehand; both sides are sorted.
    std::ranges::sort(applicants);
    std::vector<std::string> expected{bob.id, cy.id};
    std::ranges::sort(expected);
    EXPECT_EQ(applicants, expected);

    EXPECT_EQ(Accept(cy, owls, bob.id), Forbidden) << "an applicant accepts";
    EXPECT_EQ(Accept(ada, owls, bob.id), 0);
    EXPECT_TRUE(IsIn(cy, owls, bob.id, "members"));
    EXPECT_EQ(Accept(ada, owls, bob.id), NotFound) << "the application went with the accept";
    EXPECT_EQ(Accept(bob, owls, cy.id), Forbidden) << "a member who is not the admin";

    // The applicant or the admin withdraws; no one else.
    const wire::RemoveGroupApplication withdraw{.Group = GroupKey(owls), .Entity = PlayerKey(cy.id)};
    EXPECT_EQ(bob->Call(withdraw).Code(), Forbidden);
    EXPECT_TRUE(cy->Call(withdraw));
    // Withdrawing cannot be repeated the way applying can: the second call finds no application.
    EXPECT_EQ(cy->Call(withdraw).Code(), NotFound);
    EXPECT_EQ(Apply(cy, owls), 0);
    EXPECT_TRUE(ada->Call(withdraw));
    EXPECT_EQ(Accept(ada, owls, cy.id), NotFound);

    // An application lapses.
    EXPECT_EQ(Apply(cy, owls), 0);
    // One millisecond past the life of the application, counted from the time at which cy applied.
    // Accept then answers as if there had been no application.
    clock->Set(clock->Now() + groups::ApplicationLife + 1);
    EXPECT_EQ(Accept(ada, owls, cy.id), NotFound);
}

TEST_P(GroupsTest, AnApplicationNeedsRoomAndTheBrillianceThatTheTeamAsks)
{
    // As a client sends it that skips the forms, which offer no request then.
    const Player ada = Join();
    const Player bob = Join();
    const std::string owls = Create(ada, "Owls");
    SetProfile(ada, owls, 1, 500);
    EXPECT_EQ(Apply(bob, owls), Forbidden) << "too little brilliance";
    // The "WorldWide" statistic is what the server compares with the brilliance asked for. Having
    // none counts as too little, 499 against 500 is refused, and 500 is accepted, so the bound is
    // inclusive.
    ASSERT_TRUE(
        bob->Call(wire::UpdateStatistics{.Statistics = {{.StatisticName = "WorldWide", .Value = std::int64_t{499}}}}));
    EXPECT_EQ(Apply(bob, owls), Forbidden) << "one short";
    ASSERT_TRUE(
        bob->Call(wire::UpdateStatistics{.Statistics = {{.StatisticName = "WorldWide", .Value = std::int64_t{500}}}}));
    EXPECT_EQ(Apply(bob, owls), 0) << "just enough";

    // The brilliance asked for drops to 0 first, so that cy, who has no statistic, can be refused
    // for lack of room alone.
    SetProfile(ada, owls, 1, 0);
    // Ada and the residents take up the whole limit. Bob's waiting application holds no place, so
    // room is checked again at the accept and not just when a player applies.
    FillWithResidents(owls, wire::GroupMemberLimit);
    const Player cy = Join();
    EXPECT_EQ(Apply(cy, owls), Forbidden) << "full";
    EXPECT_EQ(Accept(ada, owls, bob.id), Forbidden) << "an application from before it filled meets the full team";
    // The copy is needed: Members returns a temporary map, and a reference to its "members" list
    // would dangle after this statement.
    const auto residents = Members(ada, owls).at("members");
    ASSERT_TRUE(ada->Call(wire::RemoveMembers{.Group = GroupKey(owls), .Members = {PlayerKey(residents.front())}}));
    EXPECT_EQ(Apply(cy, owls), 0) << "a place came free";
}

TEST_P(GroupsTest, MembersLeaveTheAdminRemovesAndRolesChange)
{
    const auto [ada, bob, cy, owls] = Owls();
    ASSERT_FALSE(HasFailure());
    // `by` makes the call and `who` is taken out; the same player in both places means leaving,
    // which needs no admin role.
    const auto remove = [&](const Player& by, const std::string& who) {
        return by->Call(wire::RemoveMembers{.Group = GroupKey(owls), .Members = {PlayerKey(who)}}).Code();
    };
    const auto change = [&](const Player& by, const std::string& who, std::string from, std::string to) {
        return by
            ->Call(wire::ChangeMemberRole{
                .Group = GroupKey(owls), .Members = {PlayerKey(who)}, .OriginRoleId = from, .DestinationRoleId = to})
            .Code();
    };

    EXPECT_EQ(remove(bob, cy.id), Forbidden) << "a member removes another";
    EXPECT_EQ(change(bob, bob.id, "members", "admins"), Forbidden) << "only the admin changes roles";
    // The origin role has to match the one the member holds. Bob is in "members", so naming
    // "admins" is BadRequest even from the admin, and so is the next call, whose destination is no
    // role of the group.
    EXPECT_EQ(change(ada, bob.id, "admins", "members"), BadRequest) << "not in the origin role";
    EXPECT_EQ(change(ada, bob.id, "members", "owners"), BadRequest);
    EXPECT_EQ(change(ada, bob.id, "members", "admins"), 0);
    EXPECT_TRUE(IsIn(cy, owls, bob.id, "admins"));
    // Bob can step down by himself because his new role lets him change roles, his own included.
    // Ada is an admin throughout, so the group keeps one.
    EXPECT_EQ(change(bob, bob.id, "admins", "members"), 0);

    EXPECT_EQ(remove(ada, cy.id), 0);
    EXPECT_EQ(remove(ada, cy.id), NotFound) << "no longer a member";
    EXPECT_EQ(remove(cy, cy.id), NotFound) << "a non-member leaves";
    EXPECT_EQ(remove(bob, bob.id), 0) << "a member leaves";
    EXPECT_EQ(remove(ada, ada.id), 0) << "the last admin leaves";
    // A group outlives its last member: listing it still succeeds and shows no roles, whereas a
    // deleted group answers NotFound.
    EXPECT_EQ(Members(cy, owls), (std::map<std::string, std::vector<std::string>>{}));
}

TEST_P(GroupsTest, AddMembersLetsTheCallerAloneIntoAnOpenTeamWithRoom)
{
    const Player ada = Join();
    const Player bob = Join();
    const std::string owls = Create(ada, "Owls");

    // The obstacles are taken away one by one, so each of these refusals has its own cause: no
    // profile, then type 1, then the 500 brilliance that bob lacks.
    EXPECT_EQ(AddMembers(bob, owls, bob.id).Code(), Forbidden) << "no profile yet";
    SetProfile(ada, owls, 1, 0);
    EXPECT_EQ(AddMembers(bob, owls, bob.id).Code(), Forbidden) << "by request";
    SetProfile(ada, owls, 0, 500);
    EXPECT_EQ(AddMembers(bob, owls, bob.id).Code(), Forbidden) << "too little brilliance";
    ASSERT_TRUE(
        bob->Call(wire::UpdateStatistics{.Statistics = {{.StatisticName = "WorldWide", .Value = std::int64_t{500}}}}));
    // Bob meets the conditions by now and ada is the admin, yet the call is refused, because the
    // function adds its caller and nobody else. Bob gets in below with the same group and member.
    EXPECT_EQ(AddMembers(ada, owls, bob.id).Code(), Forbidden) << "another player";
    EXPECT_EQ(AddMembers(bob, owls, "x").Code(), BadRequest);
    EXPECT_EQ(AddMembers(bob, "1000000000000000", bob.id).Code(), NotFound);

    // Bob applies first so that joining has an application to clear; otherwise the empty list
    // below would prove nothing.
    ASSERT_EQ(Apply(bob, owls), 0);
    const auto joined = AddMembers(bob, owls, bob.id);
    ASSERT_TRUE(joined) << joined.fault->Message;
    EXPECT_TRUE(IsIn(ada, owls, bob.id, "members"));
    EXPECT_TRUE(ada->Call(wire::ListGroupApplications{.Group = GroupKey(owls)})->Applications.empty())
        << "the application went";
    EXPECT_TRUE(AddMembers(bob, owls, bob.id)) << "an existing member";
    // For someone who is in already the call succeeds without touching the role. If it put ada
    // among the members, the group would be left without an admin.
    EXPECT_TRUE(AddMembers(ada, owls, ada.id)) << "the admin stays the admin";
    EXPECT_TRUE(IsIn(bob, owls, ada.id, "admins"));

    // A team made in advance takes anyone too; a full one no one.
    SetProfile(ada, owls, 2, 0);
    // Ada and bob count towards the limit, so removing bob below frees exactly one place for cy.
    FillWithResidents(owls, wire::GroupMemberLimit);
    const Player cy = Join();
    EXPECT_EQ(AddMembers(cy, owls, cy.id).Code(), Forbidden) << "full";
    ASSERT_TRUE(ada->Call(wire::RemoveMembers{.Group = GroupKey(owls), .Members = {PlayerKey(bob.id)}}));
    EXPECT_TRUE(AddMembers(cy, owls, cy.id));
}

TEST_P(GroupsTest, AMemberPromotesItselfOnlyWhileTheTeamHasNoAdmin)
{
    const auto [ada, bob, cy, owls] = Owls();
    ASSERT_FALSE(HasFailure());
    // Promoting oneself needs two things: the caller names itself, and no admin is left. Bob fails
    // the second here, both in the next call, and the first one after ada has gone.
    EXPECT_EQ(ChangeRole(bob, owls, bob.id, "members", "admins").Code(), Forbidden) << "ada leads";
    EXPECT_EQ(ChangeRole(bob, owls, cy.id, "members", "admins").Code(), Forbidden) << "another member";
    ASSERT_TRUE(ada->Call(wire::RemoveMembers{.Group = GroupKey(owls), .Members = {PlayerKey(ada.id)}}));
    EXPECT_EQ(ChangeRole(bob, owls, cy.id, "members", "admins").Code(), Forbidden) << "still another member";
    EXPECT_EQ(ChangeRole(ada, owls, ada.id, "members", "admins").Code(), NotFound) << "ada has left";
    ASSERT_TRUE(ChangeRole(bob, owls, bob.id, "members", "admins"));
    EXPECT_EQ(ChangeRole(cy, owls, cy.id, "members", "admins").Code(), Forbidden) << "bob leads now";
    // Bob was refused this same call twice above. It passes now because he has become an admin in
    // between, not because the group lacks one.
    EXPECT_TRUE(ChangeRole(bob, owls, cy.id, "members", "admins")) << "the admin promotes";
    std::vector<std::string> admins{bob.id, cy.id};
    std::ranges::sort(admins);
    EXPECT_EQ(Members(ada, owls), (std::map<std::string, std::vector<std::string>>{{"admins", admins}}));
}

TEST_P(GroupsTest, TwoAcceptsIntoTheLastPlaceLeaveTheTeamAtItsLimit)
{
    // Two admins on two instances accept at once, so that the two transactions really run side by side.
    const std::unique_ptr<Server> other = StartInstance();
    ASSERT_TRUE(other);
    const Player ada = Join();
    // Bob is declared after `other`, so his client is destroyed first, while the instance it is
    // connected to still exists.
    const Player bob = Join(other.get());
    const std::string owls = Create(ada, "Owls");
    ASSERT_EQ(Apply(bob, owls), 0);
    ASSERT_EQ(Accept(ada, owls, bob.id), 0);
    // Accepting is for admins, so bob needs the role before he can compete with ada from the
    // second instance.
    ASSERT_TRUE(ada->Call(wire::ChangeMemberRole{.Group = GroupKey(owls),
                                                 .Members = {PlayerKey(bob.id)},
                                                 .OriginRoleId = "members",
                                                 .DestinationRoleId = "admins"}));
    // Ada and bob count as members, so one place is left for the two applicants.
    FillWithResidents(owls, wire::GroupMemberLimit - 1);
    std::vector<Player> applicants;
    applicants.push_back(Join());
    applicants.push_back(Join());
    // Whether the two calls overlap is a matter of timing, so ten rounds give a wrong count more
    // chances to show than one would.
    for (int round = 0; round < 10; ++round) {
        // Both can apply for the one place, since an application reserves nothing.
        for (const Player& applicant : applicants)
            ASSERT_EQ(Apply(applicant, owls), 0);
        // Both results start at -1, so that an unset one cannot pass for the 0 of success.
        int first = -1;
        int second = -1;
        // Accept runs on its own thread with bob's client while this thread uses ada's. The join
        // has to come before `second` is read: it ends the write and makes it visible here. Inside
        // the loop this name hides the server instance.
        std::thread other([&] { second = Accept(bob, owls, applicants[1].id); });
        first = Accept(ada, owls, applicants[0].id);
        other.join();
        // Adds two booleans. 1 means that one accept went through; 2 would put the group one over
        // its limit, and 0 would leave the place empty.
        EXPECT_EQ((first == 0) + (second == 0), 1) << "round " << round << ": " << first << ", " << second;
        EXPECT_TRUE(first == Forbidden || second == Forbidden);
        const auto members = Members(ada, owls);
        EXPECT_EQ(members.at("members").size() + members.at("admins").size(), std::size_t(wire::GroupMemberLimit));
        // Make room again for the next round.
        const std::size_t admitted = first == 0 ? 0 : 1;
        ASSERT_TRUE(
            ada->Call(wire::RemoveMembers{.Group = GroupKey(owls), .Members = {PlayerKey(applicants[admitted].id)}}));
        // This also shows that a refused accept keeps the application: had it been dropped, the
        // removal would answer NotFound.
        ASSERT_TRUE(ada->Call(
            wire::RemoveGroupApplication{.Group = GroupKey(owls), .Entity = PlayerKey(applicants[1 - admitted].id)}));
    }
}

TEST_P(GroupsTest, MalformedKeysAreRefused)
{
    const Player ada = Join();
    const std::string owls = Create(ada, "Owls");
    // A type that is not a group's is BadRequest, whereas the misshapen id in the next check gets
    // NotFound, just like an unknown group.
    EXPECT_EQ(ada->Call(wire::ListGroupMembers{.Group = {.Id = owls, .Type = "title_player_account"}}).Code(),
              BadRequest);
    EXPECT_EQ(ada->Call(wire::ListGroupMembers{.Group = GroupKey("../x")}).Code(), NotFound);
    EXPECT_EQ(Accept(ada, owls, "not a player"), BadRequest);
    EXPECT_EQ(ada->Call(wire::RemoveMembers{.Group = GroupKey(owls)}).Code(), BadRequest) << "nobody named";
    // No profile has been set here, so this shows that reading a group without objects succeeds
    // and does not answer NotFound.
    EXPECT_EQ(ada->Call(wire::GetObjects{.Entity = {.Id = owls, .Type = "group"}}).Code(), 0);
    EXPECT_EQ(ada->Call(wire::SetObjects{.Entity = GroupKey(owls),
                                         .Objects = {{.ObjectName = "GroupInformation", .DataObject = "{}"}}})
                  .Code(),
              BadRequest)
        << "an entity without its type";
}

TEST_P(GroupsTest, TheOperationsAndTheFunctionsRefuseAlikeWithTheSameWords)
{
    const Player ada = Join();
    const Player bob = Join();
    const std::string owls = Create(ada, "Owls");
    const std::string none = "1000000000000000";
    const auto function = [](const Player& caller, std::string name, const std::string& group) {
        return caller->CallFunction(std::move(name), Json(Json::Object{{"GroupId", group}, {"MemberIDs", caller.id}}));
    };
    const std::string notAdmin = "Only the group's admin may do this";
    // The calls are made while this array is filled, from top to bottom, and the loop below just
    // compares. All are refused, so no row depends on an earlier one. A malformed id is quoted in
    // its message, as "../x", and a well-formed one is not.
    const struct {
        std::optional<wire::Fault> fault;
        int code;
        std::string message;
    } cases[] = {
        {ada->Call(wire::ListGroupMembers{.Group = GroupKey("../x")}).fault, NotFound,
         "There is no group with the id \"../x\""},
        {function(ada, "deleteGroup", "../x").fault, NotFound, "There is no group with the id \"../x\""},
        {ada->Call(wire::GetObjects{.Entity = GroupKey(none)}).fault, NotFound,
         "There is no group with the id " + none},
        {function(ada, "deleteGroup", none).fault, NotFound, "There is no group with the id " + none},
        {ada->Call(wire::ApplyToGroup{.Group = GroupKey(owls)}).fault, BadRequest,
         "The player is a member of the group already"},
        {bob->Call(wire::ListGroupApplications{.Group = GroupKey(owls)}).fault, Forbidden,
         "Only the group's members see its applications"},
        {ada->Call(wire::RemoveGroupApplication{.Group = GroupKey(owls), .Entity = {.Id = "not a player"}}).fault,
         BadRequest, "\"not a player\" is not a player's id"},
        {ada->Call(wire::RemoveGroupApplication{.Group = GroupKey(owls), .Entity = PlayerKey(bob.id)}).fault, NotFound,
         "The player has not applied to the group"},
        {bob->Call(wire::AcceptGroupApplication{.Group = GroupKey(owls), .Entity = PlayerKey(bob.id)}).fault, Forbidden,
         notAdmin},
        {bob->Call(wire::UpdateGroup{.Group = GroupKey(owls), .GroupName = "Larks"}).fault, Forbidden, notAdmin},
        {bob->Call(wire::DeleteGroup{.Group = GroupKey(owls)}).fault, Forbidden, notAdmin},
        {function(bob, "deleteGroup", owls).fault, Forbidden, notAdmin},
        {AddMembers(bob, owls, "x").fault, BadRequest, "MemberIDs is not a player's id"},
    };
    for (const auto& [fault, code, message] : cases) {
        // ASSERT, because the next lines dereference the fault, and a call that succeeded has
        // none.
        ASSERT_TRUE(fault) << message;
        EXPECT_EQ(fault->Code, code) << message;
        EXPECT_EQ(fault->Message, message);
    }
    // Bob's two tries at deleting the group are among the cases, so finding ada still in it shows
    // that they had no effect.
    EXPECT_EQ(Members(bob, owls).at("admins"), std::vector<std::string>{ada.id}) << "nothing was changed";
}

TEST_P(GroupsTest, TheWorldsOpenTeamsHaveResidentsForMembersAndNoAdmin)
{
    const Result<std::vector<world::WorldTeam>> teams = world::ReadWorldTeams(*server->GetContext().database);
    ASSERT_TRUE(teams) << teams.Message();
    // Whole-number division: residents left over after the last full team belong to none. With
    // teams of 10, for instance, 61 residents would make 6 teams and leave one over.
    ASSERT_EQ(teams->size(), 61u / world::ResidentsPerTeam);
    std::set<std::string> residents;
    const Player ada = Join();
    for (const world::WorldTeam& team : *teams) {
        EXPECT_EQ(team.members.size(), std::size_t(world::ResidentsPerTeam));
        for (const world::Resident& member : team.members)
            EXPECT_TRUE(residents.insert(member.Player()).second) << "in two teams: " << member.Player();
        const auto roles = Members(ada, team.group.id);
        EXPECT_FALSE(roles.contains("admins"));
        EXPECT_EQ(roles.at("members").size(), std::size_t(world::ResidentsPerTeam));

        // The record is the tree's form of the same team, so its members are checked against the
        // team it was built from. Its groupType of 2 agrees with the TypeJoin of 2 in the profile
        // below.
        const Json record = world::TeamRecord(team, clock->Now());
        EXPECT_EQ(record["groupId"], Json(team.group.id));
        EXPECT_EQ(record["groupType"].AsInteger(), 2);
        EXPECT_EQ(*record["groupAdminId"].AsText(), "");
        // ASSERT, because the lines after it dereference the same pointer, which is null when the
        // value is no object.
        ASSERT_TRUE(record["memberIds_v2"].AsObject());
        EXPECT_EQ(record["memberIds_v2"].AsObject()->size(), team.members.size());
        for (const auto& [member, joined] : *record["memberIds_v2"].AsObject()) {
            EXPECT_EQ(joined.AsInteger(), 0) << member;
            EXPECT_EQ(*record["leaderboard"][member]["userId"].AsText(), member);
            EXPECT_GT(*record["leaderboard"][member]["brilliance"].AsInteger(), 0);
        }
    }

    // Anyone joins at once, and may take the lead that nobody holds.
    const std::string open = teams->front().group.id;
    const auto profile = ada->Call(wire::GetObjects{.Entity = {.Id = open, .Type = "group"}});
    ASSERT_TRUE(profile);
    EXPECT_EQ((*Json::Parse(profile->Objects.at("GroupInformation").DataObject))["TypeJoin"].AsInteger(), 2);
    // Joining has to come first: an outsider gets NotFound for a role change, while a member may
    // promote itself in a group that has no admin.
    ASSERT_TRUE(AddMembers(ada, open, ada.id));
    EXPECT_TRUE(ChangeRole(ada, open, ada.id, "members", "admins"));

    // Made once: a restart and a second instance keep them.
    StopServer();
    StartServer(Options());
    const std::unique_ptr<Server> other = StartInstance();
    ASSERT_TRUE(other);
    // `teams` was read before the restart. The same ids in the same order show that neither the
    // restart nor the second instance made the teams afresh.
    const auto again = world::ReadWorldTeams(*server->GetContext().database);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->size(), teams->size());
    for (std::size_t index = 0; index < teams->size(); ++index)
        EXPECT_EQ(again->at(index).group.id, teams->at(index).group.id);
}

TEST_P(GroupsTest, TheWorldTeamsPointsMoveWithTheServersClock)
{
    const auto teams = world::ReadWorldTeams(*server->GetContext().database);
    ASSERT_TRUE(teams && !teams->empty());
    const std::int64_t start = clock->Now();
    constexpr std::int64_t Hour = 3600 * 1000;
    std::int64_t moved = 0;
    for (const world::Resident& member : teams->front().members) {
        EXPECT_EQ(world::TeamTournamentPoints(member, start, start), 0);
        EXPECT_EQ(world::TeamTournamentPoints(member, start, start - Hour), 0) << "before the start";
        std::int64_t last = 0;
        // Checked at each full hour of the event. Equal points pass, as a resident may stand still
        // for an hour; a drop does not.
        for (std::int64_t hours = 1; hours <= 72; ++hours) {
            const std::int64_t points = world::TeamTournamentPoints(member, start, start + hours * Hour);
            EXPECT_GE(points, last);
            last = points;
        }
        moved += last;
    }
    // Summed over the team, so a resident with no points after 72 hours is acceptable as long as
    // another has some.
    EXPECT_GT(moved, 0);
}

TEST_P(GroupsTest, ADeletedPlayerLeavesTheirGroupsAndApplications)
{
    const Player ada = Join();
    const Player bob = Join();
    const std::string owls = Create(ada, "Owls");
    const std::string larks = Create(bob, "Larks");
    ASSERT_EQ(Apply(ada, larks), 0);
    // Takes the text that DeletePlayer writes; the test looks at the groups instead.
    std::ostringstream out;
    ASSERT_TRUE(admin::DeletePlayer(*server->GetContext().database, ada.id, std::nullopt, out));
    // IsMember also answers false for a group that is gone, so this holds whether or not Owls
    // outlives its only member.
    EXPECT_FALSE(IsIn(bob, owls, ada.id));
    EXPECT_TRUE(bob->Call(wire::ListGroupApplications{.Group = GroupKey(larks)})->Applications.empty());
}

TEST(TeamTournamentEventKey, IsTheStartsDateTextWithUnderscores)
{
    // 1'800'000'000'000 ms is 08:00 UTC on that day, so eight hours are taken off to reach
    // midnight.
    constexpr std::int64_t Day = 1'800'000'000'000 - 8 * 3600 * 1000; // 2027-01-15 00:00 UTC
    EXPECT_EQ(world::TeamTournamentEventKey(Day), "TeamTournament_2027_01_15");
    // 9 * 60 + 30 = 570 minutes, times 60'000 ms. A time part follows the date when the start is
    // not at midnight.
    EXPECT_EQ(world::TeamTournamentEventKey(Day + (9 * 60 + 30) * 60'000), "TeamTournament_2027_01_15-09:30");
    // Seconds are written when they are not zero, and the hours and minutes then appear even as
    // 00:00.
    EXPECT_EQ(world::TeamTournamentEventKey(Day + 5'000), "TeamTournament_2027_01_15-00:00:05");
}

/// The team tournament records of the tree, kept in memory.
class HeldRecords : public world::TeamTournamentRecords {
public:
    /// The object with `field` set to `value`.
    static Json With(const Json& object, std::string_view field, Json value)
    {
        // A value that is no object counts as an empty one: With(null, "EndScore", 5) gives
        // {"EndScore":5}. An existing field is replaced where it stands; a new one goes to the
        // end.
        Json::Object fields = object.AsObject() ? *object.AsObject() : Json::Object{};
        const auto found = std::ranges::find(fields, field, &std::pair<std::string, Json>::first);
        if (found == fields.end())
            fields.emplace_back(std::string(field), std::move(value));
        else
            found->second = std::move(value);
        return Json(std::move(fields));
    }

    // Keyed by group id and event key. The test fills and reads the map directly, without going
    // through the overrides.
    std::map<std::pair<std::string, std::string>, Json> records;

    // A group without a record gives a null Json and not an error. The job test depends on this,
    // as it holds a record for just one of the world's teams.
    Result<Json> Read(db::Transaction& /*transaction*/, std::string_view groupId, std::string_view eventKey) override
    {
        const auto found = records.find({std::string(groupId), std::string(eventKey)});
        return found == records.end() ? Json() : found->second;
    }

    Status SetEndScore(db::Transaction& /*transaction*/, std::string_view groupId, std::string_view eventKey,
                       std::string_view member, std::int64_t endScore) override
    {
        // at() throws when there is no record, so a score can be set only for a group and event
        // that are already held.
        Json& record = records.at({std::string(groupId), std::string(eventKey)});
        const Json& users = record["UserData"];
        // Rebuilt from the inside out: the member's entry, then UserData, then the record. `users`
        // refers into the old record, so the new value has to be complete before the assignment
        // replaces it, as it is here.
        record = With(record, "UserData", With(users, member, With(users[member], "EndScore", Json(endScore))));
        return {};
    }
};

TEST_P(GroupsTest, TheJobMovesTheJoinedResidentsOfSetUpWorldTeamsInTheRunningEvent)
{
    ASSERT_NO_FATAL_FAILURE(ScheduleTheTeamTournament());
    const auto teams = world::ReadWorldTeams(*server->GetContext().database);
    ASSERT_TRUE(teams && teams->size() >= 2);
    const world::WorldTeam& team = teams->front();
    const std::string key = "TeamTournament_2027_01_15-09:30";
    Json::Object entries;
    // The resident at index 0 has not joined and has to be passed over; the others have. Scores
    // begin at 100, so an end score of 130 would mean 30 points.
    for (std::size_t index = 0; index < team.members.size(); ++index) {
        entries.emplace_back(team.members[index].Player(),
                             Json(Json::Object{{"HasJoined", index != 0}, {"StartScore", 100}, {"EndScore", 100}}));
    }
    HeldRecords records;
    records.records[{team.group.id, key}] = Json(Json::Object{{"UserData", Json(std::move(entries))}});
    const auto endScore = [&](std::size_t member) {
        return *records.records.at({team.group.id, key})["UserData"][team.members[member].Player()]["EndScore"]
                    .AsInteger();
    };

    Context& context = server->GetContext();
    // ValueOr(-1) keeps a failed run apart from one that moved nobody.
    EXPECT_EQ(world::MoveWorldTeamPoints(context, records, clock->Now()).ValueOr(-1), 0) << "counting down";
    // The start is 90 minutes after the clock's time: 08:00 on the event day plus 90 minutes is
    // 09:30. Thirty hours later, 15:30 on the 16th, is well inside the 72.
    const std::int64_t start = clock->Now() + 90 * 60'000;
    const std::int64_t later = start + 30 * 3600'000;
    const Result<int> moved = world::MoveWorldTeamPoints(context, records, later);
    ASSERT_TRUE(moved) << moved.Message();
    EXPECT_EQ(endScore(0), 100) << "not joined";
    int expected = 0;
    for (std::size_t member = 1; member < team.members.size(); ++member) {
        const std::int64_t points = world::TeamTournamentPoints(team.members[member], start, later);
        EXPECT_EQ(endScore(member), 100 + points);
        // The job returns how many scores it changed, so a resident with 0 points is left out of
        // the expected number.
        expected += points > 0 ? 1 : 0;
    }
    EXPECT_EQ(*moved, expected);
    EXPECT_GT(expected, 0);
    // Scores are set to start plus points, not added to, so a second run at the same time finds
    // them right already.
    EXPECT_EQ(world::MoveWorldTeamPoints(context, records, later).ValueOr(-1), 0) << "nothing more to move";
    // A run after the end gives the points up to the end, and no more.
    const std::int64_t end = start + 72 * 3600'000;
    ASSERT_TRUE(world::MoveWorldTeamPoints(context, records, end + 12 * 3600'000));
    EXPECT_EQ(endScore(1), 100 + world::TeamTournamentPoints(team.members[1], start, end));
    // The points function goes on rising after the end, so stopping at 72 hours is the job's
    // doing. Without this check the one above could pass even if the job did not stop.
    EXPECT_GT(world::TeamTournamentPoints(team.members[1], start, end + 12 * 3600'000),
              world::TeamTournamentPoints(team.members[1], start, end));
}

/// Sets nodes of the tree as the server does.
Status PutInTree(Server& server, std::int64_t now, const std::vector<std::pair<std::string, Json>>& sets)
{
    // A null Json as the value removes the node, which is how a test takes a team out of the tree.
    std::vector<std::pair<realtime::Path, Json>> parsed;
    // Paths must be well formed, as the result of the parse is dereferenced straight away. The
    // sets are then written together in one transaction.
    for (const auto& [path, value] : sets)
        parsed.emplace_back(*realtime::Path::Parse(path), value);
    db::Database& database = *server.GetContext().database;
    return database.Write([&](db::Transaction& transaction) {
        return realtime::WriteAsServer(transaction, database.GetKind(), parsed, now);
    });
}

TEST_P(GroupsTest, TheWorldsOpenTeamsAreInTheTreeAndComeBackToAWorldThatLacksThem)
{
    const auto teams = world::ReadWorldTeams(*server->GetContext().database);
    ASSERT_TRUE(teams && !teams->empty());
    const Player ada = Join();
    // The team list as the game asks for it: the first 50 teams by key.
    const auto listed = [&] {
        const auto read = ada->Call(wire::RealtimeRead{
            .Path = "groups", .Query = wire::realtime::RealtimeQuery{.OrderBy = "$key", .LimitToFirst = 50}});
        EXPECT_TRUE(read) << (read.fault ? read.fault->Message : "");
        std::map<std::string, Json> found;
        for (auto& [key, child] : wire::realtime::ChildrenOf(read ? read->Value : Json{}))
            found.emplace(key, child);
        return found;
    };
    const std::map<std::string, Json> shown = listed();
    // The sizes can match only while the world has no more than 50 teams; beyond that the query's
    // limit would cut the list.
    ASSERT_EQ(shown.size(), teams->size());
    for (const world::WorldTeam& team : *teams) {
        ASSERT_TRUE(shown.contains(team.group.id)) << team.group.id;
        const Json& record = shown.at(team.group.id);
        EXPECT_EQ(record["groupName"], Json(team.group.name));
        EXPECT_EQ(record["groupType"].AsInteger(), world::PublicPreCreate);
        EXPECT_EQ(record["memberIds_v2"].AsObject()->size(), team.members.size());
        // The link runs both ways: the team's record lists the resident, and the resident's user
        // node names the team.
        const auto member = ada->Call(wire::RealtimeRead{.Path = "users/" + team.members.front().Player()});
        ASSERT_TRUE(member);
        EXPECT_EQ(member->Value["groupId"], Json(team.group.id));
        EXPECT_EQ(member->Value["nickname"], Json(team.members.front().Row().name));
    }

    // A record that players have changed stays as they left it.
    const std::string first = teams->front().group.id;
    ASSERT_TRUE(PutInTree(*server, clock->Now(), {{"groups/" + first + "/groupDescription", Json("Ours now")}}));
    // A world whose teams are in the groups but not in the tree, as before the tree kept them, gets them at start.
    const std::string second = teams->at(1).group.id;
    const std::string resident = teams->at(1).members.front().Player();
    // The team and one resident leave the tree while the group tables keep them. The check that
    // follows makes sure of the removal, or the restart would prove nothing.
    ASSERT_TRUE(PutInTree(*server, clock->Now(), {{"groups/" + second, Json()}, {"users/" + resident, Json()}}));
    EXPECT_FALSE(listed().contains(second));
    StopServer();
    StartServer(Options());
    // A new player, because ada's connection belonged to the server that was stopped.
    const Player bob = Join();
    const auto again = bob->Call(wire::RealtimeRead{.Path = "groups/" + second});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Value["groupId"], Json(second));
    EXPECT_EQ(bob->Call(wire::RealtimeRead{.Path = "users/" + resident})->Value["groupId"], Json(second));
    EXPECT_EQ(bob->Call(wire::RealtimeRead{.Path = "groups/" + first + "/groupDescription"})->Value, Json("Ours now"));
}

TEST_P(GroupsTest, TheWorldTeamsThatNoPlayerHasJoinedPostTheirStrengthAndTakePartOnceTheTournamentRuns)
{
    const auto teams = world::ReadWorldTeams(*server->GetContext().database);
    // At least three: one gets a player and is left out, and two remain, so that a bracket holds
    // more than the team itself.
    ASSERT_TRUE(teams && teams->size() >= 3);
    const Player ada = Join();
    // Ada's game has put her into the first team; that one is left to its members' games.
    const std::string joined = teams->front().group.id;
    // This goes to the tree alone, with no join in the group tables, so it is the tree's record
    // that tells the set-up a player is in the team.
    ASSERT_TRUE(PutInTree(*server, clock->Now(), {{"groups/" + joined + "/memberIds_v2/" + ada.id, Json(1)}}));
    ASSERT_NO_FATAL_FAILURE(ScheduleTheTeamTournament());
    const std::string key = "TeamTournament_2027_01_15-09:30";
    const auto read = [&](const std::string& path) {
        const auto value = ada->Call(wire::RealtimeRead{.Path = path});
        EXPECT_TRUE(value) << (value.fault ? value.fault->Message : "");
        return value ? value->Value : Json();
    };

    // In the notice each of the others posts its strength, the brilliance of its members, and is not set up yet.
    Context& context = server->GetContext();
    // The result counts teams set up, not strengths posted, so it is 0 during the notice although
    // the board fills.
    ASSERT_EQ(world::SetUpWorldTeams(context, clock->Now()).ValueOr(-1), 0);
    const Json board = read("teamTournamentLeaderboard/" + key);
    EXPECT_TRUE(board[joined].IsNull());
    for (const world::WorldTeam& team : std::span(*teams).subspan(1)) {
        std::int64_t strength = 0;
        // The strength is a plain sum: members with 100, 200 and 300 would post 600.
        for (const auto& [member, entry] : wire::realtime::ChildrenOf(read("groups/" + team.group.id + "/leaderboard")))
            strength += *entry["brilliance"].AsInteger();
        EXPECT_GT(strength, 0);
        EXPECT_EQ(board[team.group.id].AsInteger(), strength) << team.group.name;
        EXPECT_TRUE(read("groups/" + team.group.id + "/tournamentData/" + key).IsNull());
    }

    // Once it runs, each is set up with its residents joined and a bracket of the teams on the board, itself last.
    const std::int64_t start = clock->Now() + 90 * 60'000;
    // The time, one hour after the start, is handed in as an argument; the clock itself is not
    // moved in this test.
    ASSERT_EQ(world::SetUpWorldTeams(context, start + 3600'000).ValueOr(-1), int(teams->size()) - 1);
    EXPECT_TRUE(read("groups/" + joined + "/tournamentData/" + key).IsNull());
    for (const world::WorldTeam& team : std::span(*teams).subspan(1)) {
        const Json record = read("groups/" + team.group.id + "/tournamentData/" + key);
        EXPECT_EQ(record["HasStartedEvent"], Json(true));
        EXPECT_EQ(record["EventStartDate"], Json("2027/01/15-09:30"));
        // Made of the event id, the date without slashes and the group id, so the name differs
        // from team to team.
        EXPECT_EQ(record["EventName"], Json("team_a_20270115_" + team.group.id));
        EXPECT_EQ(read("groups/" + team.group.id + "/currentTeamTournamentEventDate"), Json("2027/01/15-09:30"));
        const Json::Array* bracket = record["groupIds"].AsArray();
        ASSERT_TRUE(bracket);
        // The bracket holds the teams on the board: with 6 teams, one of them ada's, it has 5 ids,
        // the team's own included.
        EXPECT_EQ(bracket->size(), teams->size() - 1);
        EXPECT_EQ(bracket->back(), Json(team.group.id));
        EXPECT_EQ(std::ranges::count(*bracket, Json(joined)), 0);
        const Json leaderboard = read("groups/" + team.group.id + "/leaderboard");
        ASSERT_EQ(wire::realtime::ChildrenOf(record["UserData"]).size(), team.members.size());
        for (const world::Resident& member : team.members) {
            const Json& entry = record["UserData"][member.Player()];
            EXPECT_EQ(entry["HasJoined"], Json(true));
            // Start and end both begin at the member's brilliance, so the points gained so far
            // come to 0.
            EXPECT_EQ(entry["StartScore"], leaderboard[member.Player()]["brilliance"]);
            EXPECT_EQ(entry["EndScore"], entry["StartScore"]);
        }
    }

    // Set up once: a later run leaves the records as the job and the players made them.
    const world::WorldTeam& other = teams->at(1);
    const std::string entry =
        "groups/" + other.group.id + "/tournamentData/" + key + "/UserData/" + other.members.front().Player();
    // A mark: a second set-up that rewrote the record would put the member's brilliance back here.
    ASSERT_TRUE(PutInTree(*server, clock->Now(), {{entry + "/EndScore", Json(99'999)}}));
    EXPECT_EQ(world::SetUpWorldTeams(context, start + 2 * 3600'000).ValueOr(-1), 0);
    EXPECT_EQ(read(entry + "/EndScore"), Json(99'999));
    // And the job moves their residents' points.
    world::TreeTournamentRecords records(context);
    // These records were made by SetUpWorldTeams itself, so this checks that the job can work on
    // what the set-up leaves behind.
    EXPECT_GT(world::MoveWorldTeamPoints(context, records, start + 30 * 3600'000).ValueOr(-1), 0);
}

TEST_P(GroupsTest, TheServersClockMovesTheWorldTeamsTournamentPointsInTheTree)
{
    ASSERT_NO_FATAL_FAILURE(ScheduleTheTeamTournament());
    const auto teams = world::ReadWorldTeams(*server->GetContext().database);
    ASSERT_TRUE(teams && !teams->empty());
    const world::WorldTeam& team = teams->front();
    const std::string key = "TeamTournament_2027_01_15-09:30";
    const std::string users = "groups/" + team.group.id + "/tournamentData/" + key + "/UserData";
    Json::Object entries;
    for (const world::Resident& member : team.members)
        entries.emplace_back(member.Player(),
                             Json(Json::Object{{"HasJoined", true}, {"StartScore", 100}, {"EndScore", 100}}));
    ASSERT_TRUE(PutInTree(*server, clock->Now(), {{users, Json(std::move(entries))}}));

    // A player of the team listens to its record, as the game does.
    const Player ada = Join();
    ASSERT_TRUE(AddMembers(ada, team.group.id, ada.id));
    ASSERT_TRUE(ada->Call(wire::RealtimeListen{.ListenerId = 1, .Path = "groups/" + team.group.id}));
    const auto hears = [&](std::string_view what) {
        // Passes over events that do not match, 20 at most, and gives up when none arrives, so a
        // missing write ends as false and not as an endless wait.
        for (int events = 0; events < 20; ++events) {
            const std::optional<wire::Event> event = ada->NextEvent();
            if (!event)
                return false;
            if (event->Channel == "realtime" && event->Body.Dump().find(what) != std::string::npos)
                return true;
        }
        return false;
    };
    // The first event holds "EndScore" fields as well. It has to be taken off before the clock
    // moves, or the wait for "EndScore" below would be met by the old record.
    ASSERT_TRUE(hears("UserData")) << "the whole record first";

    const std::int64_t start = clock->Now() + 90 * 60'000;
    const std::int64_t later = start + 30 * 3600'000;
    // Nothing here calls the job; setting the clock is what makes the server run it.
    clock->Set(later);
    ASSERT_TRUE(hears("EndScore")) << "the housekeeper moved nothing";
    // Every joined resident gets there; wait for the job's whole write to be read back.
    std::int64_t moved = 0;
    // 50 tries with pauses of 100 ms wait about five seconds at most. The count starts again at 0
    // in each try because every read is judged afresh.
    for (int tries = 0; tries < 50; ++tries) {
        const auto read = ada->Call(wire::RealtimeRead{.Path = users});
        ASSERT_TRUE(read);
        moved = 0;
        for (const world::Resident& member : team.members) {
            const std::int64_t expected = 100 + world::TeamTournamentPoints(member, start, later);
            // A resident with 0 points counts as arrived too, since its expected score is the 100
            // it began with.
            moved += read->Value[member.Player()]["EndScore"].AsInteger() == expected ? 1 : 0;
        }
        if (moved == std::int64_t(team.members.size()))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(moved, std::int64_t(team.members.size()));
}

} // namespace
} // namespace quorvel::server
