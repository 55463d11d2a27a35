/*
 * Drives a running server through connected clients and checks which realtime writes, reads and
 * listens it accepts, depending on who sends them and what the backend group says at that moment.
 * Each test begins with MakeTeam, which builds one team around four players and leaves the team's
 * id and three message keys in the fixture for the test to build paths from. Requests go out
 * through Set, Read, Post or a direct Call, and the verdict is the reply's code, often confirmed
 * by a second Read. Order matters throughout: a backend group call has to come before the realtime
 * writes that depend on it.
 */
#include "engine/storage/Resources.h"
#include "server/ServerFixture.h"
#include "server/realtime/TreeText.h"
#include "wire/Errors.h"
#include "wire/Groups.h"
#include "wire/Realtime.h"

#include <fmt/format.h>

#include <map>
#include <thread>
#include <tuple>

// A hostile client: raw requests over the real server, each trying a write that the rules forbid, refused with
// nothing changed, beside the writes that the team flows make, which pass.

namespace quorvel::server {
namespace {

// Gives an empty view when the value is not a text, so a comparison with an expected text fails
// instead of dereferencing null. The view borrows the string and copies nothing, so a result that
// is kept beyond the statement must be copied first, as the test of two helps does.
std::string_view TextOf(const Json& value)
{
    const std::string* text = value.AsText();
    return text ? std::string_view(*text) : std::string_view();
}

/// A hint request's text once `helper` has helped with it.
std::string Helped(std::string_view request, std::string_view helper)
{
    // Splits at each bar, raises the count in the second field and puts the new helper last.
    // "HINT|1|ann" helped by dan splits into "HINT", "1" and "ann", and comes back as
    // "HINT|2|ann|dan".
    std::vector<std::string> fields;
    for (std::size_t from = 0;;) {
        // For the last field find returns npos, and the oversized length is cut by substr to what
        // is left. That is why the field is stored before the test for npos: leaving the loop
        // first would lose the last helper.
        const std::size_t bar = request.find('|', from);
        fields.emplace_back(request.substr(from, bar - from));
        if (bar == std::string_view::npos)
            break;
        from = bar + 1;
    }
    // The text must have a second field that reads as a number; at and stoi throw otherwise. The
    // first field is written out as HINT whatever it was.
    std::string helped = fmt::format("HINT|{}", std::stoi(fields.at(1)) + 1);
    // Starts at 2 because the first two fields have just been written anew. Earlier helpers keep
    // their order.
    for (std::size_t i = 2; i < fields.size(); ++i)
        helped += "|" + fields[i];
    return helped + "|" + std::string(helper);
}

// Owns its connection through the unique_ptr, so a Someone can be moved but not copied, and the
// connection ends with it. Helpers and test tables therefore take it by const reference.
struct Someone {
    std::unique_ptr<TestClient> client;
    std::string id;

    // Lets a request read as ann->Call(...). It is const yet gives a client that can be changed,
    // so helpers that hold a const Someone can still send requests.
    TestClient* operator->() const { return client.get(); }
};

// Holds the players and the ids that MakeTeam fills in. Until MakeTeam has run, gid is empty and
// the players have no client, so Team, Post and the requests through ann, bob, cat or zed depend
// on it.
class RulesOverTheWireTest : public ServerTest {
protected:
    Someone Arrive()
    {
        // The id is known only after the login, so it is filled in second. Paths, sender fields
        // and backend entity keys are all built from it.
        Someone someone{Connect(), {}};
        someone.id = someone->LoginWithDevice();
        return someone;
    }

    /// A player of another instance on the same database, so that its writes and the first instance's really run
    /// side by side rather than one after the other in one committer.
    static Someone ArriveAt(Server& instance)
    {
        Someone someone{ConnectTo(instance), {}};
        someone.id = someone->LoginWithDevice();
        return someone;
    }

    // Takes the value as JSON text, not as a plain string: a text needs its own quotes, as in '"'
    // + gid + '"', and "null" removes the node. The reply is returned unjudged, so the caller says
    // whether it should pass or be refused.
    static Reply<wire::Nothing> Set(const Someone& who, std::string path, std::string_view value)
    {
        return who->Call(wire::RealtimeSet{.Path = std::move(path), .Value = Parsed(value)});
    }

    // A failed read is recorded as a test failure and then gives a null value, which is also what
    // an absent node reads as. The test goes on, so one failed read does not hide the checks after
    // it.
    static Json Read(const Someone& who, std::string path)
    {
        const auto read = who->Call(wire::RealtimeRead{.Path = path});
        EXPECT_TRUE(read) << path << ": " << (read.fault ? read.fault->Message : "");
        return read ? read->Value : Json();
    }

    // Integer division drops the remainder, so 1999 gives 1. Entries in memberIds_v2 are written
    // with this figure, while the record's timestamp and latestMessageTimestamp take the clock's
    // value undivided.
    std::int64_t NowSeconds() const { return clock->Now() / 1000; }

    /// ann leads a team; bob is a member; cat has asked to join; zed stands outside. Every step is a write that the
    /// flows make, and each must pass.
    void MakeTeam()
    {
        ann = Arrive();
        bob = Arrive();
        cat = Arrive();
        zed = Arrive();

        // The backend group is made first because its id becomes the key of the realtime record
        // and of the chat, and no path of the team can be written before it is known.
        const auto made = ann->Call(wire::CreateGroup{.GroupName = "Owls"});
        ASSERT_TRUE(made) << made.fault->Message;
        gid = made->Group.Id;
        // Taken once and used for both ann's and bob's entry, so the two carry the same join time.
        const std::string joined = std::to_string(NowSeconds());
        Allowed(Set(ann, "users/" + ann.id, fmt::format(R"({{"nickname":"Ann","groupId":"{}"}})", gid)));
        // The whole record goes in with one write, with ann as its only member and its leader. The
        // doubled braces are literal ones for fmt, and the numbered fields let ann's id be used
        // four times from one argument.
        Allowed(Set(ann, "groups/" + gid,
                    fmt::format(R"({{"groupId":"{0}","groupName":"Owls","groupType":1,"groupAdminId":"{1}",
                        "onlineAdminId":"{1}","memberIds":["{1}"],"memberIds_v2":{{"{1}":{2}}},
                        "timestamp":{3}}})",
                                gid, ann.id, joined, clock->Now())));

        const wire::EntityKey group{.Id = gid, .Type = std::string(wire::EntityGroupType)};
        // Applying and being accepted is what makes bob a member in the backend group. It has to
        // come before his entry below, since the same kind of entry is refused to zed, whom the
        // backend does not hold.
        ASSERT_TRUE(bob->Call(wire::ApplyToGroup{.Group = group}));
        ASSERT_TRUE(ann->Call(wire::AcceptGroupApplication{
            .Group = group, .Entity = {.Id = bob.id, .Type = std::string(wire::EntityPlayerType)}}));
        Allowed(Set(bob, "users/" + bob.id, fmt::format(R"({{"nickname":"Bob","groupId":"{}"}})", gid)));
        Allowed(Set(bob, Team("memberIds_v2/" + bob.id), joined));
        // Later checks lean on this brilliance of 5: a team strength of 5 is accepted and one of 6
        // is refused.
        Allowed(Set(bob, Team("leaderboard/" + bob.id), fmt::format(R"({{"userId":"{}","brilliance":5}})", bob.id)));

