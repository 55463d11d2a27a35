/*
 * Checks which writes and reads of the realtime tree the rules allow, by putting tables of cases
 * to MayWrite and MayRead and comparing the verdicts. World supplies the facts from memory:
 * records, backend groups, roles and applications, under a fixed clock. World::Writes turns path
 * and value pairs into before-and-after records, MayWrite judges them while asking World for
 * facts, and Expect compares the outcome. Nothing is stored back, so cases share one World and may
 * stand in any order. In several seeded teams the record and the backend group disagree, and many
 * verdicts turn on which of them counts.
 */
#include "server/realtime/Rules.h"

#include "server/realtime/TreeText.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace quorvel::server::realtime {
namespace {

using wire::realtime::WithValueAt;

// Milliseconds, the unit of message stamps, applications and the newest-message mark; the join
// times in memberIds_v2 are in seconds and use the constant below. World::NowMs returns this
// value, so a case can sit one millisecond past a limit and get the same verdict on each run.
constexpr std::int64_t Now = 1'800'000'000'000;
constexpr std::int64_t NowSeconds = Now / 1000;

/// A small world of teams and players, as the rules see it.
class World : public Facts {
public:
    // Seeds four stores that nothing keeps in step: Put fills the records, Member the backend
    // groups, Admin the roles and Applied the applications. A player listed in a team's record has
    // no role there until Member names them, and a backend member need not be in the record.
    // Before changing an entry, look for the cases below that lean on its exact state.
    World()
    {
        // One day before the clock, 1'799'913'600, as text that goes unquoted into the JSON and so
        // parses as a number.
        const std::string joined = std::to_string(NowSeconds - 86400);
        Put("users/ann", R"({"nickname":"Ann","groupId":"1TEAM"})");
        Put("users/bob", R"({"nickname":"Bob","groupId":"1TEAM","inboxMessages":["INFO|hello"]})");
        Put("users/cat", R"({"nickname":"Cat","requestGroupIds":["1TEAM","4ELSE"]})");
        Put("users/dan", R"({"nickname":"Dan","requestGroupIds":["1TEAM"]})");
        Put("users/kim", R"({"nickname":"Kim","groupId":"1TEAM"})");
        Put("users/max", R"({"nickname":"Max","requestGroupIds":["1TEAM","4ELSE"]})");
        Put("users/hal", R"({"nickname":"Hal","groupId":"4ELSE"})");
        Put("users/ivy", R"({"nickname":"Ivy","groupId":"5HAND"})");
        Put("users/jon", R"({"nickname":"Jon","groupId":"5HAND"})");
        Put("users/zed", R"({"nickname":"Zed"})");
        // ned's record still names 5HAND while neither Member nor Admin lists him there, so this
        // groupId is all that ties him to the team when he tells ivy of the lead.
        Put("users/ned", R"({"nickname":"Ned","groupId":"5HAND"})");

        // ann leads; bob is a member; dan has just been accepted in the backend; kim has just been kicked, and his
        // entries are still there; gus left long ago but his entries stayed; cat and max wait on their requests, and
        // zed has applied in the backend but not yet asked the team.
        Put("groups/1TEAM", fmt::format(R"({{"groupId":"1TEAM","groupName":"Owls","groupType":1,
            "groupAdminId":"ann","onlineAdminId":"ann","memberIds":["ann","bob","kim"],
            "memberIds_v2":{{"ann":{0},"bob":{0},"kim":{0}}},"requestMemberIds":["cat","max"],
            "requestMemberIds_v2":{{"cat":1,"max":1}},"onlineMemberIds_v3":{{"ann":1,"bob":1}},
            "onlineMemberIds_v2":["ann","bob"],
            "leaderboard":{{"ann":{{"userId":"ann","brilliance":10}},"bob":{{"userId":"bob","brilliance":5}},
                "gus":{{"userId":"gus","brilliance":2}}}},
            "latestMessageTimestamp":{1},"timestamp":1700000000000,
            "tournamentData":{{"TeamTournament_1_1":{{"HasStartedEvent":true,"EventStartDate":"1/1","Rank":-1,
                "UserData":{{"ann":{{"StartScore":10}},"bob":{{"StartScore":5}},"gus":{{"StartScore":2}}}}}}}}}})",
                                        joined, Now - 60'000));
        // eli and flo are members too, whom the record does not list yet: five, as a team tournament asks.
        Member("1TEAM", {"ann", "bob", "dan", "eli", "flo"});
        Admin("1TEAM", "ann");
        // cat asked again after her last request was posted; max's is in the chat.
        Applied("1TEAM", "cat", Now - 500);
        // max applied 60'000 ms before the clock and m10, the matching JOIN line, is stamped 1'000
        // ms before it, so the chat already shows this application. cat applied 500 ms before the
        // clock, after m4 at 1'000, so a new line from cat is accepted.
        Applied("1TEAM", "max", Now - 60'000);
        Applied("1TEAM", "zed", Now - 60'000);
        Applied("4ELSE", "cat", Now - 60'000);
        // A seeded team that nobody leads; eve has just joined its backend group and taken its admins' role.
        Put("groups/2SEED", R"({"groupId":"2SEED","groupName":"Seeds","groupType":2,"groupAdminId":"",
            "memberIds_v2":{"sim1":0}})");
        Member("2SEED", {"sim1", "eve"});
        Admin("2SEED", "eve");
        // A team from before the member map.
        Put("groups/3OLD", R"({"groupId":"3OLD","groupName":"Old","groupAdminId":"fay","memberIds":["fay","gil"]})");
        Member("3OLD", {"fay", "gil"});
        Admin("3OLD", "fay");
        // hal has just accepted max, who had also asked 1TEAM.
        Put("groups/4ELSE", fmt::format(R"({{"groupId":"4ELSE","groupName":"Else","groupAdminId":"hal",
            "memberIds_v2":{{"hal":{0}}},"requestMemberIds_v2":{{"cat":1}}}})",
                                        joined));
        // max is in this backend group though the record above lists hal alone. That membership
        // lets hal clear the request that max left with 1TEAM.
        Member("4ELSE", {"hal", "max"});
        Admin("4ELSE", "hal");
        // jon has just handed the team over to ivy.
        Put("groups/5HAND", fmt::format(R"({{"groupId":"5HAND","groupName":"Hand","groupAdminId":"ivy",
            "memberIds_v2":{{"ivy":{0},"jon":{0}}}}})",
                                        joined));
        // ned led it before jon, and has just left its backend group.
        Member("5HAND", {"ivy", "jon"});
        Admin("5HAND", "ivy");
        // jon keeps the admins' role after the record has passed to ivy. It makes him a valid
        // target when ivy hands the lead back, but does not let him take it while ivy holds it.
        Admin("5HAND", "jon");
        // ole led this team and left without stepping down; the record still names him, and quin has taken the
        // backend group's admins' role since.
        Put("groups/8LEFT", R"({"groupId":"8LEFT","groupName":"Left","groupType":2,"groupAdminId":"ole",
            "memberIds_v2":{"pam":1,"quin":2}})");
        Member("8LEFT", {"pam", "quin"});
        // ole is in neither set, so the record's groupAdminId is all that links him to the team:
        // enough to step down or clear the chat, not enough to rename, delete or hand over.
        Admin("8LEFT", "quin");
        // leo has just made his backend group.
        Member("6NEW", {"leo"});
        // No record is put for 6NEW, so Writes starts from null and a write of groups/6NEW counts
        // as making the team.
        Admin("6NEW", "leo");
        // A team whose record still lists fifty who are gone; new1 has just joined its backend group.
        std::string listed;
        // Lists s0 to s49, with a comma before each entry but the first so that the text stays
        // valid JSON. At these fifty entries the join of new1 is refused; none of the ids is in
        // the backend group, so new1 may clear one.
        for (int i = 0; i < 50; ++i)
            listed += fmt::format(R"({}"s{}":{})", i ? "," : "", i, joined);
        Put("groups/7FULL", fmt::format(R"({{"groupId":"7FULL","groupName":"Full","groupAdminId":"new1",
            "memberIds_v2":{{{}}}}})",
                                        listed));
        Member("7FULL", {"new1"});
        Admin("7FULL", "new1");

        // Stores a 1TEAM message with a literal stamp, as if posted at that time. The text is
        // pasted into the JSON without escaping, so it must hold no quote mark.
        const auto message = [&](std::string_view id, std::string_view sender, int type, std::string_view text,
                                 std::int64_t stamped) {
            Put(fmt::format("messages/1TEAM/{}", id),
                fmt::format(R"({{"senderNickname":"x","senderUserId":"{}","text":"{}","time":"t","timestamp":{},
                    "messageType":{}}})",
                            sender, text, stamped, type));
        };
        message("m1", "bob", 0, "hi", Now - 1000);
        // A HINT text holds the count of helps and then the helpers' ids. m2, with no help yet,
        // may become HINT|1|ann but not HINT|2|ann, which counts one help as two.
        message("m2", "bob", 1, "HINT|0", Now - 1000);
        // Five helps make a request full: HINT|6 with dan added is refused, and bob as the sender
        // may take the message out. He may not take out m2, whose count is 0.
        message("m3", "bob", 1, "HINT|5|ann|h2|h3|h4|h5", Now - 1000);
        message("m4", "cat", 1, "JOIN|cat", Now - 1000);
        message("m5", "zed", 1, "JOIN|zed", Now - 1000);
        // Thirty days are 2'592'000'000 ms, so m6 is one second older than that and a plain member
        // may take it out. m1 is one second old, and even its sender may not.
        message("m6", "bob", 0, "old", Now - 2'592'001'000);
        // gus is in no backend group, so bob may take out this request although it is fresh, not
        // full and not his own.
        message("m7", "gus", 1, "HINT|1|ann", Now - 1000);
        // The older form holds the bare count without names. A help raises 2 to 3 and moves the
        // text to the newer form with the one known helper, HINT|3|ann, so there can be fewer
        // names than the count says.
        message("m8", "bob", 1, "2", Now - 1000);
        // One help is already recorded. HINT|2|dan would drop ann from the names and
        // HINT|2|ann|ann would let ann help twice; both are refused.
        message("m9", "bob", 1, "HINT|1|ann", Now - 1000);
        message("m10", "max", 1, "JOIN|max", Now - 1000);
        // ann asked for help a moment over four hours ago.
        message("m11", "ann", 1, "HINT|0", Now - 14'400'001);
        // 9GONE has no record and no backend member, so GroupExists says no and even zed, who is
        // in no team, may clear what is left.
        Put("messages/9GONE/m1", R"({"senderUserId":"old","text":"left behind","timestamp":1})");
        Put("messages/8LEFT/m1",
            fmt::format(R"({{"senderUserId":"pam","text":"hi","timestamp":{},"messageType":0}})", Now - 1000));
        // The record of a team whose backend group its leader has just deleted.
        Put("groups/AGONE", R"({"groupId":"AGONE","groupName":"Gone","groupAdminId":"ole"})");
    }

    // Looks up whole records by exact path, so a path below a record finds nothing. An absent
    // record is null without an error, which keeps a missing record apart from a failed read.
    Result<Json> Record(const Path& record) override
    {
        if (failing)
            return Error{"the database is gone"};
        const auto found = records.find(record.Text());
        return found == records.end() ? Json() : found->second;
    }

    // Three outcomes: an error, no value for someone outside the backend group, or a role.
    // Membership is checked before the role, so an entry in admins gives nothing by itself.
    Result<std::optional<std::string>> GroupRole(std::string_view groupId, std::string_view player) override
    {
        if (failing)
            return Error{"the database is gone"};
        const std::pair<std::string, std::string> key{groupId, player};
        if (!backend.contains(key))
            return std::optional<std::string>();
        return std::optional<std::string>(admins.contains(key) ? "admins" : "members");
    }

    // Matches the StartScore values that the 1TEAM record holds for ann and bob. The five backend
    // members of 1TEAM come to 15 together. The board and tournament cases are tuned to these
    // figures, so changing one can turn their verdicts.
    Result<std::int64_t> Brilliance(std::string_view player) override
    {
        if (failing)
            return Error{"the database is gone"};
        return player == "bob" ? 5 : player == "ann" ? 10 : 0;
    }

    // A group exists while it has at least one member. So 1TEAM exists, while AGONE and 9GONE,
    // which have data but no members, do not.
    Result<bool> GroupExists(std::string_view groupId) override
    {
        if (failing)
            return Error{"the database is gone"};
        return std::ranges::any_of(backend, [&](const auto& member) { return member.first == groupId; });
    }

    // Counts backend members, not the record's lists: 1TEAM gives 5 though its record lists three,
    // and 5HAND gives 2.
    Result<std::int64_t> GroupMemberCount(std::string_view groupId) override
    {
        if (failing)
            return Error{"the database is gone"};
        return std::ranges::count_if(backend, [&](const auto& member) { return member.first == groupId; });
    }

    Result<std::optional<std::int64_t>> ApplicationMade(std::string_view groupId, std::string_view player) override
    {
        if (failing)
            return Error{"the database is gone"};
        const auto found = applications.find({std::string(groupId), std::string(player)});
        return found == applications.end() ? std::optional<std::int64_t>() : std::optional(found->second);
    }

    // Collects the chat's messages into one object keyed by message id, or null when there are
    // none. It applies no limit and walks the map in text order, where m10 comes before m2, so the
    // result must not be taken as sorted by time.
    Result<Json> NewestMessages(std::string_view groupId) override
    {
        if (failing)
            return Error{"the database is gone"};
        // The closing slash keeps the prefix from matching a longer id: without it, a chat of
        // 1TEAMS would be swept into that of 1TEAM.
        const std::string chat = fmt::format("messages/{}/", groupId);
        Json newest;
        for (const auto& [path, value] : records)
            if (path.starts_with(chat))
                newest = WithValueAt(newest, At(path.substr(chat.size())), value);
        return newest;
    }

    std::int64_t NowMs() const override { return Now; }
    /// "rotten" stands for the words of the game's list.
    bool IsOffensive(std::string_view text) const override { return text.find("rotten") != std::string_view::npos; }

    /// The records that a write of `value` at each path leaves, as the handlers give them to the rules.
    std::vector<RecordWrite> Writes(std::initializer_list<std::pair<std::string_view, std::string_view>> changes)
    {
        // One entry per record, in the order the records are first named. Several changes to one
        // record build up in its after value, so the rules see the kick of kim, with groupId and
        // inboxMessages, as a single write.
        std::vector<RecordWrite> writes;
        for (const auto& [text, value] : changes) {
            const Path path = At(text);
            const auto record = RecordOf(path);
            // Where RecordOf gives nothing, the path itself serves as the record, so such a write
            // still reaches the rules and can be refused.
            const Path recordPath = record ? record->path : path;
            auto write = std::ranges::find(writes, recordPath, &RecordWrite::record);
            if (write == writes.end()) {
                const auto found = records.find(recordPath.Text());
                const Json before = found == records.end() ? Json() : found->second;
                // Both sides start as the stored value, so properties that are not written stay
                // equal. The iterator is taken from insert because growing the vector invalidates
                // the old one.
                write = writes.insert(writes.end(), RecordWrite{recordPath, before, before});
            }
            Path below;
            // Rebuilds the part of the path below the record. For groups/1TEAM/memberIds_v2/dan
            // the record is groups/1TEAM with a depth of 2, and keys 2 and 3 give
            // memberIds_v2/dan. When the path is the record itself the loop does not run, and the
            // empty path makes the value replace the whole record.
            for (std::size_t depth = recordPath.Depth(); depth < path.Depth(); ++depth)
                below = below.Child(path.Keys()[depth]);
            write->after = WithValueAt(write->after, below, Parsed(value));
        }
        return writes;
    }

    // Makes each query that returns a Result fail, while the clock, the word list and Writes go on
    // working. A test can thus still build a write from the seeded records and see what the rules
    // do with a fault.
    bool failing = false;

