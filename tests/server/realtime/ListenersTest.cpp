#include "server/ServerFixture.h"
#include "server/realtime/TreeText.h"
#include "wire/Errors.h"
#include "wire/Groups.h"
#include "wire/Realtime.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <tuple>

// The listeners as a hostile client meets them, with raw requests: what they may listen to, how many, and what one
// socket that listens to all it may costs the other players' chat.

namespace quorvel::server {
namespace {

using namespace std::chrono_literals;
using wire::realtime::RealtimeQuery;

/// The query of the game's chat window, and of its search for teams.
const RealtimeQuery ChatWindow{.OrderBy = "$key", .LimitToLast = 500};
const RealtimeQuery TeamSearch{
    .OrderBy = "groupName", .StartAt = Json("A"), .EndAt = Json("A\xef\xa3\xbf"), .LimitToFirst = 50};

struct Player {
    std::unique_ptr<TestClient> client;
    std::string id;

    TestClient* operator->() const { return client.get(); }
};

class ListenersTest : public ServerTest {
protected:
    Player Arrive(std::string device = {})
    {
        Player player{Connect(), {}};
        player.id = player->LoginWithDevice(std::move(device));
        return player;
    }

    /// ann leads a team that bob has joined, as the team's flows make it.
    void MakeTeam()
    {
        ann = Arrive();
        bob = Arrive();
        const auto made = ann->Call(wire::CreateGroup{.GroupName = "Owls"});
        ASSERT_TRUE(made) << made.fault->Message;
        gid = made->Group.Id;
        const std::string joined = std::to_string(clock->Now() / 1000);
        ASSERT_TRUE(Set(ann, "users/" + ann.id, fmt::format(R"({{"nickname":"Ann","groupId":"{}"}})", gid)));
        ASSERT_TRUE(Set(ann, "groups/" + gid,
                        fmt::format(R"({{"groupId":"{0}","groupName":"Owls","groupType":1,"groupAdminId":"{1}",
                            "memberIds":["{1}"],"memberIds_v2":{{"{1}":{2}}},"timestamp":{3}}})",
                                    gid, ann.id, joined, clock->Now())));
        const wire::EntityKey group{.Id = gid, .Type = std::string(wire::EntityGroupType)};
        ASSERT_TRUE(bob->Call(wire::ApplyToGroup{.Group = group}));
        ASSERT_TRUE(ann->Call(wire::AcceptGroupApplication{
            .Group = group, .Entity = {.Id = bob.id, .Type = std::string(wire::EntityPlayerType)}}));
        ASSERT_TRUE(Set(bob, "users/" + bob.id, fmt::format(R"({{"nickname":"Bob","groupId":"{}"}})", gid)));
        ASSERT_TRUE(Set(bob, "groups/" + gid + "/memberIds_v2/" + bob.id, joined));
    }

    static Reply<wire::Nothing> Set(const Player& who, std::string path, std::string_view value)
    {
        const auto set = who->Call(wire::RealtimeSet{.Path = std::move(path), .Value = Parsed(value)});
        EXPECT_TRUE(set) << (set.fault ? set.fault->Message : "");
        return set;
    }

    static Reply<wire::RealtimePushed> Post(const Player& who, const std::string& team, std::string_view text)
    {
        return who->Call(wire::RealtimePush{
            .Path = "messages/" + team,
            .Value = Parsed(fmt::format(R"({{"senderNickname":"n","senderUserId":"{}","text":"{}","time":"t",
                "timestamp":{{".sv":"timestamp"}},"messageType":0}})",
                                        who.id, text))});
    }

    /// A listen as a client sends it on the wire, and the code of its answer (0 when it was taken).
    static int ListenRaw(TestClient& client, std::uint64_t id, std::string_view body)
    {
        static std::atomic<std::uint64_t> requests = 1'000'000;
        const std::uint64_t request = ++requests;
        const std::string answer = client.SendRaw(
            fmt::format(R"({{"Id":{},"Operation":"RealtimeListen","WriteId":"","Body":{}}})", request, body), request);
        const Reply<wire::Nothing> reply = TestClient::Read<wire::Nothing>(answer);
        return reply ? 0 : reply.Code();
    }

    /// The next change heard of the listener, skipping others'.
    static std::optional<wire::RealtimeViewChange> NextOf(TestClient& client, std::uint64_t listener,
                                                          std::chrono::milliseconds wait = 5s)
    {
        const auto until = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < until) {
            const std::optional<wire::Event> event = client.NextEvent(
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()));
            if (!event)
                break;
            Result<wire::RealtimeViewChange> change = FromJsonValue<wire::RealtimeViewChange>(event->Body);
            if (change && change->ListenerId == listener)
                return *std::move(change);
        }
        return std::nullopt;
    }

    Player ann, bob;
    std::string gid;
};
QUORVEL_ON_BOTH_KINDS(ListenersTest);