        // cat applies but is not accepted, which leaves an applicant in the fixture. The
        // application must precede the requestMemberIds_v2 mark, and the mark must precede the
        // request message posted below; without them both are refused.
        ASSERT_TRUE(cat->Call(wire::ApplyToGroup{.Group = group}));
        Allowed(Set(cat, "users/" + cat.id, fmt::format(R"({{"nickname":"Cat","requestGroupIds":["{}"]}})", gid)));
        Allowed(Set(cat, Team("requestMemberIds_v2/" + cat.id), "1"));
        Allowed(Set(zed, "users/" + zed.id, R"({"nickname":"Zed"})"));

        // Keeps the keys of a plain chat line, a hint request that nobody has helped with, and
        // cat's waiting request to join. The tests address these three messages by key.
        chat = Post(bob, 0, "hello");
        hint = Post(bob, 1, "HINT|0");
        join = Post(cat, 1, "JOIN|" + cat.id);
    }

    // Needs gid to be set. Team("") gives the team's own path with a slash at its end, which the
    // updates of several children use as their base.
    std::string Team(std::string_view below) const { return fmt::format("groups/{}/{}", gid, below); }

    /// Three more in the team's backend group: a team tournament takes teams of five.
    void FillToFive()
    {
        // With ann and bob these make five. Only backend calls are made here: the three write
        // nothing to the realtime record themselves, so they bring no brilliance to the team's
        // board.
        const wire::EntityKey group{.Id = gid, .Type = std::string(wire::EntityGroupType)};
        for (int i = 0; i < 3; ++i) {
            Someone member = Arrive();
            ASSERT_TRUE(member->Call(wire::ApplyToGroup{.Group = group}));
            ASSERT_TRUE(ann->Call(wire::AcceptGroupApplication{
                .Group = group, .Entity = {.Id = member.id, .Type = std::string(wire::EntityPlayerType)}}));
            // Moved into the fixture so that the connection lives as long as the test instead of
            // closing at the end of this round.
            more.push_back(std::move(member));
        }
    }

    // Pushes one message under the sender's own id and returns the key the server chose, or an
    // empty key after recording a failure. The text is pasted between quotes as it is, so it must
    // not hold quotes or backslashes. The timestamp is the placeholder that the server fills in,
    // because a time chosen by the sender is refused.
    std::string Post(const Someone& who, int type, std::string_view text)
    {
        const auto pushed = who->Call(wire::RealtimePush{
            .Path = "messages/" + gid,
            .Value = Parsed(fmt::format(R"({{"senderNickname":"n","senderUserId":"{}","text":"{}","time":"t",
                "timestamp":{{".sv":"timestamp"}},"messageType":{}}})",
                                        who.id, text, type))});
        EXPECT_TRUE(pushed) << text << ": " << (pushed.fault ? pushed.fault->Message : "");
        return pushed ? pushed->Key : "";
    }

    /// What reaches the client's listeners until it has been silent for a moment, by listener.
    static std::map<std::uint64_t, std::vector<wire::RealtimeViewChange>> Heard(const Someone& who)
    {
        std::map<std::uint64_t, std::vector<wire::RealtimeViewChange>> heard;
        // Ends when 500 ms pass without an event, so a call takes at least that long. It drains
        // the events of all the client's listeners at once: a second call shows only what came
        // later, and a caller interested in two listeners has to keep the map.
        while (const std::optional<wire::Event> event = who->NextEvent(std::chrono::milliseconds(500))) {
            // An event that does not read as a view change is recorded as a failure and skipped,
            // and the draining goes on.
            Result<wire::RealtimeViewChange> change = FromJsonValue<wire::RealtimeViewChange>(event->Body);
            EXPECT_TRUE(change) << event->Body.Dump();
            if (change)
                heard[change->ListenerId].push_back(*std::move(change));
        }
        return heard;
    }

    // Records a failure with the server's message but does not stop the test, so a chain of writes
    // shows each one that was refused.
    static void Allowed(const Reply<wire::Nothing>& reply)
    {
        EXPECT_TRUE(reply) << (reply.fault ? reply.fault->Message : "");
    }

    Someone ann, bob, cat, zed;
    // Nothing reads these players back; they are held for the sake of their connections.
    std::vector<Someone> more;
    std::string gid, chat, hint, join;
};

