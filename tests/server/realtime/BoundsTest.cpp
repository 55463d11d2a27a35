#include "server/ServerFixture.h"
#include "server/db/Changes.h"
#include "server/realtime/TreeText.h"
#include "wire/Errors.h"
#include "wire/Groups.h"
#include "wire/PlayerData.h"
#include "wire/Realtime.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

// A hostile client against what one player may keep: raw requests that would fill the server, each refused with a
// clear error and nothing changed, beside what a real game writes, which passes.

namespace quorvel::server {
namespace {

using namespace std::chrono_literals;

using BoundsTest = ServerTest;
QUORVEL_ON_BOTH_KINDS(BoundsTest);

constexpr Bounds Defaults;

struct Player {
    std::unique_ptr<TestClient> client;
    std::string id;
    TestClient* operator->() const { return client.get(); }
};

Reply<wire::Nothing> Set(const Player& who, const std::string& path, const Json& value)
{
    return who->Call(wire::RealtimeSet{.Path = path, .Value = value});
}

Json Read(const Player& who, const std::string& path)
{
    const auto read = who->Call(wire::RealtimeRead{.Path = path});
    EXPECT_TRUE(read) << path;
    return read ? read->Value : Json();
}

/// The ids of `count` reported messages: what a player who reports a great deal keeps in their record.
Json Reported(std::size_t count)
{
    Json::Array ids;
    for (std::size_t at = 0; at < count; ++at)
        ids.emplace_back(fmt::format("-Nx{:017}", at));
    return ids;
}

/// The median times of writes of a whole number into each player's record, in microseconds, taken in turns so that
/// what else runs on the machine weighs on both alike.
std::pair<double, double> MedianWrites(const Player& first, const Player& second, int writes)
{
    std::vector<double> times[2];
    for (int at = 0; at < writes; ++at)
        for (int who = 0; who < 2; ++who) {
            const Player& player = who == 0 ? first : second;
            const auto start = std::chrono::steady_clock::now();
            EXPECT_TRUE(Set(player, "users/" + player.id + "/helpCount", Json(at)));
            times[who].push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    for (std::vector<double>& each : times)
        std::ranges::nth_element(each, each.begin() + long(each.size() / 2));
    return {times[0][times[0].size() / 2], times[1][times[1].size() / 2]};
}

TEST_P(BoundsTest, ARecordPastItsBoundIsRefusedAndNothingChanges)
{
    Player ann{Connect(), {}};
    ann.id = ann->LoginWithDevice();
    const std::string record = "users/" + ann.id;
    // A real player's record, with as many reported messages as fit below the bound.
    const std::size_t each = Reported(1).Dump().size() - 1;
    const std::size_t reported = (Defaults.userRecordBytes - 64) / each;
    ASSERT_TRUE(
        Set(ann, record, Json(Json::Object{{"nickname", "Ann"}, {"reportChatMessageIds", Reported(reported)}})));
    const Json full = Read(ann, record);

    // One property too many, set alone, in an update, or as the whole record: refused, and the record as it was.
    const std::string big(Defaults.userRecordBytes, 'x');
    const auto alone = Set(ann, record + "/nickname", Json(big));
    EXPECT_EQ(alone.Code(), wire::Errors::BadRequest);
    EXPECT_NE(alone.fault ? alone.fault->Message.find("more than the 32768") : std::string::npos, std::string::npos)
        << (alone.fault ? alone.fault->Message : "");
    EXPECT_EQ(
        ann->Call(wire::RealtimeUpdate{.Path = record, .Children = {{"avatarId", Json(3)}, {"latestNews", Json(big)}}})
            .Code(),
        wire::Errors::BadRequest);
    EXPECT_EQ(Set(ann, record, Json(Json::Object{{"nickname", Json(big)}})).Code(), wire::Errors::BadRequest);
    EXPECT_EQ(Read(ann, record), full);

    // Another player's record beside it stays within its own bound, and the team's record and a message have theirs.
    Player bob{Connect(), {}};
    bob.id = bob->LoginWithDevice();
    const auto made = bob->Call(wire::CreateGroup{.GroupName = "Owls"});
    ASSERT_TRUE(made);
    const std::string gid = made->Group.Id;
    ASSERT_TRUE(Set(bob, "users/" + bob.id, Parsed(fmt::format(R"({{"nickname":"Bob","groupId":"{}"}})", gid))));
    ASSERT_TRUE(Set(bob, "groups/" + gid,
                    Parsed(fmt::format(R"({{"groupId":"{0}","groupName":"Owls","groupType":0,"groupAdminId":"{1}",
                        "memberIds":["{1}"],"memberIds_v2":{{"{1}":{2}}},"timestamp":{3}}})",
                                       gid, bob.id, clock->Now() / 1000, clock->Now()))));
    // The team's record and a message meet their bounds here set low, so that what the rules allow of them passes them.
    const Json team = Read(bob, "groups/" + gid);
    server->GetContext().bounds.teamRecordBytes = team.Dump().size() + 40;
    const auto described = Set(bob, "groups/" + gid + "/groupDescription", Json(std::string(60, 'd')));
    EXPECT_EQ(described.Code(), wire::Errors::BadRequest) << (described.fault ? described.fault->Message : "");
    EXPECT_EQ(Read(bob, "groups/" + gid), team);
    EXPECT_TRUE(Set(bob, "groups/" + gid + "/groupDescription", Json("Owls")));
    const auto post = [&](const std::string& text) {
        return bob->Call(
            wire::RealtimePush{.Path = "messages/" + gid,
                               .Value = Json(Json::Object{{"senderNickname", "Bob"},
                                                          {"senderUserId", bob.id},
                                                          {"text", text},
                                                          {"time", "12/31/2026 13:04:27"},
                                                          {"timestamp", Json(Json::Object{{".sv", "timestamp"}})},
                                                          {"messageType", 0}})});
    };
    // The chat field's 200 characters, each of three bytes, fit; a long text does not.
    std::string wide;
    for (int at = 0; at < 200; ++at)
        wide += "\xe5\xad\x97";
    EXPECT_TRUE(post(wide));
    server->GetContext().bounds.messageBytes = 400;
    EXPECT_EQ(post(wide).Code(), wire::Errors::BadRequest);
    const auto chat = bob->Call(wire::RealtimeRead{
        .Path = "messages/" + gid, .Query = wire::realtime::RealtimeQuery{.OrderBy = "$key", .LimitToLast = 500}});
    ASSERT_TRUE(chat);
    EXPECT_EQ(wire::realtime::ChildrenOf(chat->Value).size(), 1U);

