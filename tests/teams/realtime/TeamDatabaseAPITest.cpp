/*
 * Exercises the database layer for users, teams, messages and the tournament leaderboard against
 * an in-memory tree. Requests are queued by a call and answered as the engine steps, so a typical
 * test seeds the tree, makes its calls, steps, and then checks the callbacks and the stored
 * values. Calls that concern the player's own team take it from the user given to SetUser, and the
 * team listener measures changes against the record given to SetGroupData, so those come first.
 * Refused arguments, transactions, listeners and the order of deletion are covered as well.
 */
#include "teams/realtime/TeamDatabaseAPI.h"

#include "platform/Platform.h"
#include "support/EngineTest.h"
#include "teams/find/GroupList.h"
#include "teams/manager/ITeamFeature.h"
#include "teams/records/TeamFeatureConfig.h"
#include "teams/support/MemoryTree.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace quorvel {
namespace {

// Supplies the player's identity with a single id for both getters. A test can change the id after
// Init and the database sees the new value, so the database works with this object and not with a
// copy of the id.
struct Player : ITeamFeature {
    std::string id = "u1";
    std::string GetBackendUserTitleId() const override { return id; }
    std::string GetUserId() const override { return id; }
};

class TeamDatabaseAPITest : public EngineTest {
protected:
    TeamDatabaseAPITest()
    {
        Platform().database = tree;
        database.Init(player);
    }

    /// What a fallback heard: "absent" for a read that found nothing.
    TeamFallback Heard(std::vector<std::string>& into)
    {
        // The vector is captured by reference, so it has to outlive the requests it is passed to.
        // A fallback without an error text means that the record was not there, which is kept
        // apart from a failure.
        return [&into](const std::optional<std::string>& error) { into.push_back(error.value_or("absent")); };
    }

    std::shared_ptr<MemoryTree> tree = std::make_shared<MemoryTree>();
    Player player;
    // Declared after player and therefore destroyed before it, which matters because it keeps
    // using the player given to Init. The readiness check is constantly true, so requests in most
    // tests need not wait.
    TeamDatabaseAPI database{[] { return true; }};
};

TEST_F(TeamDatabaseAPITest, RefusesBadArgumentsAndUnsafeIdsAtOnce)
{
    std::vector<std::string> errors;
    database.EditMessage("", "x", {}, Heard(errors));
    database.DeleteMessage("a/b", {}, Heard(errors));
    database.DeleteMessage("..", {}, Heard(errors));
    database.UpdateGroupProperty("", "groupName", Json("x"), {}, Heard(errors));
    // A slash alone does not rule out a property name, as nested ones such as "tournamentData/K"
    // are accepted elsewhere; here it is the ".." step that leads out of the property.
    database.UpdateGroupProperty("G1", "memberIds_v2/../x", Json(1), {}, Heard(errors));
    database.PostGroup(GroupDatabaseData{}, {}, Heard(errors));
    // Checked without stepping the engine, so these refusals must reach the fallback during the
    // call itself.
    EXPECT_EQ(errors, (std::vector<std::string>{"messageId is null", "messageId is null", "messageId is null",
                                                "groupId or propertyName is null", "groupId or propertyName is null",
                                                "groupData is null"}));

    // No user has been set in this test, so there is no team to post the message to.
    database.PostMessage(Message{}, {}, Heard(errors));
    EXPECT_EQ(errors.back(), "groupId is null or empty");
    // An empty id would read every team as though it were one, and a path in an id another record.
    for (const char* id : {"", "G1/memberIds_v2"})
        database.GetGroup(
            id, [](GroupDatabaseData) { FAIL(); }, Heard(errors));
    // Unlike the refusals above, those of GetGroup are looked at after stepping.
    Step(2);
    EXPECT_EQ(std::vector<std::string>(errors.end() - 2, errors.end()),
              (std::vector<std::string>{"groupId is null", "groupId is null"}));

    // Nothing is read or written for a player who is not signed in.
    player.id = "anonymous";
    bool answered = false;
    database.PostUser(
        User{}, [&] { answered = true; }, [&](auto) { answered = true; });
    database.GetUser([&](User) { answered = true; }, [&](auto) { answered = true; });
    Step(3);
    // Neither callback may run, so a caller gets no error to act on when the player is anonymous.
    EXPECT_FALSE(answered);
    EXPECT_TRUE(tree->written.empty());
}

TEST_F(TeamDatabaseAPITest, MissingRecordsReadAsAbsentAndRequestsWaitForReadiness)
{
    bool ready = false;
    // A separate instance whose readiness the test can switch while a request is pending.
    TeamDatabaseAPI waiting{[&] { return ready; }};
    waiting.Init(player);
    std::vector<std::string> errors;
    waiting.GetGroup(
        "G404", [](GroupDatabaseData) { FAIL(); }, Heard(errors));
    Step(3);
    // While not ready the request is held: it is neither sent nor failed. Once ready is set, the
    // tick lets the same request go out without a second call.
    EXPECT_TRUE(errors.empty());
    ready = true;
    waiting.Tick();
    Step(2);
    EXPECT_EQ(errors, (std::vector<std::string>{"absent"}));
}

TEST_F(TeamDatabaseAPITest, OwnTeamHearsAddedPropertiesButNotRemovedOnes)
{
    tree->Put("groups/G1", R"({"groupId":"G1","groupName":"Owls","memberIds_v2":{"u1":5}})");
    User me;
    me.groupId = "G1";
    database.SetUser(me);
    // The held record is what incoming values are compared with, so it has to be in place before
    // listening starts.
    database.SetGroupData(*FromJson<GroupDatabaseData>(tree->At("groups/G1").Dump()));

    std::vector<GroupDatabaseData> heard;
    database.ListenForEditedUserGroup([&](const GroupDatabaseData& group) { heard.push_back(group); }, {});
    Step(2);
    // Attaching repeats what the held record already says: nothing to tell.
    EXPECT_TRUE(heard.empty());

    tree->Put("groups/G1/requestMemberIds_v2/u9", "1");
    Step(2);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard.back().HasRequestMember("u9"));