private:
    void Put(std::string_view path, std::string_view value) { records[std::string(path)] = Parsed(value); }
    void Member(std::string_view group, std::initializer_list<std::string_view> players)
    {
        for (std::string_view player : players)
            backend.emplace(std::string(group), std::string(player));
    }
    void Admin(std::string_view group, std::string_view player) { admins.emplace(group, player); }
    void Applied(std::string_view group, std::string_view player, std::int64_t at)
    {
        applications[{std::string(group), std::string(player)}] = at;
    }

    std::map<std::string, Json> records;
    std::set<std::pair<std::string, std::string>> backend;
    std::set<std::pair<std::string, std::string>> admins;
    // Milliseconds by the same clock as the message stamps, so the two can be compared. A pair
    // holds a single time: applying again replaces the earlier one.
    std::map<std::pair<std::string, std::string>, std::int64_t> applications;
};

// The members are views and an initializer list, which own nothing. Texts built on the spot with
// std::to_string or fmt::format live until the Expect call that holds them ends, so a Case must
// not be kept beyond it.
struct Case {
    std::string_view what;
    std::string_view player;
    std::initializer_list<std::pair<std::string_view, std::string_view>> changes;
    bool allowed;
};

// Runs the cases against one World. That works because Writes copies the stored records and
// MayWrite is just asked for a verdict, so no case sees the changes of another. The checks are
// non-fatal, so one wrong verdict does not hide the ones after it.
void Expect(std::initializer_list<Case> cases)
{
    World world;
    for (const Case& test : cases) {
        const std::vector<RecordWrite> writes = world.Writes(test.changes);
        const Refusal refusal = MayWrite(test.player, writes, world);
        EXPECT_EQ(!refusal, test.allowed) << test.what << (refusal ? ": " + refusal->Message : "");
        // A refusal caused by a failed read carries Internal. Asking for Forbidden here keeps such
        // a fault from passing as a correct denial.
        if (refusal)
            EXPECT_EQ(refusal->Code, wire::Errors::Forbidden) << test.what;
    }
}