TEST_P(RulesOverTheWireTest, EachForbiddenWriteIsRefusedAndChangesNothing)
{
    MakeTeam();
    // A fatal assertion returns only from the helper it stands in. Without this check the test
    // would go on with an empty gid or players that have no client.
    if (HasFatalFailure())
        return;
    const std::string message = "messages/" + gid;
    const std::string board = "teamTournamentLeaderboard/TeamTournament_1_1/" + gid;
    // Each row is one write by one player, with the record that is read before and after it.
    // Several rows differ from an accepted write in a single respect: the sender, the id in the
    // path or the value. That shows which of them the refusal hangs on.
    const struct {
        std::string what;
        // A reference, since a Someone cannot be copied. The fixture's players outlive the table.
        const Someone& who;
        std::string path;
        std::string value;
        /// The record that must stay as it was.
        std::string record;
    } cases[] = {
        {"another player's nickname", zed, "users/" + bob.id + "/nickname", R"("pwned")", "users/" + bob.id},
        {"a member moves the admin out", bob, "users/" + ann.id + "/groupId", R"("")", "users/" + ann.id},
        {"a stranger joins someone to the team", zed, "users/" + cat.id + "/groupId", '"' + gid + '"',
         "users/" + cat.id},
        {"a member erases another's inbox", bob, "users/" + ann.id + "/inboxMessages", R"(["KICK"])",
         "users/" + ann.id},
        {"a stranger renames the team", zed, Team("groupName"), R"("Mine")", "groups/" + gid},
        {"a member renames the team", bob, Team("groupName"), R"("Mine")", "groups/" + gid},
        {"a member takes the lead", bob, Team("groupAdminId"), '"' + bob.id + '"', "groups/" + gid},
        {"a stranger joins without the backend", zed, Team("memberIds_v2/" + zed.id), std::to_string(NowSeconds()),
         "groups/" + gid},
        {"a member backdates its join", bob, Team("memberIds_v2/" + bob.id), "1", "groups/" + gid},
        {"a stranger comes online", zed, Team("onlineMemberIds_v3/" + zed.id), "1", "groups/" + gid},
        {"a member takes the admin out", bob, Team("memberIds_v2/" + ann.id), "null", "groups/" + gid},
        {"a stranger withdraws another's request", zed, Team("requestMemberIds_v2/" + cat.id), "null", "groups/" + gid},
        {"a stranger writes the leaderboard", zed, Team("leaderboard/" + zed.id),
         fmt::format(R"({{"userId":"{}","brilliance":999}})", zed.id), "groups/" + gid},
        {"a member moves the newest message back", bob, Team("latestMessageTimestamp"), "-1", "groups/" + gid},
        {"a member deletes the team", bob, "groups/" + gid, "null", "groups/" + gid},
        {"a tournament begun from one entry", bob, Team("tournamentData/TeamTournament_1_1/UserData/" + bob.id),
         R"({"StartScore":5})", "groups/" + gid},
        {"a write under a team that does not exist", zed, "groups/1NOPE/onlineMemberIds_v3/" + zed.id, "1",
         "groups/1NOPE"},
        {"a stranger posts", zed, message + "/forged",
         fmt::format(R"({{"senderUserId":"{}","text":"hi","timestamp":{{".sv":"timestamp"}},"messageType":0}})",
                     zed.id),
         message + "/forged"},
        {"a member posts as another", bob, message + "/forged",
         fmt::format(R"({{"senderUserId":"{}","text":"hi","timestamp":{{".sv":"timestamp"}},"messageType":0}})",
                     ann.id),
         message + "/forged"},
        {"a member stamps its own time", bob, message + "/forged",
         fmt::format(R"({{"senderUserId":"{}","text":"hi","timestamp":1,"messageType":0}})", bob.id),
         message + "/forged"},
        {"an applicant asks for another", cat, message + "/forged",
         fmt::format(R"({{"senderUserId":"{}","text":"JOIN|{}","timestamp":{{".sv":"timestamp"}},"messageType":1}})",
                     cat.id, zed.id),
         message + "/forged"},
        {"a member edits a chat line", bob, message + "/" + chat + "/text", R"("edited")", message + "/" + chat},
        {"a help that counts twice", ann, message + "/" + hint + "/text", fmt::format(R"("HINT|2|{0}|{0}")", ann.id),
         message + "/" + hint},
        {"a member helps its own request", bob, message + "/" + hint + "/text", fmt::format(R"("HINT|1|{}")", bob.id),
         message + "/" + hint},
        {"a member deletes a fresh chat line", bob, message + "/" + chat, "null", message + "/" + chat},
        {"a member deletes a waiting request to join", bob, message + "/" + join, "null", message + "/" + join},
        {"a stranger deletes a message", zed, message + "/" + chat, "null", message + "/" + chat},
        {"a literal server time", bob, "servertime", "5", "servertime"},
        {"a stranger posts a team's strength", zed, board, "999", board},
        {"a word's meaning", bob, "dict/cat", R"("forged")", ""},
        {"another player's record made", zed, "users/nobody", '"' + gid + '"', "users/nobody"},
        {"the admin writes a member's nickname", ann, "users/" + bob.id + "/nickname", R"("Bobby")", "users/" + bob.id},
        {"the admin puts a stranger in the team", ann, "users/" + zed.id + "/groupId", '"' + gid + '"',
         "users/" + zed.id},
        {"the admin clears a member still in the backend group", ann, "users/" + bob.id + "/groupId", R"("")",
         "users/" + bob.id},
        {"the admin hands over to a stranger", ann, Team("groupAdminId"), '"' + zed.id + '"', "groups/" + gid},
        {"the admin changes the team's id", ann, Team("groupId"), R"("1ELSE")", "groups/" + gid},
        {"a member takes another offline", bob, Team("onlineMemberIds_v3/" + ann.id), "null", "groups/" + gid},
        {"a member writes another's entry", bob, Team("leaderboard/" + ann.id),
         fmt::format(R"({{"userId":"{}","brilliance":0}})", ann.id), "groups/" + gid},
        {"a stranger asks for another", zed, Team("requestMemberIds_v2/" + cat.id), "null", "groups/" + gid},
        {"a member asks to join its own team", bob, Team("requestMemberIds_v2/" + bob.id), "1", "groups/" + gid},
        {"a stranger empties the request list", zed, Team("requestMemberIds"), "null", "groups/" + gid},
        {"a stranger acts for the team", zed, Team("onlineAdminId"), '"' + zed.id + '"', "groups/" + gid},
        {"a stranger marks the newest message", zed, Team("latestMessageTimestamp"), std::to_string(clock->Now()),
         "groups/" + gid},
        {"a stranger asks to join before marking its request", zed, message + "/forged",
         fmt::format(R"({{"senderUserId":"{0}","text":"JOIN|{0}","timestamp":{{".sv":"timestamp"}},"messageType":1}})",
                     zed.id),
         message + "/forged"},
        {"an applicant chats", cat, message + "/forged",
         fmt::format(R"({{"senderUserId":"{}","text":"hi","timestamp":{{".sv":"timestamp"}},"messageType":0}})",
                     cat.id),
         message + "/forged"},
        {"a member edits a request to join", ann, message + "/" + join + "/text",
         '"' + std::string("JOIN|") + zed.id + '"', message + "/" + join},
        {"a member changes a request's sender", ann, message + "/" + hint + "/senderUserId", '"' + ann.id + '"',
         message + "/" + hint},
        {"a help in another's name", ann, message + "/" + hint + "/text", fmt::format(R"("HINT|1|{}")", cat.id),
         message + "/" + hint},
        {"a member deletes an open hint request", bob, message + "/" + hint, "null", message + "/" + hint},
        {"the server's clock removed", bob, "servertime", "null", "servertime"},
        {"a member posts another team's strength", bob, "teamTournamentLeaderboard/TeamTournament_1_1/1ELSE", "5",
         "teamTournamentLeaderboard/TeamTournament_1_1/1ELSE"},
        {"a strength that is no number", bob, board, R"("a")", board},
        {"a team of two sets itself up for a tournament", bob, Team("tournamentData/TeamTournament_2_1"),
         fmt::format(R"({{"HasStartedEvent":true,"EventStartDate":"2/1","groupIds":["{}"]}})", gid), "groups/" + gid},
        // A property that no game can read would hide the team from every player's list of teams.
        {"a stranger turns the old presence list into a number", zed, Team("onlineMemberIds"), "7", "groups/" + gid},
        {"a member turns the tournaments into a text", bob, Team("tournamentData"), R"("x")", "groups/" + gid},
    };
    // The clock takes the placeholder but not a literal number, which the table tries with 5. This
    // write also gives the row that removes the clock something to remove.
    Allowed(Set(bob, "servertime", R"({".sv":"timestamp"})"));
    // What some of the refused writes would take away.
    Allowed(Set(ann, Team("onlineMemberIds_v3/" + ann.id), "1"));
    // This is the plain list of requests, a separate property from the requestMemberIds_v2 map
    // that MakeTeam has already marked. The row that empties the list needs it to hold cat.
    Allowed(Set(cat, Team("requestMemberIds"), fmt::format(R"(["{}"])", cat.id)));
    for (const auto& test : cases) {
        // ann does the reading because the chat is closed to those outside the team. A row with an
        // empty record, the word's meaning, is judged by its code alone.
        const Json before = test.record.empty() ? Json() : Read(ann, test.record);
        const auto refused = Set(test.who, test.path, test.value);
        EXPECT_EQ(refused.Code(), wire::Errors::Forbidden) << test.what;
        // The refusal code alone would not show that nothing was stored, so the record is read
        // again and compared as a whole. For a record that did not exist, both reads give null.
        if (!test.record.empty())
            EXPECT_EQ(Read(ann, test.record), before) << test.what << ": " << test.record << " changed";
    }

    // The same forbidden writes by the other kinds of write.
    const Json team = Read(ann, "groups/" + gid);
    // One update carries two children, the second addressed by a path below the team. Neither is
    // allowed to zed, who is not a member.
    EXPECT_EQ(zed->Call(wire::RealtimeUpdate{
                            .Path = "groups/" + gid,
                            .Children = {{"groupName", Json("Mine")}, {"onlineMemberIds_v3/" + zed.id, Json(1)}}})
                  .Code(),
              wire::Errors::Forbidden);
    // The expected value is the current leader, so the comparison itself would succeed. The
    // refusal therefore comes from the rule about who may name a leader and not from a lost race.
    EXPECT_EQ(bob->Call(wire::RealtimeCompareAndSet{
                            .Path = Team("groupAdminId"), .Expected = Json(ann.id), .Value = Json(bob.id)})
                  .Code(),
              wire::Errors::Forbidden);
    // zed gives his own id as the sender and the server's time, so the message is honest in form.
    // What is missing is membership.
    EXPECT_EQ(zed->Call(wire::RealtimePush{.Path = "messages/" + gid,
                                           .Value = Parsed(fmt::format(
                                               R"({{"senderUserId":"{}","text":"hi","timestamp":{{".sv":"timestamp"}},
                                                   "messageType":0}})",
                                               zed.id))})
                  .Code(),
              wire::Errors::Forbidden);
    // A write above the records reaches each, and one refused record refuses it all.
    EXPECT_EQ(bob->Call(wire::RealtimeSet{.Path = "messages/" + gid, .Value = Json()}).Code(), wire::Errors::Forbidden);
    // Covers the update and the compare-and-set above in one comparison. The line after it shows
    // that the chat is still there after bob's attempt to clear it.
    EXPECT_EQ(Read(ann, "groups/" + gid), team);
    EXPECT_FALSE(Read(ann, "messages/" + gid + "/" + chat).IsNull());

    // Only members read the chat, a page of it too, and a stranger hears so before the shape of the query.
    EXPECT_EQ(zed->Call(wire::RealtimeRead{.Path = "messages/" + gid}).Code(), wire::Errors::Forbidden);
    // The same page is used for reading and for listening, so membership is the only thing that
    // differs between the players who send it.
    const wire::realtime::RealtimeQuery page{.OrderBy = "$key", .LimitToLast = 500};
    EXPECT_EQ(zed->Call(wire::RealtimeRead{.Path = "messages/" + gid, .Query = page}).Code(), wire::Errors::Forbidden);
    EXPECT_EQ(zed->Call(wire::RealtimeRead{.Path = "messages/" + gid,
                                           .Query = wire::realtime::RealtimeQuery{.OrderBy = "text"}})
                  .Code(),
              wire::Errors::Forbidden);
    // ann passes the membership check, so the undeclared ordering by "text" is reached and
    // answered as a bad request. The same query from zed just above got the refusal instead.
    EXPECT_EQ(ann->Call(wire::RealtimeRead{.Path = "messages/" + gid,
                                           .Query = wire::realtime::RealtimeQuery{.OrderBy = "text"}})
                  .Code(),
              wire::Errors::BadRequest);
    const Reply<wire::RealtimeNode> paged = ann->Call(wire::RealtimeRead{.Path = "messages/" + gid, .Query = page});
    // Fatal, because the next line reads the page's value.
    ASSERT_TRUE(paged) << paged.fault->Message;
    EXPECT_FALSE(paged->Value[chat].IsNull()) << paged->Value.Dump();
    // cat has a waiting request but is not yet a member, and listening is held to the same rule as
    // reading.
    EXPECT_EQ(cat->Call(wire::RealtimeListen{.ListenerId = 1, .Path = "messages/" + gid, .Query = page}).Code(),
              wire::Errors::Forbidden);
    // The limit to members is the chat's. A stranger may read the team's record, and reading a
    // player that does not exist succeeds as well.
    EXPECT_TRUE(zed->Call(wire::RealtimeRead{.Path = "groups/" + gid}));
    EXPECT_TRUE(zed->Call(wire::RealtimeRead{.Path = "users/nobody"}));
}