    // Each heard record is handed back as the held one, so that the next change is measured
    // against the latest state and not against the first.
    database.SetGroupData(heard.back());
    tree->Put("groups/G1/requestMemberIds_v2/u8", "1");
    Step(2);
    ASSERT_EQ(heard.size(), 2u);
    database.SetGroupData(heard.back());

    // One entry of a map going is a change of the map.
    tree->Put("groups/G1/requestMemberIds_v2/u9", "null");
    Step(2);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_FALSE(heard.back().HasRequestMember("u9"));
    database.SetGroupData(heard.back());

    // The map losing its last entry is the property going: nothing is told, and the held record keeps the map.
    tree->Put("groups/G1/requestMemberIds_v2/u8", "null");
    Step(2);
    EXPECT_EQ(heard.size(), 3u);
    // As a result u8 still counts as an applicant in the held record although the tree no longer
    // has the entry.
    EXPECT_TRUE(database.GetGroupData()->HasRequestMember("u8"));
}

TEST_F(TeamDatabaseAPITest, TeamListWrapsToTheBeginning)
{
    // The ids are spread over the key range so that teams can lie on both sides of wherever the
    // listening window starts. All four must be seen whatever that start is.
    for (const char* id : {"1AA", "5BB", "9CC", "DZZ"})
        tree->Put(std::string("groups/") + id,
                  std::string(R"({"groupId":")") + id + R"(","groupName":"Team )" + id + R"("})");
    // Has an id but no name, so it must reach the fallback once and stay out of the list.
    tree->Put("groups/2XX", R"({"groupId":"2XX"})");
    std::vector<std::string> seen;
    std::vector<std::string> broken;
    database.ListenForNewGroups([&](const GroupDatabaseData&, const std::string& id) { seen.push_back(id); },
                                Heard(broken));
    Step(3);
    // The order of arrival depends on where the window starts, so it is removed before comparing.
    // The start is printed on failure to make the run understandable.
    std::ranges::sort(seen);
    EXPECT_EQ(seen, (std::vector<std::string>{"1AA", "5BB", "9CC", "DZZ"})) << "start " << database.GroupWindowStart();
    EXPECT_EQ(broken, (std::vector<std::string>{"2XX team record is invalid"}));
    database.StopListeningForGroups();
    Step();
    // Covers the listeners of both parts, the one from the start onwards and the one that wraps
    // round; one left attached would be counted here.
    EXPECT_EQ(tree->ListenerCount(), 0u);
}

TEST_F(TeamDatabaseAPITest, ATeamWithAPropertyThatCannotBeReadIsListedButNeverRecommended)
{
    // Open teams with room, three of them each with one property of a kind that no field reads.
    const auto team = [&](const char* id, std::string_view members, std::string_view more) {
        // Doubled braces are literal ones in the format string; {1} is the raw member value and
        // {2} is appended as it stands, which is why the extra properties begin with a comma.
        tree->Put(
            std::string("groups/") + id,
            fmt::format(R"({{"groupId":"{0}","groupName":"Team {0}","memberIds_v2":{1}{2}}})", id, members, more));
    };
    team("1AA", R"({"a":1})", R"(,"groupType":0)");
    // The members are a string instead of a map. The team is still listed, with a member count of
    // 0, which by itself would look like a team with plenty of room.
    team("5BB", R"("many")", R"(,"groupType":0)");
    team("9CC", R"({"a":1})", R"(,"groupType":0,"requiredBrilliance":"lots")");
    team("DZZ", R"({"a":1})", R"(,"groupType":true)");
    group_list::Groups groups;
    std::vector<std::string> broken;
    database.ListenForNewGroups([&](const GroupDatabaseData& group, const std::string& id) { groups[id] = group; },
                                Heard(broken));
    Step(3);
    // A property of the wrong kind does not make the record invalid, unlike a missing name, so the
    // fallback stays silent.
    EXPECT_TRUE(broken.empty()) << testing::PrintToString(broken);
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups.at("5BB").GetMemberCount(), 0);

    // Only the team that reads whole is recommended; each other one says which property it could not read, and
    // fills the list after it.
    EXPECT_EQ(group_list::GetFilteredGroupList(groups, 0), (std::vector<std::string>{"1AA"}));
    // The recommended team leads and the other three follow, so being unreadable costs a team its
    // recommendation but not its place in the list.
    const std::vector<GroupDatabaseData> shown = group_list::FilterGroup(groups, 0, 15);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown.front().groupId, "1AA");
    const std::vector<std::string> warnings = Logged(Log::Channel::Warning);
    // Compared by prefix, so a logged line may carry further detail after the property name.
    for (const std::string line :
         {"Group 5BB has memberIds error", "Group 9CC has requiredBrilliance error", "Group DZZ has groupType error"})
        EXPECT_TRUE(std::ranges::any_of(warnings, [&](const std::string& logged) { return logged.starts_with(line); }))
            << line << " in " << testing::PrintToString(warnings);
}