// Gives bare digits, which JSON reads as a number. It converts nothing, so the caller has to pass
// seconds, as memberIds_v2 holds them.
std::string Joined(std::int64_t seconds)
{
    return std::to_string(seconds);
}

// Writes to another player's record pass in two situations here: an admin finishing what the
// backend has already done, and a former leader telling the successor. dan is in 1TEAM's backend
// group, so ann may set his groupId to 1TEAM, though not to 4ELSE. cat has asked but is not in it,
// so cat cannot be put there. kim is out of it, so ann may clear his groupId and leave KICK; bob
// is still in it, so ann may do neither to him.
TEST(RulesTest, PlayersWriteTheirOwnRecordAndTeamsOnlyWhereTheyStand)
{
    // The inbox cases write whole lists. ivy starts without an inbox, so a list with the one fixed
    // sentence about the lead passes from jon and ned, while the same sentence twice, KICK or a
    // free note fails. bob starts with INFO|hello, and keeping it while adding INFO|spam, INBOX|hi
    // or KICK still fails, as does null.
    Expect({
        {"one's own record", "ann", {{"users/ann/nickname", R"("Annie")"}}, true},
        {"one's own record, new", "new", {{"users/new", R"({"nickname":"New"})"}}, true},
        {"not signed in", "", {{"users/ann/nickname", R"("x")"}}, false},
        {"another's nickname", "ann", {{"users/bob/nickname", R"("x")"}}, false},
        {"another's record made", "ann", {{"users/nobody", R"({"groupId":"1TEAM"})"}}, false},
        {"the admin accepts an applicant in the backend group",
         "ann",
         {{"users/dan/groupId", R"("1TEAM")"}, {"users/dan/requestGroupIds", "null"}},
         true},
        {"the admin accepts an applicant that the backend has not",
         "ann",
         {{"users/cat/groupId", R"("1TEAM")"}},
         false},
        {"the admin puts a stranger in the team", "ann", {{"users/zed/groupId", R"("1TEAM")"}}, false},
        {"the admin puts an applicant in another team", "ann", {{"users/dan/groupId", R"("4ELSE")"}}, false},
        {"the admin kicks a member who was just removed",
         "ann",
         {{"users/kim/groupId", R"("")"}, {"users/kim/inboxMessages", R"(["KICK"])"}},
         true},
        {"the admin clears a member still in the backend group", "ann", {{"users/bob/groupId", R"("")"}}, false},
        {"the admin erases another's inbox", "ann", {{"users/bob/inboxMessages", "null"}}, false},
        {"the admin leaves an entry of the player's own kind",
         "ann",
         {{"users/bob/inboxMessages", R"(["INFO|hello","INFO|spam"])"}},
         false},
        {"a member kicks", "bob", {{"users/kim/groupId", R"("")"}}, false},
        {"the member who handed the team over tells the new leader",
         "jon",
         {{"users/ivy/inboxMessages", R"(["INBOX|You have become the team leader"])"}},
         true},
        {"the handing member leaves a kick", "jon", {{"users/ivy/inboxMessages", R"(["KICK"])"}}, false},
        {"the member who handed over and has just left tells the new leader",
         "ned",
         {{"users/ivy/inboxMessages", R"(["INBOX|You have become the team leader"])"}},
         true},
        {"the handing member moves the new leader", "jon", {{"users/ivy/groupId", R"("")"}}, false},
        {"a stranger tells a leader",
         "zed",
         {{"users/ann/inboxMessages", R"(["INBOX|You have become the team leader"])"}},
         false},
        {"a member tells the leader it leads",
         "bob",
         {{"users/ann/inboxMessages", R"(["INBOX|You have become the team leader"])"}},
         false},
        {"the handing member tells the new leader twice",
         "jon",
         {{"users/ivy/inboxMessages",
           R"(["INBOX|You have become the team leader","INBOX|You have become the team leader"])"}},
         false},
        {"the handing member leaves a note of its own", "jon", {{"users/ivy/inboxMessages", R"(["INBOX|hi"])"}}, false},
        {"the admin leaves a note", "ann", {{"users/bob/inboxMessages", R"(["INFO|hello","INBOX|hi"])"}}, false},
        {"the admin tells a member still in the backend group of a kick",
         "ann",
         {{"users/bob/inboxMessages", R"(["INFO|hello","KICK"])"}},
         false},
        {"the admin tells a kicked member twice",
         "ann",
         {{"users/kim/groupId", R"("")"}, {"users/kim/inboxMessages", R"(["KICK","KICK"])"}},
         false},
    });
}