TEST_P(RulesOverTheWireTest, TheFlowsWritesPass)
{
    MakeTeam();
    if (HasFatalFailure())
        return;
    // Has to come before the tournament is set up: the table of refused writes shows the same
    // set-up failing for a team of two.
    FillToFive();
    const std::string message = "messages/" + gid;
    Allowed(Set(ann, Team("groupName"), R"("Larks")"));
    Allowed(Set(bob, Team("onlineMemberIds_v3/" + bob.id), "1"));
    // bob is an ordinary member and may act for the team, while the same write by zed is refused.
    // This is onlineAdminId, not groupAdminId, which bob may not take.
    Allowed(Set(bob, Team("onlineAdminId"), '"' + bob.id + '"'));
    Allowed(Set(bob, Team("latestMessageTimestamp"), std::to_string(clock->Now())));
    // The request stood at "HINT|0", so one help raises the count by one and adds the helper's own
    // id. bob could not do this, since he asked.
    Allowed(Set(ann, message + "/" + hint + "/text", fmt::format(R"("HINT|1|{}")", ann.id)));
    Allowed(Set(bob, "teamTournamentLeaderboard/TeamTournament_1_1/" + gid, "5"));
    // The record of the tournament is made whole, with bob's entry inside it. Beginning it from
    // the entry alone is refused, so the entry's own write comes only after this one.
    Allowed(Set(bob, Team("tournamentData/TeamTournament_1_1"),
                fmt::format(R"({{"HasStartedEvent":true,"EventStartDate":"1/1","groupIds":["{0}"],
                    "UserData":{{"{1}":{{"StartScore":5}}}}}})",
                            gid, bob.id)));
    Allowed(Set(bob, Team("tournamentData/TeamTournament_1_1/UserData/" + bob.id), R"({"StartScore":5,"EndScore":7})"));
    // The admin declines cat's request and takes out the request message.
    const wire::EntityKey group{.Id = gid, .Type = std::string(wire::EntityGroupType)};
    // The backend drops the application first, and then the mark and the message that went with it
    // are cleared from the realtime side.
    ASSERT_TRUE(ann->Call(wire::RemoveGroupApplication{
        .Group = group, .Entity = {.Id = cat.id, .Type = std::string(wire::EntityPlayerType)}}));
    Allowed(Set(ann, Team("requestMemberIds_v2/" + cat.id), "null"));
    Allowed(Set(ann, message + "/" + join, "null"));
    // The admin hands over, in the backend group first, tells the new leader, and leaves, the backend group first.
    ASSERT_TRUE(
        ann->Call(wire::ChangeMemberRole{.Group = group,
                                         .Members = {{.Id = bob.id, .Type = std::string(wire::EntityPlayerType)}},
                                         .OriginRoleId = std::string(wire::RoleMemberId),
                                         .DestinationRoleId = std::string(wire::RoleAdminId)}));
    // bob already has the admins' role in the backend group when ann names him here. Naming zed,
    // whom the backend does not hold, is refused in the table above.
    Allowed(Set(ann, Team("groupAdminId"), '"' + bob.id + '"'));
    // Sent after the lead has changed hands. The same note is refused in a later test where no
    // hand-over has taken place.
    Allowed(Set(ann, "users/" + bob.id + "/inboxMessages", R"(["INBOX|You have become the team leader"])"));
    ASSERT_TRUE(ann->Call(
        wire::RemoveMembers{.Group = group, .Members = {{.Id = ann.id, .Type = std::string(wire::EntityPlayerType)}}}));
    EXPECT_TRUE(Read(bob, Team("memberIds_v2/" + ann.id)).IsNull()) << "the backend group's leave takes the entry";
    Allowed(Set(ann, "users/" + ann.id + "/groupId", R"("")"));
    // The entry is already gone, as the read above shows, so this removes nothing. It must still
    // be accepted, since ann's device sends it without knowing that.
    Allowed(Set(ann, Team("memberIds_v2/" + ann.id), "null"));
    Allowed(Set(ann, Team("memberIds"), "null"));
    // ann has left, so bob does the reading. The lead he was given and the help ann gave must both
    // outlast her leaving.
    EXPECT_EQ(TextOf(Read(bob, Team("groupAdminId"))), bob.id);
    EXPECT_EQ(Read(bob, message + "/" + hint + "/text"), Json(fmt::format("HINT|1|{}", ann.id)));
}