TEST_P(ListenersTest, AWholeParentIsRefusedWhileEveryListenerThatTheGameOpensIsServed)
{
    MakeTeam();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(Post(bob, gid, "hello"));
    // Each a node whose children are records, with no query: every change of any child would be copied and compared
    // with all the others, and sent.
    for (const std::string& path : {std::string("users"), std::string("groups"), "messages/" + gid})
        EXPECT_EQ(ListenRaw(*bob.client, 1, fmt::format(R"({{"ListenerId":1,"Path":"{}"}})", path)),
                  wire::Errors::BadRequest)
            << path;

    // What the game listens to: the player's record, the team's, the server's time, the chat's window and the search.
    struct Listened {
        std::string path;
        std::optional<RealtimeQuery> query;
    };
    const std::vector<Listened> game = {{"users/" + bob.id, {}},
                                        {"groups/" + gid, {}},
                                        {"servertime", {}},
                                        {"messages/" + gid, ChatWindow},
                                        {"groups", TeamSearch}};
    std::uint64_t id = 10;
    for (const Listened& listened : game) {
        ++id;
        const auto listen =
            bob->Call(wire::RealtimeListen{.ListenerId = id, .Path = listened.path, .Query = listened.query});
        ASSERT_TRUE(listen) << listened.path << ": " << listen.fault->Message;
        const std::optional<wire::RealtimeViewChange> whole = NextOf(*bob.client, id);
        ASSERT_TRUE(whole) << listened.path;
        EXPECT_TRUE(whole->Whole) << listened.path;
    }
    // And each hears what changes.
    ASSERT_TRUE(Post(ann, gid, "again"));
    const std::optional<wire::RealtimeViewChange> heard = NextOf(*bob.client, 14);
    ASSERT_TRUE(heard);
    ASSERT_EQ(heard->Put.size(), 1u);
    EXPECT_EQ(heard->Put.begin()->second["text"], Json("again"));
}