// Keeps three standings apart: a creator whose team has no record yet, a member holding the
// admins' role, and a leader whom just the record names. AGONE and 8LEFT both name ole, but AGONE
// has no backend member left, so he may delete its record, while 8LEFT still has pam and quin, so
// he may not. quin holds the role and may rename 8LEFT although the record names ole.
TEST(RulesTest, ATeamIsMadeByItsCreatorAndEditedByItsAdmin)
{
    // A complete record that passes for leo. zed sends the same text and is refused, so the
    // difference lies in the backend group and not in the record.
    const std::string made = fmt::format(
        R"({{"groupId":"6NEW","groupName":"New","groupAdminId":"leo","onlineAdminId":"leo","memberIds":["leo"],
            "memberIds_v2":{{"leo":{}}},"timestamp":{}}})",
        NowSeconds, Now);
    // Limits are tried on both sides. A name passes with 3 characters and fails with 2, and Ow
    // between blanks fails although it is 4 long; 15 pass and 16 fail. A description passes at 120
    // and fails at 121. A required brilliance of 5000 passes, while 5 and -5 fail. Kind 2 can be
    // given neither to 1TEAM, which has kind 1, nor to a new team, but 8LEFT may go from 2 to 3.
    Expect({
        {"the creator makes the record", "leo", {{"groups/6NEW", made}}, true},
        {"someone outside the backend group makes it", "zed", {{"groups/6NEW", made}}, false},
        {"a record made for another leader",
         "leo",
         {{"groups/6NEW", R"({"groupId":"6NEW","groupName":"New","groupAdminId":"zed"})"}},
         false},
        {"a record made with other members",
         "leo",
         {{"groups/6NEW", R"({"groupId":"6NEW","groupName":"New","groupAdminId":"leo","memberIds_v2":{"zed":1}})"}},
         false},
        {"a record made with its member map as a text",
         "leo",
         {{"groups/6NEW", R"({"groupId":"6NEW","groupName":"New","groupAdminId":"leo","memberIds_v2":"leo"})"}},
         false},
        // A property that the game cannot read hides the team from every player's list of teams.
        {"a stranger turns an empty request list into a number",
         "zed",
         {{"groups/5HAND/requestMemberIds", "7"}},
         false},
        {"a stranger turns an empty request map into a text",
         "zed",
         {{"groups/5HAND/requestMemberIds_v2", R"("x")"}},
         false},
        {"a member turns the tournaments into a text", "ivy", {{"groups/5HAND/tournamentData", R"("x")"}}, false},
        {"a member writes the old presence list with a number in it",
         "bob",
         {{"groups/1TEAM/onlineMemberIds", R"(["ann",7])"}},
         false},
        {"a member writes the old presence list", "bob", {{"groups/1TEAM/onlineMemberIds", R"(["ann","bob"])"}}, true},
        {"a write under a team that does not exist", "leo", {{"groups/7NONE/onlineMemberIds_v3/leo", "1"}}, false},
        {"a record under another id",
         "leo",
         {{"groups/6NEW", R"({"groupId":"1TEAM","groupName":"New","groupAdminId":"leo"})"}},
         false},
        {"the admin renames", "ann", {{"groups/1TEAM/groupName", R"("Larks")"}}, true},
        {"the admin renames to fifteen characters", "ann", {{"groups/1TEAM/groupName", R"("Fifteen letters")"}}, true},
        {"the admin renames to sixteen characters",
         "ann",
         {{"groups/1TEAM/groupName", R"("Sixteen letters!")"}},
         false},
        {"the admin renames with a direction override", "ann", {{"groups/1TEAM/groupName", R"("Owls\u202e")"}}, false},
        {"the admin renames to three characters", "ann", {{"groups/1TEAM/groupName", R"("Owl")"}}, true},
        {"the admin renames to two", "ann", {{"groups/1TEAM/groupName", R"("Ow")"}}, false},
        {"the admin renames to two between blanks", "ann", {{"groups/1TEAM/groupName", R"(" Ow ")"}}, false},
        {"the admin renames to an offensive word", "ann", {{"groups/1TEAM/groupName", R"("rotten eggs")"}}, false},
        {"an offensive description", "ann", {{"groups/1TEAM/groupDescription", R"("we are rotten")"}}, false},
        {"the admin edits everything",
         "ann",
         {{"groups/1TEAM/groupDescription", R"("Owls who\nhoot")"},
          {"groups/1TEAM/groupType", "0"},
          {"groups/1TEAM/requiredBrilliance", "5000"},
          {"groups/1TEAM/teamBadge", R"({"iconId":2,"colorId":3})"}},
         true},
        {"a description of the form's length",
         "ann",
         {{"groups/1TEAM/groupDescription", '"' + std::string(120, 'd') + '"'}},
         true},
        {"a description past it", "ann", {{"groups/1TEAM/groupDescription", '"' + std::string(121, 'd') + '"'}}, false},
        {"a description with a bell", "ann", {{"groups/1TEAM/groupDescription", R"("ding\u0007")"}}, false},
        {"a description with a direction override", "ann", {{"groups/1TEAM/groupDescription", R"("a\u202eb")"}}, false},
        {"a description that is no text", "ann", {{"groups/1TEAM/groupDescription", "5"}}, false},
        {"a join kind that is none", "ann", {{"groups/1TEAM/groupType", "77"}}, false},
        {"a join kind as text", "ann", {{"groups/1TEAM/groupType", R"("zzz")"}}, false},
        {"a player's team made one made in advance", "ann", {{"groups/1TEAM/groupType", "2"}}, false},
        {"a team made in advance opened", "quin", {{"groups/8LEFT/groupType", "3"}}, true},
        {"a requirement below nothing", "ann", {{"groups/1TEAM/requiredBrilliance", "-5"}}, false},
        {"a requirement that the forms never offer", "ann", {{"groups/1TEAM/requiredBrilliance", "5"}}, false},
        {"a badge with more than its indexes", "ann", {{"groups/1TEAM/teamBadge", R"({"iconId":2,"pad":"x"})"}}, false},
        {"a badge with a negative index", "ann", {{"groups/1TEAM/teamBadge", R"({"iconId":-2})"}}, false},
        {"a member renames", "bob", {{"groups/1TEAM/groupName", R"("Larks")"}}, false},
        {"the admin changes the id", "ann", {{"groups/1TEAM/groupId", R"("X")"}}, false},
        {"the admin changes the creation time", "ann", {{"groups/1TEAM/timestamp", "1"}}, false},
        {"the admin writes an unknown property", "ann", {{"groups/1TEAM/extra", "1"}}, false},
        {"the admin deletes the team", "ann", {{"groups/1TEAM", "null"}}, true},
        {"a member deletes the team", "bob", {{"groups/1TEAM", "null"}}, false},
        {"a departed admin still named deletes the team", "ole", {{"groups/8LEFT", "null"}}, false},
        {"the leader deletes the record of the backend group it deleted", "ole", {{"groups/AGONE", "null"}}, true},
        {"another deletes that record", "zed", {{"groups/AGONE", "null"}}, false},
        {"a departed admin still named renames the team", "ole", {{"groups/8LEFT/groupName", R"("Mine")"}}, false},
        {"the member who took the admins' role after the leader left renames the team",
         "quin",
         {{"groups/8LEFT/groupName", R"("Mine")"}},
         true},
        {"a member without the role renames that team", "pam", {{"groups/8LEFT/groupName", R"("Mine")"}}, false},
        {"a record made with a property the team has not",
         "leo",
         {{"groups/6NEW", R"({"groupId":"6NEW","groupName":"New","groupAdminId":"leo","pad":"x"})"}},
         false},
        {"a record made for a team made in advance",
         "leo",
         {{"groups/6NEW", R"({"groupId":"6NEW","groupName":"New","groupAdminId":"leo","groupType":2})"}},
         false},
        {"a record made with a long description",
         "leo",
         {{"groups/6NEW", fmt::format(R"({{"groupId":"6NEW","groupName":"New","groupAdminId":"leo",
             "groupDescription":"{}"}})",
                                      std::string(500, 'd'))}},
         false},
        {"a record made with a long name on the board",
         "leo",
         {{"groups/6NEW", R"({"groupId":"6NEW","groupName":"New","groupAdminId":"leo",
             "leaderboard":{"leo":{"userId":"leo","nickname":"a name far too long for a board"}}})"}},
         false},
    });
}