TEST_P(RulesOverTheWireTest, TheAdminAcceptsAndKicksAndTheKickedCannotComeBack)
{
    MakeTeam();
    if (HasFatalFailure())
        return;
    const wire::EntityKey group{.Id = gid, .Type = std::string(wire::EntityGroupType)};
    const wire::EntityKey entity{.Id = cat.id, .Type = std::string(wire::EntityPlayerType)};
    const std::string joined = std::to_string(NowSeconds());

    // Before the backend takes cat in, the admin cannot put cat in the team.
    EXPECT_EQ(Set(ann, "users/" + cat.id + "/groupId", '"' + gid + '"').Code(), wire::Errors::Forbidden);
    EXPECT_EQ(Set(ann, Team("memberIds_v2/" + cat.id), joined).Code(), wire::Errors::Forbidden);

    ASSERT_TRUE(ann->Call(wire::AcceptGroupApplication{.Group = group, .Entity = entity}));
    Allowed(Set(ann, Team("memberIds_v2/" + cat.id), joined));
    Allowed(Set(ann, Team("requestMemberIds_v2/" + cat.id), "null"));
    Allowed(Set(ann, Team("leaderboard/" + cat.id), fmt::format(R"({{"userId":"{}"}})", cat.id)));
    // One update moves cat into the team and clears the list of requests; a null child removes its
    // node.
    Allowed(ann->Call(wire::RealtimeUpdate{.Path = "users/" + cat.id,
                                           .Children = {{"groupId", Json(gid)}, {"requestGroupIds", Json()}}}));
    Allowed(Set(cat, Team("onlineMemberIds_v3/" + cat.id), "1"));
    EXPECT_TRUE(cat->Call(wire::RealtimeRead{.Path = "messages/" + gid}));
    // Cat and bob listen to the chat, a page of it and one message.
    const wire::realtime::RealtimeQuery page{.OrderBy = "$key", .LimitToLast = 500};
    // Listener ids are chosen by the client, so cat and bob can both use 5. cat's second listener
    // is on a single message, to show that the kick ends that one too and not just the page.
    ASSERT_TRUE(cat->Call(wire::RealtimeListen{.ListenerId = 5, .Path = "messages/" + gid, .Query = page}));
    ASSERT_TRUE(cat->Call(wire::RealtimeListen{.ListenerId = 6, .Path = "messages/" + gid + "/" + chat}));
    ASSERT_TRUE(bob->Call(wire::RealtimeListen{.ListenerId = 5, .Path = "messages/" + gid, .Query = page}));
    // The one event is the listener's first view. Reading it here also drains cat's listener 6, so
    // whatever is heard later comes from the kick onwards.
    EXPECT_EQ(Heard(cat)[5].size(), 1u);
    EXPECT_EQ(Heard(bob)[5].size(), 1u);

    // While the backend still holds cat, the admin cannot clear cat's team from cat's record.
    EXPECT_EQ(Set(ann, "users/" + cat.id + "/groupId", R"("")").Code(), wire::Errors::Forbidden);
    // The same message the refusal above hinged on is now out of the way: once cat is removed
    // here, clearing cat's groupId passes further down.
    ASSERT_TRUE(ann->Call(wire::RemoveMembers{.Group = group, .Members = {entity}}));
    // The backend group decides: cat's entry went with cat, and cat is out before the admin's device writes a thing.
    // Each of cat's listeners of the chat ends with one error and hears nothing after it; bob's goes on.
    EXPECT_TRUE(Read(ann, Team("memberIds_v2/" + cat.id)).IsNull());
    // Posted after the removal on purpose. If one of cat's page listeners were still live, this
    // message would reach it as a second change and break the count below.
    Post(bob, 0, "cat is gone");
    std::map<std::uint64_t, std::vector<wire::RealtimeViewChange>> catHeard = Heard(cat);
    // The count is asserted fatally before the first change is read, so an empty list cannot be
    // indexed.
    for (const std::uint64_t listener : {5, 6}) {
        ASSERT_EQ(catHeard[listener].size(), 1u) << listener;
        EXPECT_NE(catHeard[listener][0].Error.find("Permission denied"), std::string::npos)
            << catHeard[listener][0].Error;
    }
    // bob's first view was drained earlier, so the one change left is the message he has just
    // posted.
    EXPECT_EQ(Heard(bob)[5].size(), 1u);
    EXPECT_EQ(cat->Call(wire::RealtimeListen{.ListenerId = 5, .Path = "messages/" + gid, .Query = page}).Code(),
              wire::Errors::Forbidden);
    // The member entry is already gone, but the leader's device sends its full clean-up, which has
    // to be accepted. The paths are relative to the team.
    Allowed(ann->Call(wire::RealtimeUpdate{.Path = Team(""),
                                           .Children = {{"memberIds_v2/" + cat.id, Json()},
                                                        {"leaderboard/" + cat.id, Json()},
                                                        {"onlineMemberIds_v3/" + cat.id, Json()}}}));
    // Clearing cat's groupId was refused while the backend still held cat; now it passes, together
    // with the notice in the inbox.
    Allowed(ann->Call(wire::RealtimeUpdate{
        .Path = "users/" + cat.id, .Children = {{"groupId", Json("")}, {"inboxMessages", Parsed(R"(["KICK"])")}}}));

    // Cat is out: no way back in but the backend's, and the chat is closed.
    const Json team = Read(ann, "groups/" + gid);
    // The same join time and path that ann was allowed to write earlier. It is refused now because
    // the backend no longer holds cat.
    EXPECT_EQ(Set(cat, Team("memberIds_v2/" + cat.id), joined).Code(), wire::Errors::Forbidden);
    EXPECT_EQ(Set(cat, Team("onlineMemberIds_v3/" + cat.id), "1").Code(), wire::Errors::Forbidden);
    EXPECT_EQ(Read(ann, "groups/" + gid), team);
    EXPECT_EQ(cat->Call(wire::RealtimeRead{.Path = "messages/" + gid}).Code(), wire::Errors::Forbidden);
    // Being out of the team does not close a player's own record: cat reads there that the team
    // has let cat go.
    EXPECT_EQ(Read(cat, "users/" + cat.id)["inboxMessages"], Parsed(R"(["KICK"])"));
}