TEST_F(TeamDatabaseAPITest, TransactionsWorkOnTheStoredValue)
{
    User me;
    me.groupId = "G1";
    database.SetUser(me);
    tree->Put("messages/G1/-M1", R"({"text":"HINT|1|a","messageType":1})");
    // Builds the change that a transaction applies to the stored text. Returning nullopt leaves
    // the message as it is, which happens when five helps are reached or this helper is already
    // listed. The helper is captured by value because the function runs after help has returned.
    const auto help = [](std::string helper) {
        return [helper](const std::string& stored) -> std::optional<std::string> {
            auto request = team_texts::ReadHintRequest(stored);
            if (request.helpCount >= 5 || std::ranges::find(request.helperIds, helper) != request.helperIds.end())
                return std::nullopt;
            ++request.helpCount;
            request.helperIds.push_back(helper);
            return team_texts::WriteHintRequest(request);
        };
    };
    std::vector<bool> changed;
    // Both calls are queued before the engine steps. The first turns "HINT|1|a" into "HINT|2|a|b";
    // the second is given that new text, finds b in it and reports false. Working from a value
    // read earlier would have counted b twice.
    database.ChangeMessageText("-M1", help("b"), [&](bool c) { changed.push_back(c); }, {});
    database.ChangeMessageText("-M1", help("b"), [&](bool c) { changed.push_back(c); }, {});
    Step(2);
    EXPECT_EQ(changed, (std::vector<bool>{true, false}));
    EXPECT_EQ(*tree->At("messages/G1/-M1/text").AsText(), "HINT|2|a|b");
    // An edit of a message someone deleted meanwhile does not leave a message of text alone behind.
    database.EditMessage("-M2", "edited", {}, {});
    Step(2);
    EXPECT_TRUE(tree->At("messages/G1/-M2").IsNull());

    std::vector<bool> created;
    database.CreateGroupPropertyIfAbsent("G1", "tournamentData/K", Json(Json::Object{{"Rank", Json(1)}}),
                                         [&](bool c) { created.push_back(c); }, {});
    // The key exists by now, so this reports false and the stored rank stays 1. That lets several
    // players attempt the same creation while one value wins.
    database.CreateGroupPropertyIfAbsent("G1", "tournamentData/K", Json(Json::Object{{"Rank", Json(2)}}),
                                         [&](bool c) { created.push_back(c); }, {});
    // The first list holds ids to add and the second ids to remove. After both calls u2, added
    // twice, is there once and u1 is gone.
    database.ChangeGroupList("G1", "memberIds", {"u2", "u1"}, {}, {}, {});
    database.ChangeGroupList("G1", "memberIds", {"u2"}, {"u1"}, {}, {});
    database.RaiseGroupNumber("G1", "latestMessageTimestamp", 50, {}, {});
    // A lower number is ignored, so an update that arrives late cannot move the timestamp back
    // from 50 to 40.
    database.RaiseGroupNumber("G1", "latestMessageTimestamp", 40, {}, {});
    Step(2);
    EXPECT_EQ(created, (std::vector<bool>{true, false}));
    EXPECT_EQ(tree->At("groups/G1/tournamentData/K/Rank"), Json(1));
    EXPECT_EQ(tree->At("groups/G1/memberIds").Dump(), R"(["u2"])");
    EXPECT_EQ(tree->At("groups/G1/latestMessageTimestamp"), Json(std::int64_t{50}));
}