// The verdict depends on who leads now, who writes and who is named. ivy may name jon, who holds
// the role, but ann may not name bob, who lacks it. Taking the lead oneself needs the role and a
// team without a present leader: eve passes because 2SEED names nobody, quin because ole has left
// 8LEFT's backend group, and jon fails because ivy is still there. The empty text frees the lead,
// which ole may write even after leaving.
TEST(RulesTest, LeadershipPassesOnlyAsTheFlowsPassIt)
{
    Expect({
        {"the leader hands over to a member who holds the admins' role",
         "ivy",
         {{"groups/5HAND/groupAdminId", R"("jon")"}},
         true},
        {"the admin hands over to a member without the role",
         "ann",
         {{"groups/1TEAM/groupAdminId", R"("bob")"}},
         false},
        {"the one who handed over takes the lead back", "jon", {{"groups/5HAND/groupAdminId", R"("jon")"}}, false},
        {"the admin hands over to a stranger", "ann", {{"groups/1TEAM/groupAdminId", R"("zed")"}}, false},
        {"the admin leaves the team leaderless", "ann", {{"groups/1TEAM/groupAdminId", R"("")"}}, true},
        {"the admin names a leader that is no id", "ann", {{"groups/1TEAM/groupAdminId", "7"}}, false},
        {"a member takes a led team", "bob", {{"groups/1TEAM/groupAdminId", R"("bob")"}}, false},
        {"a departed leader steps down", "ole", {{"groups/8LEFT/groupAdminId", R"("")"}}, true},
        {"a departed leader hands over", "ole", {{"groups/8LEFT/groupAdminId", R"("pam")"}}, false},
        {"a backend member takes a team nobody leads", "eve", {{"groups/2SEED/groupAdminId", R"("eve")"}}, true},
        {"a backend member without the role takes it", "sim1", {{"groups/2SEED/groupAdminId", R"("sim1")"}}, false},
        {"the member with the role takes a team whose leader left",
         "quin",
         {{"groups/8LEFT/groupAdminId", R"("quin")"}},
         true},
        {"that member frees its lead", "quin", {{"groups/8LEFT/groupAdminId", R"("")"}}, true},
        {"a member without the role takes it", "pam", {{"groups/8LEFT/groupAdminId", R"("pam")"}}, false},
        {"a backend member makes another lead", "eve", {{"groups/2SEED/groupAdminId", R"("sim1")"}}, false},
        {"a stranger takes a team nobody leads", "zed", {{"groups/2SEED/groupAdminId", R"("zed")"}}, false},
    });
}

// In the map onlineMemberIds_v3 a member sets its own key to 1 or removes it. Another's key is
// refused, except that the admin may remove one: ann clears bob's although the backend group still
// has him. The older lists hold many players in one value, so a member may write them whole and a
// stranger may not. dan passes through the backend group, since the record does not list him.
TEST(RulesTest, MembersKeepTheirOwnPresenceAndTheAdminClearsAKickedMembers)
{
    // The stored mark is the clock less 60'000 ms, or 1'799'999'940'000. Writing the clock's own
    // 1'800'000'000'000 moves it forward and passes. 5 would move it back and a day more,
    // 86'400'000 ms, would put it beyond the clock, so both fail. The server's timestamp
    // placeholder passes in place of a number.
    Expect({
        {"a member comes online", "dan", {{"groups/1TEAM/onlineMemberIds_v3/dan", "1"}}, true},
        {"a member goes offline", "bob", {{"groups/1TEAM/onlineMemberIds_v3/bob", "null"}}, true},
        {"a member writes the old presence list", "bob", {{"groups/1TEAM/onlineMemberIds_v2", R"(["ann"])"}}, true},
        {"a stranger comes online", "zed", {{"groups/1TEAM/onlineMemberIds_v3/zed", "1"}}, false},
        {"a stranger writes the old presence list", "zed", {{"groups/1TEAM/onlineMemberIds_v2", R"(["zed"])"}}, false},
        {"a member takes another offline", "bob", {{"groups/1TEAM/onlineMemberIds_v3/ann", "null"}}, false},
        {"a member puts another online", "bob", {{"groups/1TEAM/onlineMemberIds_v3/dan", "1"}}, false},
        {"presence of another value", "bob", {{"groups/1TEAM/onlineMemberIds_v3/bob", R"("yes")"}}, false},
        {"the admin takes a kicked member offline", "ann", {{"groups/1TEAM/onlineMemberIds_v3/bob", "null"}}, true},
        {"a member acts for the team", "bob", {{"groups/1TEAM/onlineAdminId", R"("bob")"}}, true},
        {"a member hands acting on", "ann", {{"groups/1TEAM/onlineAdminId", R"("")"}}, true},
        {"a stranger acts for the team", "zed", {{"groups/1TEAM/onlineAdminId", R"("zed")"}}, false},
        {"a member makes a stranger act", "bob", {{"groups/1TEAM/onlineAdminId", R"("zed")"}}, false},
        {"a member marks the newest message",
         "bob",
         {{"groups/1TEAM/latestMessageTimestamp", std::to_string(Now)}},
         true},
        {"a member marks the newest message by the server's clock",
         "bob",
         {{"groups/1TEAM/latestMessageTimestamp", R"({".sv":"timestamp"})"}},
         true},
        {"a member moves the mark back", "bob", {{"groups/1TEAM/latestMessageTimestamp", "5"}}, false},
        {"a member moves the mark past the clock",
         "bob",
         {{"groups/1TEAM/latestMessageTimestamp", std::to_string(Now + 86'400'000)}},
         false},
        {"a stranger marks the newest message",
         "zed",
         {{"groups/1TEAM/latestMessageTimestamp", std::to_string(Now)}},
         false},
    });
}

// The record keeps membership twice, in the map memberIds_v2 and the list memberIds, next to a
// leaderboard entry, and several cases change them together in one write. Joining needs the
// backend group to have the player, as it has dan but not zed or kim. Taking out another's map
// entry needs the opposite: kim's may go, even by bob, while ann may not take out bob's.
TEST(RulesTest, MembersJoinAndLeaveAsThemselvesAndTheAdminAcceptsAndKicks)
{
    const std::string now = Joined(NowSeconds);
    // 3OLD has no map yet, so a value carried into it is the place in the old list counted from 1:
    // fay 1 and gil 2, and gil with 1 fails. 1TEAM has its map, and kim, third in the list but
    // gone from the backend group, cannot be carried in with 3. On the board, bob's brilliance may
    // stand 1185 above the 5 that World reports: 1190 passes and 1191 fails.
    Expect({
        {"a backend member joins",
         "dan",
         {{"groups/1TEAM/memberIds_v2/dan", now},
          {"groups/1TEAM/memberIds", R"(["ann","bob","kim","dan"])"},
          {"groups/1TEAM/leaderboard/dan", R"({"userId":"dan","brilliance":1})"}},
         true},
        {"a backend member joins long ago", "dan", {{"groups/1TEAM/memberIds_v2/dan", "1"}}, false},
        {"a backend member joins with no time", "dan", {{"groups/1TEAM/memberIds_v2/dan", "true"}}, false},
        {"a stranger joins", "zed", {{"groups/1TEAM/memberIds_v2/zed", now}}, false},
        {"a kicked member joins again", "kim", {{"groups/1TEAM/memberIds_v2/kim", now}}, false},
        {"a stranger joins the old list", "zed", {{"groups/1TEAM/memberIds", R"(["ann","bob","kim","zed"])"}}, false},
        {"the admin enters an accepted member",
         "ann",
         {{"groups/1TEAM/memberIds_v2/dan", now},
          {"groups/1TEAM/leaderboard/dan", R"({"userId":"dan"})"},
          {"groups/1TEAM/memberIds", R"(["ann","bob","kim","dan"])"}},
         true},
        {"a member enters an accepted member", "bob", {{"groups/1TEAM/memberIds_v2/dan", now}}, false},
        {"a member changes its join time", "bob", {{"groups/1TEAM/memberIds_v2/bob", now}}, false},
        {"a member leaves",
         "bob",
         {{"groups/1TEAM/memberIds_v2/bob", "null"},
          {"groups/1TEAM/memberIds", R"(["ann","kim"])"},
          {"groups/1TEAM/leaderboard/bob", "null"}},
         true},
        {"a member takes another out", "bob", {{"groups/1TEAM/memberIds_v2/ann", "null"}}, false},
        {"the admin kicks",
         "ann",
         {{"groups/1TEAM/memberIds_v2/kim", "null"},
          {"groups/1TEAM/leaderboard/kim", "null"},
          {"groups/1TEAM/onlineMemberIds_v3/kim", "null"}},
         true},
        {"the admin takes out the entry of one still in the backend group",
         "ann",
         {{"groups/1TEAM/memberIds_v2/bob", "null"}},
         false},
        {"a member clears the member entry of one who left", "bob", {{"groups/1TEAM/memberIds_v2/kim", "null"}}, true},
        {"a member joins a record that lists fifty", "new1", {{"groups/7FULL/memberIds_v2/new1", now}}, false},
        {"a member clears one of the fifty", "new1", {{"groups/7FULL/memberIds_v2/s1", "null"}}, true},
        {"a member writes a long name on the board",
         "bob",
         {{"groups/1TEAM/leaderboard/bob", R"({"userId":"bob","nickname":"a name far too long for a board"})"}},
         false},
        {"a member writes a bell into its name on the board",
         "bob",
         {{"groups/1TEAM/leaderboard/bob", R"({"userId":"bob","nickname":"Bob\u0007"})"}},
         false},
        {"a member writes a padded entry",
         "bob",
         {{"groups/1TEAM/leaderboard/bob", R"({"userId":"bob","pad":"x"})"}},
         false},
        {"a member clears the entries of those who left",
         "bob",
         {{"groups/1TEAM/leaderboard/gus", "null"}, {"groups/1TEAM/memberIds", R"(["ann","bob"])"}},
         true},
        {"a member takes a current member off the old list",
         "bob",
         {{"groups/1TEAM/memberIds", R"(["bob","kim"])"}},
         false},
        {"a member writes its own entry",
         "bob",
         {{"groups/1TEAM/leaderboard/bob", R"({"userId":"bob","helpCount":3})"}},
         true},
        {"a member's brilliance a won level ahead of its statistic",
         "bob",
         {{"groups/1TEAM/leaderboard/bob", R"({"userId":"bob","brilliance":1190})"}},
         true},
        {"a member's brilliance further ahead",
         "bob",
         {{"groups/1TEAM/leaderboard/bob", R"({"userId":"bob","brilliance":1191})"}},
         false},
        {"a member writes another's entry", "bob", {{"groups/1TEAM/leaderboard/ann", R"({"userId":"ann"})"}}, false},
        {"a member takes another member's entry", "bob", {{"groups/1TEAM/leaderboard/ann", "null"}}, false},
        {"an entry under another's id", "bob", {{"groups/1TEAM/leaderboard/bob", R"({"userId":"ann"})"}}, false},
        {"one who left takes out their own entry", "gus", {{"groups/1TEAM/leaderboard/gus", "null"}}, true},
        {"a stranger writes its entry", "zed", {{"groups/1TEAM/leaderboard/zed", R"({"userId":"zed"})"}}, false},
        {"a member carries the old list into the map", "fay", {{"groups/3OLD/memberIds_v2/gil", "2"}}, true},
        {"a member carries it in at the wrong place", "fay", {{"groups/3OLD/memberIds_v2/gil", "1"}}, false},
        {"a stranger carries the old list in", "zed", {{"groups/3OLD/memberIds_v2/gil", "2"}}, false},
        {"a member carries the rest of the old list in",
         "gil",
         {{"groups/3OLD/memberIds_v2/fay", "1"}, {"groups/3OLD/memberIds_v2/gil", "2"}},
         true},
        {"a member carries a kicked member in from the old list",
         "bob",
         {{"groups/1TEAM/memberIds_v2/kim", "3"}},
         false},
    });
}