TEST_P(ListenersTest, ASocketHoldsSixtyFourListenersAndAPlayerTwoHundredAndFiftySix)
{
    const std::string device = "feedfacefeedfacefeedfacefeedface";
    std::vector<Player> sockets;
    for (int i = 0; i < 5; ++i)
        sockets.push_back(Arrive(device));
    const std::string me = sockets[0].id;
    // Any node of the player's own record is a view of its own.
    const auto listen = [&](const Player& socket, std::uint64_t id) {
        return socket->Call(wire::RealtimeListen{.ListenerId = id, .Path = fmt::format("users/{}/n{}", me, id)}).Code();
    };
    for (std::uint64_t id = 1; id <= 64; ++id)
        ASSERT_EQ(listen(sockets[0], id), 0) << id;
    EXPECT_EQ(listen(sockets[0], 65), wire::Errors::BadRequest);
    // A place let go is free again.
    ASSERT_TRUE(sockets[0]->Call(wire::RealtimeUnlisten{.ListenerId = 64}));
    EXPECT_EQ(listen(sockets[0], 66), 0);
    for (std::size_t socket = 1; socket < 4; ++socket)
        for (std::uint64_t id = 1; id <= 64; ++id)
            ASSERT_EQ(listen(sockets[socket], id), 0) << socket << " " << id;
    // The player holds 256 over four sockets: a fifth has room, but the player has none.
    EXPECT_EQ(listen(sockets[4], 1), wire::Errors::BadRequest);
    const Player other = Arrive();
    EXPECT_EQ(other->Call(wire::RealtimeListen{.ListenerId = 1, .Path = "users/" + me}).Code(), 0);
    // A closed socket gives its places back.
    sockets[1]->Close();
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (listen(sockets[4], 2) != 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(listen(sockets[4], 3), 0);
}

/// The median and the 99th percentile, in milliseconds.
std::pair<double, double> Spread(std::vector<double> figures)
{
    if (figures.empty())
        return {0, 0};
    std::sort(figures.begin(), figures.end());
    const auto at = [&](double share) {
        return figures[std::min(figures.size() - 1, std::size_t(share * figures.size()))];
    };
    return {at(0.5), at(0.99)};
}

TEST_P(ListenersTest, OneSocketListeningToAllItMayLeavesTheOthersChatPromptAndPrintsTheCost)
{
    MakeTeam();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(bob->Call(wire::RealtimeListen{.ListenerId = 1, .Path = "messages/" + gid, .Query = ChatWindow}));
    ASSERT_TRUE(NextOf(*bob.client, 1));

    // Writers of records of some 30 KB, each writing a number into it, again and again.
    constexpr int Writers = 16;
    std::vector<Player> writers;
    const std::string filler(30'000, 'x');
    for (int i = 0; i < Writers; ++i) {
        writers.push_back(Arrive());
        ASSERT_TRUE(
            Set(writers.back(), "users/" + writers.back().id, fmt::format(R"({{"nickname":"W","pad":"{}"}})", filler)));
    }
    std::atomic<bool> writing = true;
    std::vector<std::thread> threads;
    for (int i = 0; i < Writers; ++i)
        threads.emplace_back([&, i] {
            for (int n = 0; writing; ++n) {
                writers[i]->Call(wire::RealtimeSet{.Path = "users/" + writers[i].id + "/n", .Value = Json(n)});
                std::this_thread::sleep_for(20ms);
            }
        });

    // The time from a chat push to its listener hearing it.
    const auto pushes = [&](int count) {
        std::vector<double> took;
        for (int i = 0; i < count; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const auto pushed = Post(ann, gid, "m" + std::to_string(i));
            EXPECT_TRUE(pushed);
            const std::optional<wire::RealtimeViewChange> heard = NextOf(*bob.client, 1);
            EXPECT_TRUE(heard);
            took.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            std::this_thread::sleep_for(10ms);
        }
        return Spread(took);
    };
    const auto [quietMedian, quietTail] = pushes(60);
    if (UnderASanitizer || quietMedian > 50) {
        // A build under a sanitizer, or a machine this busy, reads nothing of the attacker's cost, and its test
        // client could not read as fast as the server sends.
        writing = false;
        for (std::thread& thread : threads)
            thread.join();
        GTEST_SKIP() << "too slow to measure: a quiet chat push took " << quietMedian << " ms";
    }

    // The attacker, on a socket of its own, tries the whole parent, is refused, and listens to every record it may:
    // views of each writer's record, as many as a socket holds.
    Player attacker{ConnectSocket(), {}};
    attacker.id = attacker->LoginWithDevice();
    // It reads all that comes, as fast as it comes.
    std::atomic<std::size_t> pulled = 0;
    std::thread reader([&] {
        while (writing)
            if (const std::optional<wire::Event> event = attacker->NextEvent(50ms))
                pulled += event->Body.Dump().size();
    });
    EXPECT_EQ(ListenRaw(*attacker.client, 1, R"({"ListenerId":1,"Path":"users"})"), wire::Errors::BadRequest);
    int held = 0;
    for (int i = 0; i < Writers && held < 64; ++i)
        for (const std::string below : {"", "/pad", "/n", "/nickname"}) {
            if (held == 64)
                break;
            ++held;
            const auto listen = attacker->Call(
                wire::RealtimeListen{.ListenerId = std::uint64_t(held), .Path = "users/" + writers[i].id + below});
            EXPECT_TRUE(listen) << (listen.fault ? listen.fault->Message : "");
        }
    // Loose, for a machine that others share: the goal is twice the quiet figure, or 20 ms. One slow stretch of a
    // busy machine is measured again; an attacker that stalls the feed is slow in both.
    const double limit = std::max(200.0, 5 * quietTail);
    auto [busyMedian, busyTail] = pushes(60);
    if (busyTail >= limit)
        std::tie(busyMedian, busyTail) = pushes(60);
    writing = false;
    for (std::thread& thread : threads)
        thread.join();
    reader.join();

    std::printf("chat push to its listener, %d writers of 30 KB records every 20 ms: alone median %.1f ms p99 %.1f "
                "ms; beside a socket of %d listeners that pulled %.1f MB: median %.1f ms p99 %.1f ms\n",
                Writers, quietMedian, quietTail, held, double(pulled) / 1e6, busyMedian, busyTail);
    {
        const std::scoped_lock lock(logMutex);
        for (const std::string& line : log)
            if (line.find("in time") != std::string::npos || line.find("does not read") != std::string::npos)
                std::printf("%s\n", line.c_str());
    }
    EXPECT_LT(busyTail, limit);
}

} // namespace
} // namespace quorvel::server