    // What a write of a whole number costs in the record at its bound, beside one into an empty record.
    Player cat{Connect(), {}};
    cat.id = cat->LoginWithDevice();
    // The bytes that a player may write a second are another bound, with its own test.
    server->GetContext().treeWrites->Lift();
    MedianWrites(ann, cat, 10);
    const auto [atTheBound, empty] = MedianWrites(ann, cat, 200);
    std::printf("A write into a record of %zu bytes takes %.0f us, into an empty one %.0f us: %.2f times\n",
                full.Dump().size(), atTheBound, empty, atTheBound / empty);
    // The change table keeps the change, not the record.
    std::size_t largest = 0;
    ASSERT_TRUE(server->GetContext().database->Read([&](db::Transaction& transaction) -> Status {
        const Result<std::vector<db::Change>> changes = db::ChangesAfter(transaction, 0, 100'000);
        if (!changes)
            return Error{changes.Message()};
        for (const db::Change& change : *changes)
            if (change.subject == "/users" && change.body.find("helpCount") != std::string::npos)
                largest = std::max(largest, change.body.size());
        return {};
    }));
    EXPECT_LT(largest, 200U);
}

TEST_P(BoundsTest, APlayerWritingIntoALargeRecordPaysForWhatTheirWritesWrite)
{
    Player ann{Connect(), {}};
    ann.id = ann->LoginWithDevice();
    const std::string record = "users/" + ann.id;
    const std::size_t each = Reported(1).Dump().size() - 1;
    ASSERT_TRUE(Set(ann, record, Json(Json::Object{{"reportChatMessageIds", Reported(30'000 / each)}})));
    // Each write of a whole number writes the record whole: the budget lasts so many of them, then each waits its turn.
    int written = 0;
    Reply<wire::Nothing> refused;
    for (; written < 1000; ++written)
        if (!(refused = Set(ann, record + "/helpCount", Json(written))))
            break;
    EXPECT_EQ(refused.Code(), wire::Errors::TooManyAttempts);
    EXPECT_GT(written, 100) << "the budget holds many writes at once";
    EXPECT_LT(written, 200);
    EXPECT_EQ(Read(ann, record + "/helpCount"), Json(written - 1)) << "the refused write changed nothing";
    // Another player writes on meanwhile.
    Player bob{Connect(), {}};
    bob.id = bob->LoginWithDevice();
    EXPECT_TRUE(Set(bob, "users/" + bob.id + "/helpCount", Json(1)));
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(Set(ann, record + "/helpCount", Json(written)));
}

TEST_P(BoundsTest, APushListHoldsOnlySoManyChildren)
{
    Player ann{Connect(), {}};
    ann.id = ann->LoginWithDevice();
    const std::string list = "users/" + ann.id + "/reportChatMessageIds";
    for (std::size_t at = 0; at < Defaults.pushListChildren; ++at)
        ASSERT_TRUE(ann->Call(wire::RealtimePush{.Path = list, .Value = Json(1)})) << at;
    const Json before = Read(ann, list);
    const auto refused = ann->Call(wire::RealtimePush{.Path = list, .Value = Json(1)});
    EXPECT_EQ(refused.Code(), wire::Errors::BadRequest);
    EXPECT_EQ(Read(ann, list), before);
    // Taking one out makes room for the next.
    ASSERT_TRUE(Set(ann, list + "/" + wire::realtime::ChildrenOf(before).front().first, Json()));
    EXPECT_TRUE(ann->Call(wire::RealtimePush{.Path = list, .Value = Json(1)}));
}

TEST_P(BoundsTest, UserDataHoldsOnlySoManyKeysAndBytes)
{
    Player ann{Connect(), {}};
    ann.id = ann->LoginWithDevice();
    // A whole save of the game's records fits many times over.
    for (std::size_t key = 0; key < Defaults.userDataKeys; key += 8) {
        wire::UpdateUserData write;
        for (std::size_t at = key; at < key + 8; ++at)
            write.Data[fmt::format("Key{}", at)] = std::string(1000, 'k');
        ASSERT_TRUE(ann->Call(write)) << key;
    }
    // One key more is refused; a key held already may be written again.
    const auto more = ann->Call(wire::UpdateUserData{.Data = {{"Key64", "1"}}});
    EXPECT_EQ(more.Code(), wire::Errors::BadRequest) << (more.fault ? more.fault->Message : "");
    EXPECT_TRUE(ann->Call(wire::UpdateUserData{.Data = {{"Key0", "again"}}}));
    EXPECT_TRUE(ann->Call(wire::GetUserData{.Keys = {"Key64"}})->Data.empty());

    // So are more bytes than the bound, in a few large keys.
    Player bob{Connect(), {}};
    bob.id = bob->LoginWithDevice();
    const std::string large(60'000, 'v');
    ASSERT_TRUE(bob->Call(wire::UpdateUserData{.Data = {{"A", large}, {"B", large}, {"C", large}, {"D", large}}}));
    const auto over = bob->Call(wire::UpdateUserData{.Data = {{"E", large}}});
    EXPECT_EQ(over.Code(), wire::Errors::BadRequest);
    EXPECT_TRUE(bob->Call(wire::GetUserData{.Keys = {"E"}})->Data.empty());
    EXPECT_TRUE(bob->Call(wire::UpdateUserData{.Data = {{"A", large}, {"E", "small"}}}));
}

TEST_P(BoundsTest, APlayerMakesOnlySoManyGroupsADay)
{
    Player ann{Connect(), {}};
    ann.id = ann->LoginWithDevice();
    for (std::int64_t made = 0; made < Defaults.groupsMadePerDay; ++made) {
        const auto group = ann->Call(wire::CreateGroup{.GroupName = fmt::format("Owls{}", made)});
        ASSERT_TRUE(group) << made;
        // One made and taken away still counts.
        ASSERT_TRUE(ann->Call(wire::DeleteGroup{.Group = group->Group}));
    }
    const auto refused = ann->Call(wire::CreateGroup{.GroupName = "OneTooMany"});
    EXPECT_EQ(refused.Code(), wire::Errors::TooManyAttempts);
    Player bob{Connect(), {}};
    bob.id = bob->LoginWithDevice();
    EXPECT_TRUE(bob->Call(wire::CreateGroup{.GroupName = "OneTooMany"})) << "the name was not taken";
    clock->Set(clock->Now() + 24 * 60 * 60 * 1000);
    EXPECT_TRUE(ann->Call(wire::CreateGroup{.GroupName = "NextDay"}));
}

} // namespace
} // namespace quorvel::server