// Asking needs an application in the backend: zed has one for 1TEAM, hal does not. Withdrawing is
// open to the applicant, to the team's admin, and to the admin of another team whose backend group
// has since taken the player. So hal may remove max, who is now in 4ELSE, but not cat, who has
// merely applied there. The request map and the older list are changed in the same write.
TEST(RulesTest, OutsidersAskAndWithdrawOnlyTheirOwnRequests)
{
    Expect({
        {"a stranger who applied asks",
         "zed",
         {{"groups/1TEAM/requestMemberIds_v2/zed", "1"}, {"groups/1TEAM/requestMemberIds", R"(["cat","max","zed"])"}},
         true},
        {"a stranger who never applied asks", "hal", {{"groups/1TEAM/requestMemberIds_v2/hal", "1"}}, false},
        {"a stranger who never applied joins the old list",
         "hal",
         {{"groups/1TEAM/requestMemberIds", R"(["cat","max","hal"])"}},
         false},
        {"a stranger asks for another", "zed", {{"groups/1TEAM/requestMemberIds_v2/dan", "1"}}, false},
        {"a request of another value", "zed", {{"groups/1TEAM/requestMemberIds_v2/zed", "2"}}, false},
        {"a member asks", "bob", {{"groups/1TEAM/requestMemberIds_v2/bob", "1"}}, false},
        {"a stranger withdraws another's request", "zed", {{"groups/1TEAM/requestMemberIds_v2/cat", "null"}}, false},
        {"a stranger empties the request list", "zed", {{"groups/1TEAM/requestMemberIds", "null"}}, false},
        {"an applicant withdraws",
         "cat",
         {{"groups/1TEAM/requestMemberIds_v2/cat", "null"}, {"groups/1TEAM/requestMemberIds", R"(["max"])"}},
         true},
        {"the admin declines",
         "ann",
         {{"groups/1TEAM/requestMemberIds_v2/cat", "null"}, {"groups/1TEAM/requestMemberIds", R"(["max"])"}},
         true},
        {"a member declines", "bob", {{"groups/1TEAM/requestMemberIds_v2/cat", "null"}}, false},
        {"the admin who accepted elsewhere withdraws the new member's requests",
         "hal",
         {{"groups/1TEAM/requestMemberIds_v2/max", "null"}, {"groups/1TEAM/requestMemberIds", R"(["cat"])"}},
         true},
        {"that admin withdraws the request of one not accepted",
         "hal",
         {{"groups/1TEAM/requestMemberIds_v2/cat", "null"}},
         false},
    });
}