TEST_F(TeamDatabaseAPITest, BracketIsOneReadLowestFirst)
{
    // Key order and score order differ here, so the expected 100, 200, 300 can come only from
    // sorting by score.
    tree->Put("teamTournamentLeaderboard/TeamTournament_2027_01_05", R"({"1A":300,"2B":100,"3C":200})");
    std::vector<std::pair<std::string, int>> scores;
    database.SearchTeamTournamentLeaderboard("TeamTournament_2027_01_05", [&](const auto& s) { scores = s; }, {});
    Step(2);
    EXPECT_EQ(scores, (std::vector<std::pair<std::string, int>>{{"2B", 100}, {"3C", 200}, {"1A", 300}}));
    // A single read must not leave a listener behind on the bracket.
    EXPECT_EQ(tree->ListenerCount(), 0u);
}

TEST_F(TeamDatabaseAPITest, PostedMessagesAreStampedByTheTree)
{
    User me;
    me.groupId = "G1";
    database.SetUser(me);
    std::vector<std::pair<std::string, std::int64_t>> heard;
    database.ListenForNewMessages(
        [&](const Message& m, const std::string&) { heard.emplace_back(m.text, m.timestamp); }, {});
    // The message carries no timestamp of its own; the listener must hear it once, with the tree's
    // clock value.
    database.PostMessage(Message{.senderNickname = "Ann", .senderUserId = "u1", .text = "hi"}, {}, {});
    Step(3);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, std::int64_t>>{{"hi", tree->nowMs}}));
}

TEST_F(TeamDatabaseAPITest, DeletingATeamTellsFirstAndTakesItsMessagesEitherWay)
{
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "the team's deletion refused" : "the team deleted");
        // Seeded anew in each round, since the first one deletes both the team and its messages.
        tree->Put("groups/G1", R"({"groupId":"G1","groupName":"Owls"})");
        tree->Put("messages/G1/m1", R"({"text":"hi"})");
        tree->written.clear();
        tree->refusedWrites = refused ? std::vector<std::string>{"groups/G1"} : std::vector<std::string>{};
        std::vector<std::string> heard;
        // Both callbacks look at the messages at the moment they are called, which is how the test
        // tells an answer given before the messages go from one given after.
        database.DeleteGroup(
            "G1", [&] { heard.push_back(tree->At("messages/G1").IsNull() ? "done, no messages" : "done"); },
            [&](const std::optional<std::string>&) {
                heard.push_back(tree->At("messages/G1").IsNull() ? "failed, no messages" : "failed");
            });
        Step(3);
        // The answer comes while the messages are still there; they go after it.
        EXPECT_EQ(heard, (std::vector<std::string>{refused ? "failed" : "done"}));
        EXPECT_TRUE(tree->At("messages/G1").IsNull());
        // The refused deletion of the team leaves no entry in the log, so that round shows the
        // messages alone. In the other round the team goes before its messages.
        const std::vector<std::string> writes =
            refused ? std::vector<std::string>{"messages/G1"} : std::vector<std::string>{"groups/G1", "messages/G1"};
        EXPECT_EQ(tree->written, writes);
    }
}

} // namespace
} // namespace quorvel