TEST_P(RulesOverTheWireTest, TwoHelpsAtOnceBothCountAndASecondSetUpNeverOverwritesTheFirst)
{
    MakeTeam();
    if (HasFatalFailure())
        return;
    const std::string text = "messages/" + gid + "/" + hint + "/text";
    const Json asked("HINT|0");
    // Both help from the same copy at once: one commits, the other sees the text it lost to, and helps again on it.
    const auto help = [&](const Someone& who, std::optional<wire::RealtimeCompared>& done) {
        Json expected = asked;
        // If ann commits first, the text becomes "HINT|1|ann"; dan's attempt on "HINT|0" then
        // fails, hands back that text, and dan's next one writes "HINT|2|ann|dan". Five attempts
        // bound the loop, so a help that keeps losing ends the test with a failure instead of
        // hanging it.
        for (int attempt = 0; attempt < 5; ++attempt) {
            const auto tried = who->Call(wire::RealtimeCompareAndSet{
                .Path = text, .Expected = expected, .Value = Json(Helped(TextOf(expected), who.id))});
            if (!tried)
                return;
            // Stored before the check, so that the caller sees the last answer even when nothing
            // was committed. If the first call already fails, it stays empty and the assertion
            // after the threads catches that.
            done = *tried;
            if (tried->Committed)
                return;
            expected = tried->Current;
        }
    };
    // On PostgreSQL dan comes through a second instance, as two players behind a load balancer would.
    std::unique_ptr<Server> other;
    if (Kind() == db::Kind::Postgres) {
        other = StartInstance();
        ASSERT_TRUE(other);
    }
    // Falls back to the first server when no second one was started. The rest of the test does not
    // need to know which server dan is on.
    Someone dan = other ? ArriveAt(*other) : Arrive();
    const wire::EntityKey group{.Id = gid, .Type = std::string(wire::EntityGroupType)};
    // dan must belong to the backend group before helping, as a helper from outside would be
    // refused.
    ASSERT_TRUE(dan->Call(wire::ApplyToGroup{.Group = group}));
    ASSERT_TRUE(ann->Call(wire::AcceptGroupApplication{
        .Group = group, .Entity = {.Id = dan.id, .Type = std::string(wire::EntityPlayerType)}}));
    std::optional<wire::RealtimeCompared> first, second;
    // Each thread uses its own client and writes its own result. The results are read only after
    // both joins, so they need no lock.
    std::thread one([&] { help(ann, first); });
    std::thread two([&] { help(dan, second); });
    one.join();
    two.join();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->Committed && second->Committed);
    // Copied into a string because the value that Read returns is gone after this statement, and
    // the text is compared again later.
    const std::string helped = std::string(TextOf(Read(ann, text)));
    // Either player may win the race, so both orders of the two ids are right; the count must be 2
    // in both.
    EXPECT_TRUE(helped == fmt::format("HINT|2|{}|{}", ann.id, dan.id) ||
                helped == fmt::format("HINT|2|{}|{}", dan.id, ann.id))
        << helped;
    // A helper who comes back from a stale copy is refused, and the helps stay.
    EXPECT_EQ(Set(ann, text, fmt::format(R"("HINT|1|{}")", ann.id)).Code(), wire::Errors::Forbidden);
    EXPECT_EQ(TextOf(Read(ann, text)), helped);

    // Two members set the team up at once, each with its own copy: only one record is ever made.
    FillToFive();
    const std::string event = Team("tournamentData/TeamTournament_2_1");
    // The event's name carries the id of whoever wrote it, so the stored record tells which of the
    // two set-ups was kept.
    const auto setUp = [&](const Someone& who, Reply<wire::Nothing>& answer) {
        answer = Set(who, event,
                     fmt::format(R"({{"HasStartedEvent":true,"EventStartDate":"2/1","EventName":"{}",
                         "UserData":{{"{}":{{"StartScore":1}}}}}})",
                                 who.id, who.id));
    };
    Reply<wire::Nothing> byBob, byDan;
    std::thread three([&] { setUp(bob, byBob); });
    std::thread four([&] { setUp(dan, byDan); });
    three.join();
    four.join();
    // Unequal means one passed and one was refused. Both passing, or both being refused, fails
    // here.
    EXPECT_NE(bool(byBob), bool(byDan)) << "exactly one set-up is made";
    const Json made = Read(ann, event);
    const Someone& winner = byBob ? bob : dan;
    EXPECT_EQ(TextOf(made["EventName"]), winner.id);
    const Someone& loser = byBob ? dan : bob;
    EXPECT_EQ((byBob ? byDan : byBob).Code(), wire::Errors::Forbidden);
    // The loser's copy must not be merged in either: the record holds the winner's entry and none
    // of the loser's.
    EXPECT_TRUE(made["UserData"][loser.id].IsNull());
    // dan's connection is closed before the instance it may belong to is stopped.
    dan.client.reset();
    if (other)
        other->Stop();
}