// A tournament starts as one whole value: TeamTournament_2_1 passes for 1TEAM with five backend
// members and fails for 5HAND with two. TeamTournament_1_1 exists already and cannot be set up
// again, and TeamTournament_3_1 cannot come into being through a single entry. After that a member
// may write its own entry or a property such as Rank, but not redraw groupIds or remove the whole.
// gus is in no backend group, so bob may clear that entry.
TEST(RulesTest, ATournamentIsSetUpOnceAndMembersWriteOnlyTheirOwnEntries)
{
    // bob's stored entry has StartScore 5 and no EndScore. An EndScore of 212, 207 above the
    // start, passes; 2147483647 fails, and so does lowering the StartScore to 0. dan has
    // brilliance 0, so a start of 2147483647 fails. The team's posted strength passes at 17 and
    // fails at 18, at -1 and at 9223372036854775807, the largest signed 64-bit number, where
    // adding anything more would overflow.
    Expect({
        {"a member sets up a tournament",
         "bob",
         {{"groups/1TEAM/tournamentData/TeamTournament_2_1",
           R"({"HasStartedEvent":true,"EventStartDate":"2/1","groupIds":["1TEAM"],
               "UserData":{"ann":{"StartScore":10},"bob":{"StartScore":5}}})"}},
         true},
        {"a second set-up over the first",
         "bob",
         {{"groups/1TEAM/tournamentData/TeamTournament_1_1",
           R"({"HasStartedEvent":true,"EventStartDate":"1/1","UserData":{"bob":{"StartScore":0}}})"}},
         false},
        {"a tournament begun from one entry",
         "bob",
         {{"groups/1TEAM/tournamentData/TeamTournament_3_1/UserData/bob", R"({"StartScore":5})"}},
         false},
        {"a member writes its entry",
         "bob",
         {{"groups/1TEAM/tournamentData/TeamTournament_1_1/UserData/bob", R"({"StartScore":5,"EndScore":9})"}},
         true},
        {"a new member joins the tournament",
         "dan",
         {{"groups/1TEAM/tournamentData/TeamTournament_1_1/UserData/dan", R"({"HasJoined":true})"}},
         true},
        {"a member writes another's entry",
         "bob",
         {{"groups/1TEAM/tournamentData/TeamTournament_1_1/UserData/ann", R"({"EndScore":0})"}},
         false},
        {"a member clears the entry of one who left",
         "bob",
         {{"groups/1TEAM/tournamentData/TeamTournament_1_1/UserData/gus", "null"}},
         true},
        {"a member takes out another member's entry",
         "bob",
         {{"groups/1TEAM/tournamentData/TeamTournament_1_1/UserData/ann", "null"}},
         false},
        {"a member writes a property", "bob", {{"groups/1TEAM/tournamentData/TeamTournament_1_1/Rank", "3"}}, true},
        {"a member draws the bracket again",
         "bob",
         {{"groups/1TEAM/tournamentData/TeamTournament_1_1/groupIds", R"(["4ELSE","1TEAM"])"}},
         false},
        {"a member removes the tournament", "bob", {{"groups/1TEAM/tournamentData/TeamTournament_1_1", "null"}}, false},
        {"a stranger writes an entry",
         "zed",
         {{"groups/1TEAM/tournamentData/TeamTournament_1_1/UserData/zed", R"({"EndScore":99})"}},
         false},
        {"a member names the team's tournament",
         "bob",
         {{"groups/1TEAM/currentTeamTournamentEventDate", R"("1/1")"}},
         true},
        {"a stranger names it", "zed", {{"groups/1TEAM/currentTeamTournamentEventDate", R"("1/1")"}}, false},
        {"a member posts the team's strength",
         "bob",
         {{"teamTournamentLeaderboard/TeamTournament_1_1/1TEAM", "17"}},
         true},
        {"a member posts another team's strength",
         "bob",
         {{"teamTournamentLeaderboard/TeamTournament_1_1/4ELSE", "1"}},
         false},
        {"a stranger posts it", "zed", {{"teamTournamentLeaderboard/TeamTournament_1_1/1TEAM", "99"}}, false},
        {"a strength that is no number",
         "bob",
         {{"teamTournamentLeaderboard/TeamTournament_1_1/1TEAM", R"("a")"}},
         false},
        {"a strength past the members' brilliance",
         "bob",
         {{"teamTournamentLeaderboard/TeamTournament_1_1/1TEAM", "18"}},
         false},
        {"the largest strength there is",
         "bob",
         {{"teamTournamentLeaderboard/TeamTournament_1_1/1TEAM", "9223372036854775807"}},
         false},
        {"a strength below nothing", "bob", {{"teamTournamentLeaderboard/TeamTournament_1_1/1TEAM", "-1"}}, false},
        {"a member's entry that rises by a level's points at most",
         "bob",
         {{"groups/1TEAM/tournamentData/TeamTournament_1_1/UserData/bob", R"({"StartScore":5,"EndScore":212})"}},
         true},
        {"a member's entry that rises by more",
         "bob",
         {{"groups/1TEAM/tournamentData/TeamTournament_1_1/UserData/bob", R"({"StartScore":5,"EndScore":2147483647})"}},
         false},
        {"a member's entry that starts again lower",
         "bob",
         {{"groups/1TEAM/tournamentData/TeamTournament_1_1/UserData/bob", R"({"StartScore":0,"EndScore":5})"}},
         false},
        {"a new member's entry that starts from brilliance it has not",
         "dan",
         {{"groups/1TEAM/tournamentData/TeamTournament_1_1/UserData/dan",
           R"({"HasJoined":true,"StartScore":2147483647,"EndScore":2147483647})"}},
         false},
        {"a team of two sets up a tournament",
         "ivy",
         {{"groups/5HAND/tournamentData/TeamTournament_2_1", R"({"HasStartedEvent":true,"EventStartDate":"2/1"})"}},
         false},
        {"a set-up with points already won",
         "bob",
         {{"groups/1TEAM/tournamentData/TeamTournament_2_1",
           R"({"HasStartedEvent":true,"EventStartDate":"2/1","UserData":{"bob":{"StartScore":5,"EndScore":100000}}})"}},
         false},
    });
}

// Posting, editing and removal are judged against both the chat and the team. zed's JOIN is
// refused because the record does not yet hold the request, even though the backend has the
// application. Kind 0 is a chat line, 1 a request and 2 an info line that has to match a known
// wording to its end; 3 and 7 are refused. An edit passes when it adds one help to a request, and
// not when it touches a chat line, a JOIN or the sender.
TEST(RulesTest, MembersPostAsThemselvesAndHelpOnceAndOthersOnlyAskToJoin)
{
    // Builds a new message stamped with the server's timestamp placeholder, since a literal stamp
    // such as 5 is refused. The text goes into the JSON unescaped, which the bell case uses: its
    // doubled backslash leaves a JSON escape that the parser turns into the control character.
    const auto posted = [](std::string_view sender, int type, std::string_view text) {
        return fmt::format(R"({{"senderNickname":"n","senderUserId":"{}","text":"{}","time":"t",
            "timestamp":{{".sv":"timestamp"}},"messageType":{}}})",
                           sender, text, type);
    };
    const std::string chat = posted("bob", 0, "hi");
    // Four hours are 14'400'000 ms. ann's last request, m11, is 14'400'001 ms old, so a new one
    // passes; bob's m2 is 1'000 ms old, so his fails. A chat line passes at 200 characters and
    // fails at 201. For removal, ann as admin may clear the fresh m1 and cat's waiting JOIN, and
    // bob neither. bob may remove m5, since zed is not among the record's requests.
    Expect({
        {"a member posts", "bob", {{"messages/1TEAM/new", chat}}, true},
        {"a member posts as another", "ann", {{"messages/1TEAM/new", chat}}, false},
        {"a member stamps its own time",
         "bob",
         {{"messages/1TEAM/new", R"({"senderUserId":"bob","text":"hi","timestamp":5,"messageType":0})"}},
         false},
        {"a stranger posts", "zed", {{"messages/1TEAM/new", posted("zed", 0, "hi")}}, false},
        {"a member asks for help four hours after the last time",
         "ann",
         {{"messages/1TEAM/new", posted("ann", 1, "HINT|0")}},
         true},
        {"a member asks for help again within four hours",
         "bob",
         {{"messages/1TEAM/new", posted("bob", 1, "HINT|0")}},
         false},
        {"a member asks for help already given",
         "bob",
         {{"messages/1TEAM/new", posted("bob", 1, "HINT|5|a|b|c|d|e")}},
         false},
        {"an applicant asks to join", "cat", {{"messages/1TEAM/new", posted("cat", 1, "JOIN|cat")}}, true},
        {"an applicant asks again while the chat shows the request",
         "max",
         {{"messages/1TEAM/new", posted("max", 1, "JOIN|max")}},
         false},
        {"a member asks to join", "bob", {{"messages/1TEAM/new", posted("bob", 1, "JOIN|bob")}}, false},
        {"a request of no kind", "bob", {{"messages/1TEAM/new", posted("bob", 1, "XYZ|5")}}, false},
        {"a kind that is no whole number",
         "bob",
         {{"messages/1TEAM/new", R"({"senderUserId":"bob","text":"HINT|5","timestamp":{".sv":"timestamp"},
             "messageType":1.0})"}},
         false},
        {"a kind as text",
         "bob",
         {{"messages/1TEAM/new", R"({"senderUserId":"bob","text":"HINT|5","timestamp":{".sv":"timestamp"},
             "messageType":"1"})"}},
         false},
        {"a kind that is none", "bob", {{"messages/1TEAM/new", posted("bob", 7, "hi")}}, false},
        {"a kind that only an inbox holds", "bob", {{"messages/1TEAM/new", posted("bob", 3, "KICK")}}, false},
        {"a message with no kind",
         "bob",
         {{"messages/1TEAM/new", R"({"senderUserId":"bob","text":"hi","timestamp":{".sv":"timestamp"}})"}},
         false},
        {"a chat line of the field's length",
         "bob",
         {{"messages/1TEAM/new", posted("bob", 0, std::string(200, 'a'))}},
         true},
        {"a chat line past it", "bob", {{"messages/1TEAM/new", posted("bob", 0, std::string(201, 'a'))}}, false},
        {"a chat line with a bell", "bob", {{"messages/1TEAM/new", posted("bob", 0, "hi\\u0007")}}, false},
        {"a message with a pad",
         "bob",
         {{"messages/1TEAM/new", R"({"senderUserId":"bob","text":"hi","timestamp":{".sv":"timestamp"},
             "messageType":0,"pad":"xxxx"})"}},
         false},
        {"a sender's name past the boards' length",
         "bob",
         {{"messages/1TEAM/new", R"({"senderNickname":"a name far too long for a board","senderUserId":"bob",
             "text":"hi","timestamp":{".sv":"timestamp"},"messageType":0})"}},
         false},
        {"a sender's name with a direction override",
         "bob",
         {{"messages/1TEAM/new", R"({"senderNickname":"Bob\u202e","senderUserId":"bob","text":"hi",
             "timestamp":{".sv":"timestamp"},"messageType":0})"}},
         false},
        {"an info line",
         "bob",
         {{"messages/1TEAM/new", posted("bob", 2, "<color=#F68E0B>Dan</color> joined the team")}},
         true},
        {"an info line of an edit",
         "ann",
         {{"messages/1TEAM/new", posted("ann", 2, "<color=#F68E0B>Ann</color> has changed team's name, team's badge")}},
         true},
        {"an info line of something else", "bob", {{"messages/1TEAM/new", posted("bob", 2, "free coins")}}, false},
        {"an info line with more after it",
         "bob",
         {{"messages/1TEAM/new", posted("bob", 2, "<color=#F68E0B>Dan</color> joined the team and more")}},
         false},
        {"a stranger asks before marking the request",
         "zed",
         {{"messages/1TEAM/new", posted("zed", 1, "JOIN|zed")}},
         false},
        {"an applicant asks for another", "cat", {{"messages/1TEAM/new", posted("cat", 1, "JOIN|max")}}, false},
        {"an applicant chats", "cat", {{"messages/1TEAM/new", posted("cat", 0, "JOIN|cat")}}, false},
        {"a post to a team that does not exist", "bob", {{"messages/9NONE/new", chat}}, false},

        {"a member helps", "ann", {{"messages/1TEAM/m2/text", R"("HINT|1|ann")"}}, true},
        {"a member helps an old-form request", "ann", {{"messages/1TEAM/m8/text", R"("HINT|3|ann")"}}, true},
        {"a help that counts two", "ann", {{"messages/1TEAM/m2/text", R"("HINT|2|ann")"}}, false},
        {"a help in another's name", "ann", {{"messages/1TEAM/m2/text", R"("HINT|1|dan")"}}, false},
        {"a help that drops an earlier helper", "dan", {{"messages/1TEAM/m9/text", R"("HINT|2|dan")"}}, false},
        {"a second help by the same member", "ann", {{"messages/1TEAM/m9/text", R"("HINT|2|ann|ann")"}}, false},
        {"a help on one's own request", "bob", {{"messages/1TEAM/m2/text", R"("HINT|1|bob")"}}, false},
        {"a help on a full request", "dan", {{"messages/1TEAM/m3/text", R"("HINT|6|ann|h2|h3|h4|h5|dan")"}}, false},
        {"a chat line edited", "ann", {{"messages/1TEAM/m1/text", R"("bye")"}}, false},
        {"a request to join edited", "ann", {{"messages/1TEAM/m4/text", R"("JOIN|zed")"}}, false},
        {"a request's sender changed", "ann", {{"messages/1TEAM/m2/senderUserId", R"("ann")"}}, false},
        {"a stranger helps", "zed", {{"messages/1TEAM/m2/text", R"("HINT|1|zed")"}}, false},

        {"a member takes out an expired message", "dan", {{"messages/1TEAM/m6", "null"}}, true},
        {"a member takes out a fresh chat line", "bob", {{"messages/1TEAM/m1", "null"}}, false},
        {"a member takes out a request to join that nobody waits on", "bob", {{"messages/1TEAM/m5", "null"}}, true},
        {"a member takes out a waiting request to join", "bob", {{"messages/1TEAM/m4", "null"}}, false},
        {"the admin takes out a waiting request to join", "ann", {{"messages/1TEAM/m4", "null"}}, true},
        {"the admin clears a chat line", "ann", {{"messages/1TEAM/m1", "null"}}, true},
        {"a requester takes out its collected request", "bob", {{"messages/1TEAM/m3", "null"}}, true},
        {"a requester takes out its open request", "bob", {{"messages/1TEAM/m2", "null"}}, false},
        {"a member takes out the request of one who left", "bob", {{"messages/1TEAM/m7", "null"}}, true},
        {"a stranger takes out an expired message", "zed", {{"messages/1TEAM/m6", "null"}}, false},
        {"anyone clears what a deleted team left", "zed", {{"messages/9GONE/m1", "null"}}, true},
        {"the leader of a team made in advance clears its chat on leaving",
         "ole",
         {{"messages/8LEFT/m1", "null"}},
         true},
        {"a member clears that chat", "pam", {{"messages/8LEFT/m1", "null"}}, false},
    });
}

// A number and a removal are both refused at servertime, which leaves the clock's value to the
// server. bob's membership of a team gives him no right over the dictionary or an unknown place.
TEST(RulesTest, TheClockTakesOnlyThePlaceholderAndTheMeaningsAreReadOnly)
{
    Expect({
        {"the placeholder", "bob", {{"servertime", R"({".sv":"timestamp"})"}}, true},
        {"a literal time", "bob", {{"servertime", "1"}}, false},
        {"the clock removed", "bob", {{"servertime", "null"}}, false},
        {"a word's meaning", "bob", {{"dict/cat", R"("an animal")"}}, false},
        {"outside the places", "bob", {{"elsewhere/x", "1"}}, false},
    });
}

// bob's own record comes first and would pass alone, so the refusal has to come from the second
// one, and its message has to name that record's path.
TEST(RulesTest, OneRefusedRecordRefusesTheWholeWrite)
{
    World world;
    const auto writes = world.Writes({{"users/bob/nickname", R"("B")"}, {"users/ann/nickname", R"("A")"}});
    const Refusal refusal = MayWrite("bob", writes, world);
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->Message.find("users/ann"), std::string::npos) << refusal->Message;
}

// Reading a chat depends on the backend group and not on the records. dan is in the group, though
// the team's record does not list him, and may read. kim is still named by his own record and by
// the team's lists, yet is refused.
TEST(RulesTest, EveryoneReadsAllButTheChatsOfTeamsTheyAreNotIn)
{
    World world;
    // The root and messages take in the chats of teams that the player is not in, so they are
    // refused as a whole, while groups is open. users/nobody has no record and may still be read.
    // The empty player is refused even where zed may read.
    const struct {
        std::string_view player;
        std::string_view path;
        bool allowed;
    } cases[] = {
        {"bob", "messages/1TEAM", true},
        {"dan", "messages/1TEAM/m1", true},
        {"zed", "messages/1TEAM", false},
        {"kim", "messages/1TEAM", false},
        {"zed", "messages", false},
        {"zed", "", false},
        {"zed", "groups/1TEAM", true},
        {"zed", "groups", true},
        {"zed", "users/bob", true},
        {"zed", "users/nobody", true},
        {"zed", "teamTournamentLeaderboard/TeamTournament_1_1", true},
        {"zed", "dict/cat", true},
        {"zed", "elsewhere", false},
        {"", "groups/1TEAM", false},
    };
    for (const auto& [player, path, allowed] : cases) {
        const Refusal refusal = MayRead(player, At(path), world);
        EXPECT_EQ(!refusal, allowed) << player << " reads " << path;
    }
}

// When a fact cannot be had, the answer is a refusal that carries Internal, so a caller can tell a
// fault from a denial.
TEST(RulesTest, AFactThatCannotBeReadRefusesWithTheFaultNeverAllows)
{
    World world;
    world.failing = true;
    // X has 1 character, below the 3 that a rename needs, yet Internal is expected: the fault is
    // reported rather than the bad name.
    const auto writes = world.Writes({{"groups/1TEAM/groupName", R"("X")"}});
    const Refusal write = MayWrite("ann", writes, world);
    ASSERT_TRUE(write);
    EXPECT_EQ(write->Code, wire::Errors::Internal);
    // bob may read this chat while the facts can be had, so here the refusal comes from the fault
    // alone.
    const Refusal read = MayRead("bob", At("messages/1TEAM"), world);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Code, wire::Errors::Internal);
}

} // namespace
} // namespace quorvel::server::realtime