TEST_P(RulesOverTheWireTest, AMessageATeamTextAndAnInboxHoldOnlyWhatTheFlowsWrite)
{
    MakeTeam();
    FillToFive();
    if (HasFatalFailure())
        return;
    const std::string message = "messages/" + gid;
    const std::string pad(200'000, 'x');
    const std::string wide(60'000, 'w');
    // Unlike Post, takes the whole message as JSON and returns the reply unjudged, so that
    // malformed messages can be sent and their refusal checked.
    const auto post = [&](const Someone& who, std::string_view body) {
        return who->Call(wire::RealtimePush{.Path = message, .Value = Parsed(body)});
    };
    const auto count = [&] { return wire::realtime::ChildrenOf(Read(ann, message)).size(); };
    // The baseline after MakeTeam. The later counts are measured from it: one more after zed's
    // request, two more after bob's longest chat line.
    const std::size_t posted = count();

    // An outsider who has applied and asked posts one request to join, and only one; one who has not applied asks
    // nothing of the team.
    Allowed(Set(zed, "users/" + zed.id, R"({"nickname":"Zed"})"));
    // Refused because zed has not applied to the backend group. The identical write passes two
    // lines further down, after the application.
    EXPECT_EQ(Set(zed, Team("requestMemberIds_v2/" + zed.id), "1").Code(), wire::Errors::Forbidden);
    ASSERT_TRUE(zed->Call(wire::ApplyToGroup{.Group = {.Id = gid, .Type = std::string(wire::EntityGroupType)}}));
    Allowed(Set(zed, Team("requestMemberIds_v2/" + zed.id), "1"));
    const std::string asks = fmt::format(R"({{"senderNickname":"Zed","senderUserId":"{0}","text":"JOIN|{0}","time":"t",
        "timestamp":{{".sv":"timestamp"}},"messageType":1}})",
                                         zed.id);
    EXPECT_TRUE(post(zed, asks));
    // The accepted post was the first request, so the first round here reports itself as request
    // 2.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(post(zed, asks).Code(), wire::Errors::Forbidden) << "request " << i + 2;
    EXPECT_EQ(post(zed, fmt::format(R"({{"senderUserId":"{0}","text":"JOIN|{0}","timestamp":{{".sv":"timestamp"}},
                  "messageType":1,"pad":"{1}"}})",
                                    zed.id, pad))
                  .Code(),
              wire::Errors::Forbidden);
    EXPECT_EQ(count(), posted + 1);

    // What a member posts is a message of one of the kinds, as its kind writes it, within the chat field's bound.
    const auto line = [&](std::string_view type, std::string_view text, std::string_view nickname = "Bob") {
        return fmt::format(R"({{"senderNickname":"{}","senderUserId":"{}","text":"{}","time":"t",
            "timestamp":{{".sv":"timestamp"}},"messageType":{}}})",
                           nickname, bob.id, text, type);
    };
    // Exactly at the bound: 200 characters pass, while 201 are refused in the list below.
    EXPECT_TRUE(post(bob, line("0", std::string(200, 'a'))));
    for (const auto& [what, body] : std::initializer_list<std::pair<std::string_view, std::string>>{
             {"a chat line of 250 KB", line("0", std::string(250'000, 'a'))},
             {"a chat line of 201 characters", line("0", std::string(201, 'a'))},
             {"a chat line with a bell", line("0", "ring\\u0007")},
             {"a sender's name of 60 KB", line("0", "hi", wide)},
             {"a sender's name with a direction override", line("0", "hi", "Bob\\u202e")},
             {"an unknown request", line("1", "XYZ|5")},
             {"a request's kind as a real number", line("1.0", "HINT|5")},
             {"a request's kind as text", line(R"("1")", "HINT|5")},
             {"a chat line's kind as a real number", line("0.0", "hi")},
             {"a chat line's kind as text", line(R"("0")", "hi")},
             {"a kind that is none", line("9", "hi")},
             {"a hint request that starts full", line("1", "HINT|5")},
             {"an info line that is none of the team's", line("2", "free coins")},
         }) {
        // bob is a member and gives his own id and the server's time each time, so the refusal
        // falls on the content and not on the sender.
        EXPECT_EQ(post(bob, body).Code(), wire::Errors::Forbidden) << what;
    }
    EXPECT_EQ(count(), posted + 2);

    // The team's texts are bounded and filtered as its name is, and its settings take what the forms offer.
    const Json team = Read(ann, "groups/" + gid);
    // ann leads the team and may write these properties, as the two accepted writes after the loop
    // show, so it is the value that is refused here and not the writer.
    for (const auto& [what, path, value] :
         std::initializer_list<std::tuple<std::string_view, std::string, std::string>>{
             {"a description of 60 KB", Team("groupDescription"), '"' + wide + '"'},
             {"a description with a bell", Team("groupDescription"), R"("hi\u0007")"},
             {"a join kind that is none", Team("groupType"), "77"},
             {"a join kind as text", Team("groupType"), R"("zzz")"},
             {"a requirement below nothing", Team("requiredBrilliance"), "-5"},
             {"a name on the board of 60 KB", Team("leaderboard/" + ann.id),
              fmt::format(R"({{"userId":"{}","nickname":"{}"}})", ann.id, wide)},
             {"a name on the board with a direction override", Team("leaderboard/" + ann.id),
              fmt::format(R"({{"userId":"{}","nickname":"Ann\u202e\u0007"}})", ann.id)},
         }) {
        EXPECT_EQ(Set(ann, path, value).Code(), wire::Errors::Forbidden) << what;
    }
    // One comparison covers the whole list: none of the refused values has left a trace in the
    // record.
    EXPECT_EQ(Read(ann, "groups/" + gid), team);
    Allowed(Set(ann, Team("groupDescription"), R"("Owls who hoot")"));
    Allowed(Set(ann, Team("requiredBrilliance"), "5000"));

    // No member adds to the leader's inbox, not even the note of a hand-over that has not happened.
    for (const std::string& entries :
         {std::string(R"(["INBOX|You have become the team leader"])"), R"(["INBOX|)" + pad + R"("])",
          std::string(R"(["INBOX|a","INBOX|b","INBOX|c"])")})
        EXPECT_EQ(Set(bob, "users/" + ann.id + "/inboxMessages", entries).Code(), wire::Errors::Forbidden)
            << entries.substr(0, 40);
    // ann's inbox was empty at the start, so null here means that none of the three attempts was
    // stored, not even in part.
    EXPECT_TRUE(Read(ann, "users/" + ann.id + "/inboxMessages").IsNull());

    // The figures of the team's board and tournament are what play gave: a member's brilliance a won level ahead of
    // the statistic at most, a strength no more than the members' brilliance, an entry one level's points at a time.
    const std::string board = "teamTournamentLeaderboard/TeamTournament_1_1/" + gid;
    const std::string entry = Team("tournamentData/TeamTournament_1_1/UserData/" + bob.id);
    EXPECT_EQ(
        Set(bob, Team("leaderboard/" + bob.id), fmt::format(R"({{"userId":"{}","brilliance":2147483647}})", bob.id))
            .Code(),
        wire::Errors::Forbidden);
    // The largest signed 64-bit number, so a sum or comparison that wrapped around would show
    // itself by letting it pass.
    EXPECT_EQ(Set(bob, board, "9223372036854775807").Code(), wire::Errors::Forbidden);
    // bob's 5 is the only brilliance on the team's board: ann's attempts at an entry were refused
    // and the other three have written none. So 6 is one too many and 5 fits exactly.
    EXPECT_EQ(Set(bob, board, "6").Code(), wire::Errors::Forbidden);
    Allowed(Set(bob, board, "5"));
    // The bound on an entry's score holds inside a whole set-up too, not just when the entry is
    // written by itself. The next write is the same but for an EndScore equal to the StartScore,
    // and passes.
    EXPECT_EQ(Set(bob, Team("tournamentData/TeamTournament_1_1"),
                  fmt::format(R"({{"HasStartedEvent":true,"EventStartDate":"1/1","groupIds":["{0}"],
                      "UserData":{{"{1}":{{"StartScore":5,"EndScore":2147483647}}}}}})",
                              gid, bob.id))
                  .Code(),
              wire::Errors::Forbidden);
    Allowed(Set(bob, Team("tournamentData/TeamTournament_1_1"),
                fmt::format(R"({{"HasStartedEvent":true,"EventStartDate":"1/1","groupIds":["{0}"],
                    "UserData":{{"{1}":{{"StartScore":5,"EndScore":5}}}}}})",
                            gid, bob.id)));
    EXPECT_EQ(Set(bob, entry, R"({"HasJoined":true,"StartScore":5,"EndScore":2147483647})").Code(),
              wire::Errors::Forbidden);
    // The stored EndScore is 5, so this is a gain of 12 and passes, while the jump just above does
    // not. HasJoined is new to the entry and is accepted along with it.
    Allowed(Set(bob, entry, R"({"HasJoined":true,"StartScore":5,"EndScore":17})"));
}

TEST_P(RulesOverTheWireTest, TheBackendGroupAloneSaysWhoBelongsAndWhoLeads)
{
    MakeTeam();
    if (HasFatalFailure())
        return;
    const wire::EntityKey group{.Id = gid, .Type = std::string(wire::EntityGroupType)};
    // Removes the caller from the backend group and writes nothing to the realtime record, so what
    // changes there afterwards is the server's doing.
    const auto leave = [&](const Someone& who) {
        return who->Call(wire::RemoveMembers{.Group = group,
                                             .Members = {{.Id = who.id, .Type = std::string(wire::EntityPlayerType)}}});
    };
    const std::string joined = std::to_string(NowSeconds());

    // bob leaves the backend group only: his entry goes with him, and whatever his record or his device still says,
    // he is out.
    ASSERT_TRUE(leave(bob));
    EXPECT_TRUE(Read(ann, Team("memberIds_v2/" + bob.id)).IsNull());
    // The write that let bob in during MakeTeam. Neither his former membership nor the groupId
    // still in his own record brings him back.
    EXPECT_EQ(Set(bob, Team("memberIds_v2/" + bob.id), joined).Code(), wire::Errors::Forbidden);
    EXPECT_EQ(bob->Call(wire::RealtimeRead{.Path = "messages/" + gid}).Code(), wire::Errors::Forbidden);
    EXPECT_EQ(bob->Call(wire::RealtimePush{.Path = "messages/" + gid,
                                           .Value = Parsed(fmt::format(
                                               R"({{"senderUserId":"{}","text":"hi","timestamp":{{".sv":"timestamp"}},
                                                   "messageType":0}})",
                                               bob.id))})
                  .Code(),
              wire::Errors::Forbidden);
    EXPECT_EQ(Set(bob, Team("onlineMemberIds_v3/" + bob.id), "1").Code(), wire::Errors::Forbidden);
    EXPECT_EQ(Set(bob, Team("leaderboard/" + bob.id), fmt::format(R"({{"userId":"{}"}})", bob.id)).Code(),
              wire::Errors::Forbidden);
    // A strength of 5 passed for bob in other tests while he was a member, so the figure is not
    // what is refused.
    EXPECT_EQ(Set(bob, "teamTournamentLeaderboard/TeamTournament_1_1/" + gid, "5").Code(), wire::Errors::Forbidden);

    // cat joins; the leader leaves the backend group without stepping down, and from then on leads nothing.
    ASSERT_TRUE(ann->Call(wire::AcceptGroupApplication{
        .Group = group, .Entity = {.Id = cat.id, .Type = std::string(wire::EntityPlayerType)}}));
    Allowed(Set(cat, Team("memberIds_v2/" + cat.id), joined));
    ASSERT_TRUE(leave(ann));
    // The record still names ann as its leader, which is read back below, yet her writes as leader
    // are refused. The lead is judged by the backend group and not by groupAdminId alone.
    EXPECT_EQ(Set(ann, Team("groupName"), R"("Mine")").Code(), wire::Errors::Forbidden);
    EXPECT_EQ(Set(ann, Team("memberIds_v2/" + cat.id), "null").Code(), wire::Errors::Forbidden);
    EXPECT_EQ(ann->Call(wire::RealtimeSet{.Path = "messages/" + gid, .Value = Json()}).Code(), wire::Errors::Forbidden);
    EXPECT_EQ(TextOf(Read(cat, Team("groupAdminId"))), ann.id);

    // The member who remains takes the admins' role, which a team without one gives, and with it the lead.
    EXPECT_EQ(Set(cat, Team("groupAdminId"), '"' + cat.id + '"').Code(), wire::Errors::Forbidden);
    // Goes through the function of that name instead of the typed request used elsewhere, with the
    // single member id given as a text and not as a list.
    const Reply<Json> promoted = cat->CallFunction(
        "changeMemberRole", Json(Json::Object{{"GroupId", Json(gid)},
                                              {"MemberIDs", Json(cat.id)},
                                              {"OriginRoleId", Json(std::string(wire::RoleMemberId))},
                                              {"DestinationRoleId", Json(std::string(wire::RoleAdminId))}}));
    ASSERT_TRUE(promoted) << promoted.fault->Message;
    // First empties the field that still holds ann's id, then puts cat's there. The rename after
    // it, refused to ann a moment ago, shows that the lead has really moved.
    Allowed(Set(cat, Team("groupAdminId"), R"("")"));
    Allowed(Set(cat, Team("groupAdminId"), '"' + cat.id + '"'));
    Allowed(Set(cat, Team("groupName"), R"("Larks")"));
    EXPECT_EQ(TextOf(Read(cat, Team("groupName"))), "Larks");

    // The record's member entries never pass the team's bound, whatever stale entries it holds.
    std::vector<std::pair<wire::realtime::Path, Json>> stale;
    // The entries gone0 to gone49 belong to no player, as if their owners had left without being
    // taken out of the record.
    for (int i = 0; i < 50; ++i)
        stale.emplace_back(At(Team(fmt::format("memberIds_v2/gone{}", i))), Json(std::int64_t{1}));
    // Written straight into the database, past the rules, because a client would be refused such
    // entries for players whom the backend does not hold.
    db::Database& database = *server->GetContext().database;
    ASSERT_TRUE(database.Write([&](db::Transaction& transaction) {
        return WriteRecords(transaction, database.GetKind(), stale, clock->Now());
    }));
    Someone dan = Arrive();
    ASSERT_TRUE(dan->Call(wire::ApplyToGroup{.Group = group}));
    ASSERT_TRUE(cat->Call(wire::AcceptGroupApplication{
        .Group = group, .Entity = {.Id = dan.id, .Type = std::string(wire::EntityPlayerType)}}));
    // dan is in the backend group, so membership is not the obstacle: the record already lists cat
    // and the fifty, 51 in all. Removing two leaves 49, and dan's entry becomes the fiftieth.
    EXPECT_EQ(Set(dan, Team("memberIds_v2/" + dan.id), joined).Code(), wire::Errors::Forbidden);
    // With cat and fifty stale entries the record lists one too many for dan; once two of them go, dan fits.
    Allowed(cat->Call(wire::RealtimeUpdate{
        .Path = Team(""), .Children = {{"memberIds_v2/gone0", Json()}, {"memberIds_v2/gone1", Json()}}}));
    Allowed(Set(dan, Team("memberIds_v2/" + dan.id), joined));
}

// The tests above are parameterised and run only once they are instantiated, here for both kinds
// of database.
QUORVEL_ON_BOTH_KINDS(RulesOverTheWireTest);

} // namespace
} // namespace quorvel::server
