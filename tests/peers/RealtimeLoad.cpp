// Many players of the realtime tree at once, for scripts/load, each on a socket of its own, from 127.1.x.y (at most
// 60 an address, under the server's limit of sockets per address). A request that the server answers busy is asked
// again after a jittered wait that doubles from 50 ms to 2 s, as a client reconnects.
//
//   realtime-load listeners HOST:PORT COUNT
// Each player logs in with a device and listens to its own record; once all of them listen, every socket is closed
// at once and opened again, logged in again and listened again, all at once. It prints one line for each round,
//   round=attach listeners=N failed=F busy=B seconds=S
//   round=reattach listeners=N failed=F busy=B seconds=S
// and waits between the rounds for a line on its standard input (or its end), so that the script can weigh the
// server while every listener is held.
//
//   realtime-load fanout WRITE-HOST:PORT LISTEN-HOST:PORT TEAMS MEMBERS RATE SECONDS
// Makes TEAMS teams of MEMBERS players, each admitted through the backend group; every member listens to the last
// 500 messages of its team's chat through LISTEN, and each team's admin posts to it through WRITE, the messages due
// at RATE a second over all teams, open loop. Each delivery is timed from its message's due moment. It prints
//   scenario=fanout messages=N deliveries=D expected=E p50_ms=... p99_ms=... p999_ms=... write_p99_ms=... errors=X
// (write_p99_ms: from a message's due moment to its answer).
//
//   realtime-load reads HOST:PORT TEAMS CHATS RATE SECONDS
// Logs in, prints "player ID" and waits for a line on its standard input, while the script fills the tree: TEAMS
// teams "T00000"... named "Team N", the first CHATS of them with their chats, each naming the player among its
// members. Then, open loop, RATE team searches a second (the names from "Team N", the search's range) and RATE pages
// of a chat's last 500 messages, over 16 sockets, while the player posts 50 messages a second to the chats. It prints
//   scenario=reads searches=N search_p99_ms=... pages=N page_p99_ms=... page_children=C errors=X
//
//   realtime-load attack HOST:PORT none|chat|listeners|unread RATE SECONDS [SOCKETS]
// One player presses on a bound while 10 teams of 5 chat, as the fan-out's teams do, RATE messages a second over all
// of them: "chat" posts messages at the message's bound into the first team's chat, which it joined; "listeners"
// holds a player's 256 listeners on that chat, 64 on each of 4 sockets, the last of each listening and unlistening in
// a loop; "unread" asks, on SOCKETS sockets from 20 addresses (1,000 unless told), for some 240 kB of its user data
// in turn and reads nothing; "none" is the same run without the attacker. The attacker's requests go at the most that
// one player may make, one every 5 ms, on a thread of its own. It prints "ready" once the attacker presses, and then
//   scenario=attack kind=K messages=N push_p99_ms=... deliveries=D expected=E delivery_p99_ms=... attacks=A
//   refused=R dropped=S errors=X
// (push_p99_ms: from a message's due moment to its answer; attacks: the attacker's requests; dropped: its sockets
// that the server closed).

#include "Frames.h"

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <boost/beast/websocket.hpp>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using quorvel::peers::Succeeded;
using quorvel::peers::TextField;

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr int PerAddress = 60;

tcp::endpoint ParseAddress(const std::string& address)
{
    const std::size_t colon = address.rfind(':');
    if (colon == std::string::npos) {
        std::cerr << "realtime-load: the address has no port: " << address << "\n";
        std::exit(2);
    }
    return {asio::ip::make_address(address.substr(0, colon)),
            static_cast<unsigned short>(std::stoi(address.substr(colon + 1)))};
}

/// The busy answers of every client.
int busy = 0;

/// The first failure of a run says why, once.
void Tell(const std::string& why)
{
    static bool told = false;
    if (!told) {
        told = true;
        std::cerr << "realtime-load: " << why << "\n";
    }
}

/// One socket to the server: it connects from the source address of its number, logs in with a device and asks;
/// each answer goes to its request's callback, every event to `onEvent`. A failure goes to `onFailure`, once.
class Client : public std::enable_shared_from_this<Client> {
public:
    using Answered = std::function<void(const std::string& answer)>;

    Client(asio::io_context& io, tcp::endpoint target, int number) : io(io), target(target), number(number) {}

    std::function<void(const std::string& why)> onFailure = [](const std::string&) {};
    std::function<void(const std::string& event)> onEvent = [](const std::string&) {};
    /// The session of the login, once logged in.
    std::string session;

    /// Connects and logs in with the device; `loggedIn` has the player's id.
    void Start(const std::string& device, std::function<void(const std::string& player)> loggedIn)
    {
        ws.emplace(io);
        tcp::socket& socket = ws->next_layer();
        beast::error_code error;
        socket.open(tcp::v4(), error);
        const unsigned address = unsigned(number / PerAddress);
        if (!error)
            socket.bind(
                {asio::ip::make_address_v4((127U << 24) | (1U << 16) | ((address / 250) << 8) | (address % 250 + 1)),
                 0},
                error);
        if (error)
            return Fail("cannot bind: " + error.message());
        socket.async_connect(target, [self = shared_from_this(), device, loggedIn](beast::error_code failed) {
            if (failed)
                return self->Fail("cannot connect: " + failed.message());
            self->ws->next_layer().set_option(tcp::no_delay(true));
            self->ws->async_handshake("127.0.0.1", "/v1/socket", [self, device, loggedIn](beast::error_code refused) {
                if (refused)
                    return self->Fail("no socket: " + refused.message());
                self->ws->text(true);
                self->Read();
                self->AskTillTaken("LoginWithDevice", R"({"DeviceId":")" + device + R"(","CreateAccount":true})",
                                   [self, loggedIn](const std::string& answer) {
                                       const std::optional<std::string> player = TextField(answer, "PlayerId");
                                       if (!player)
                                           return self->Fail("no login: " + answer);
                                       self->session = TextField(answer, "SessionToken").value_or("");
                                       loggedIn(*player);
                                   });
            });
        });
    }

    /// Asks, and asks again while the server answers that it is busy; a refusal is a failure.
    void AskTillTaken(const std::string& operation, const std::string& body, Answered answered)
    {
        Ask(operation, body, [self = shared_from_this(), operation, body, answered](const std::string& answer) {
            if (answer.find(R"("Code":1004,)") != std::string::npos) {
                ++busy;
                self->timer.expires_after(std::chrono::milliseconds(self->backoff / 2 + std::rand() % self->backoff));
                self->backoff = std::min(2 * self->backoff, 2000);
                self->timer.async_wait([self, operation, body, answered](beast::error_code) {
                    self->AskTillTaken(operation, body, answered);
                });
                return;
            }
            self->backoff = 50;
            if (!Succeeded(answer))
                return self->Fail(operation + " refused: " + answer);
            answered(answer);
        });
    }

    /// Sends the request at once, behind those still being sent.
    void Ask(const std::string& operation, const std::string& body, Answered answered)
    {
        const std::uint64_t id = ++lastId;
        waiting[id] = std::move(answered);
        const bool writes = operation != "LoginWithDevice" && operation != "RealtimeListen";
        const std::string writeId =
            writes ? std::to_string(getpid()) + "-" + std::to_string(number) + "-" + std::to_string(id) : "";
        outbox.push_back(R"({"Id":)" + std::to_string(id) + R"(,"Operation":")" + operation + R"(","WriteId":")" +
                         writeId + R"(","Body":)" + body + "}");
        if (outbox.size() == 1)
            Write();
    }

    /// Closes the socket at once, without a goodbye: as a client whose network went. Nothing more is heard.
    void Drop()
    {
        onFailure = [](const std::string&) {};
        onEvent = [](const std::string&) {};
        failed = true;
        if (!ws)
            return;
        beast::error_code ignored;
        ws->next_layer().shutdown(tcp::socket::shutdown_both, ignored);
        ws->next_layer().close(ignored);
    }

private:
    void Write()
    {
        ws->async_write(asio::buffer(outbox.front()),
                        [self = shared_from_this()](beast::error_code failed, std::size_t) {
                            if (failed)
                                return self->Fail("cannot send: " + failed.message());
                            self->outbox.pop_front();
                            if (!self->outbox.empty())
                                self->Write();
                        });
    }

    void Read()
    {
        buffer.clear();
        ws->async_read(buffer, [self = shared_from_this()](beast::error_code failed, std::size_t) {
            if (failed)
                return self->Fail("the socket went: " + failed.message());
            const std::string frame = beast::buffers_to_string(self->buffer.data());
            if (frame.starts_with(R"({"Answer":{"Id":)")) {
                const std::uint64_t id = std::strtoull(frame.c_str() + 16, nullptr, 10);
                if (const auto found = self->waiting.find(id); found != self->waiting.end()) {
                    Answered answered = std::move(found->second);
                    self->waiting.erase(found);
                    answered(frame);
                }
            } else {
                self->onEvent(frame);
            }
            self->Read();
        });
    }

    void Fail(const std::string& why)
    {
        if (failed)
            return;
        failed = true;
        Tell("client " + std::to_string(number) + ": " + why);
        onFailure(why);
    }

    asio::io_context& io;
    tcp::endpoint target;
    int number;
    std::optional<websocket::stream<tcp::socket>> ws;
    asio::steady_timer timer{io};
    int backoff = 50;
    beast::flat_buffer buffer;
    std::deque<std::string> outbox;
    std::map<std::uint64_t, Answered> waiting;
    std::uint64_t lastId = 0;
    bool failed = false;
};

/// A device id of its own for each kind, number and salt (a run's own, so that its players are new).
std::string Device(char kind, int number, unsigned salt = 0)
{
    char device[40];
    std::snprintf(device, sizeof device, "%c%08x%023x", kind, salt, unsigned(number));
    return device;
}

/// The share `p` of the times are at most this, sorting them.
double Percentile(std::vector<double>& times, double p)
{
    std::sort(times.begin(), times.end());
    return times.empty() ? 0.0 : times[std::min(times.size() - 1, std::size_t(p * times.size()))];
}

/// Runs the loop until `done` holds.
void RunUntil(asio::io_context& io, const std::function<bool()>& done)
{
    while (!done())
        io.run_one_for(std::chrono::milliseconds(100));
}

// --- Listeners
// --------------------------------------------------------------------------------------------------------

/// Starts every player at once, runs until each listens or has failed, and prints the round's line. The players go on
/// listening until they are dropped.
std::vector<std::shared_ptr<Client>> Round(asio::io_context& io, tcp::endpoint target, int count, const char* name)
{
    int listening = 0;
    int failed = 0;
    busy = 0;
    const auto started = Clock::now();
    std::vector<std::shared_ptr<Client>> players;
    for (int number = 0; number < count; ++number) {
        auto player = std::make_shared<Client>(io, target, number);
        player->onFailure = [&failed](const std::string&) { ++failed; };
        player->Start(Device('c', number), [&listening, player = player.get()](const std::string& id) {
            player->AskTillTaken("RealtimeListen", R"({"ListenerId":1,"Path":"users/)" + id + R"("})",
                                 [&listening](const std::string&) { ++listening; });
        });
        players.push_back(std::move(player));
    }
    RunUntil(io, [&] { return listening + failed >= count; });
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::printf("round=%s listeners=%d failed=%d busy=%d seconds=%.2f\n", name, listening, failed, busy, seconds);
    std::fflush(stdout);
    // Nothing more is counted: the counts are this round's.
    for (const std::shared_ptr<Client>& player : players)
        player->onFailure = [](const std::string&) {};
    return players;
}

int Listeners(tcp::endpoint target, int count)
{
    asio::io_context io;
    const std::vector<std::shared_ptr<Client>> first = Round(io, target, count, "attach");
    // The script weighs the server now; the events that come meanwhile are read.
    std::atomic<bool> weighed = false;
    std::thread waiting([&weighed] {
        std::string line;
        std::getline(std::cin, line);
        weighed = true;
    });
    while (!weighed)
        io.run_for(std::chrono::milliseconds(50));
    waiting.join();
    // All lose their sockets at once, and come back at once.
    for (const std::shared_ptr<Client>& player : first)
        player->Drop();
    Round(io, target, count, "reattach");
    return 0;
}

// --- Fan-out
// ----------------------------------------------------------------------------------------------------------

struct Team {
    std::shared_ptr<Client> writer;
    std::string admin;
    std::string id;
    std::vector<std::shared_ptr<Client>> listeners;
};

/// The player applies to the team, and its admin accepts them.
void Admit(const Team& team, const std::shared_ptr<Client>& client, const std::string& id, std::function<void()> done)
{
    const std::string group = R"({"Id":")" + team.id + R"(","Type":"group"})";
    client->AskTillTaken("ApplyToGroup", R"({"Group":)" + group + "}",
                         [writer = team.writer, group, id, done](const std::string&) {
                             writer->AskTillTaken("AcceptGroupApplication",
                                                  R"({"Group":)" + group + R"(,"Entity":{"Id":")" + id +
                                                      R"(","Type":"title_player_account"}})",
                                                  [done](const std::string&) { done(); });
                         });
}

/// Times a message that a member heard, "m<team>.<index>", from its due moment.
void Heard(const std::string& event, const std::vector<std::vector<std::int64_t>>& due, std::vector<double>& latencies)
{
    const std::optional<std::string> text = TextField(event, "text");
    if (!text || text->empty() || (*text)[0] != 'm')
        return;
    const std::size_t bar = text->find('.');
    const auto team = std::size_t(std::atoi(text->c_str() + 1));
    const auto index = std::size_t(std::atoi(text->c_str() + bar + 1));
    if (team >= due.size() || index >= due[team].size() || due[team][index] == 0)
        return;
    const std::int64_t now = Clock::now().time_since_epoch().count();
    latencies.push_back(double(now - due[team][index]) / 1e6);
}

/// Makes the teams, each of `members` players admitted through the backend group, its admin writing through
/// `writeAt`; every member, the admin too, listens to the last 500 messages of its team's chat through `listenAt`, its
/// events going to `heard`. The players' devices are `salt`'s. Nothing when a team could not be made.
std::optional<std::vector<Team>> MakeTeams(asio::io_context& io, tcp::endpoint writeAt, tcp::endpoint listenAt,
                                           int teams, int members, int& number, unsigned salt,
                                           const std::function<void(const std::string&)>& heard, int& errors)
{
    int pending = 0;
    const auto failed = [&errors, &pending](const std::string&) {
        ++errors;
        --pending;
    };
    std::vector<Team> made(teams);
    const std::string run = std::to_string(getpid());
    // The admins make their teams, through the instance that they write to.
    for (int t = 0; t < teams; ++t) {
        Team& team = made[t];
        team.writer = std::make_shared<Client>(io, writeAt, number++);
        team.writer->onFailure = failed;
        ++pending;
        team.writer->Start(Device('a', t, salt), [&, t](const std::string& admin) {
            Team& team = made[t];
            team.admin = admin;
            team.writer->AskTillTaken(
                "CreateGroup", R"({"GroupName":"Load )" + run + "-" + std::to_string(t) + R"("})",
                [&, t](const std::string& answer) {
                    Team& team = made[t];
                    const std::size_t group = answer.find(R"("Group":{)");
                    const std::optional<std::string> id =
                        group == std::string::npos ? std::nullopt : TextField(answer.substr(group), "Id");
                    if (!id)
                        return failed("no group: " + answer);
                    team.id = *id;
                    const std::string joined = std::to_string(std::time(nullptr));
                    team.writer->AskTillTaken(
                        "RealtimeSet",
                        R"({"Path":"groups/)" + team.id + R"(","Value":{"groupId":")" + team.id +
                            R"(","groupName":"Load","groupType":1,"groupAdminId":")" + team.admin +
                            R"(","memberIds":[")" + team.admin + R"("],"memberIds_v2":{")" + team.admin + R"(":)" +
                            joined + R"(},"timestamp":)" + std::to_string(std::time(nullptr) * 1000) + "}}",
                        [&](const std::string&) { --pending; });
                });
        });
    }
    RunUntil(io, [&] { return pending == 0; });
    if (errors > 0)
        return std::nullopt;

    // Every member, the admin too, listens to the chat through the other instance; the others are admitted first.
    const auto listen = [&](Team& team, const std::shared_ptr<Client>& client) {
        client->onEvent = heard;
        client->AskTillTaken("RealtimeListen",
                             R"({"ListenerId":1,"Path":"messages/)" + team.id +
                                 R"(","Query":{"OrderBy":"$key","LimitToLast":500}})",
                             [&](const std::string&) { --pending; });
    };
    for (int t = 0; t < teams; ++t) {
        Team& team = made[t];
        for (int m = 0; m < members; ++m) {
            auto client = std::make_shared<Client>(io, listenAt, number++);
            client->onFailure = failed;
            team.listeners.push_back(client);
            ++pending;
            Team* of = &team;
            client->Start(m == 0 ? Device('a', t, salt) : Device('b', t * members + m, salt),
                          [&, of, client](const std::string& id) {
                              if (id == of->admin)
                                  return listen(*of, client);
                              Admit(*of, client, id, [&, of, client] { listen(*of, client); });
                          });
        }
    }
    RunUntil(io, [&] { return pending == 0; });
    if (errors > 0)
        return std::nullopt;
    // From now on a failure is only counted.
    for (Team& team : made)
        for (const std::shared_ptr<Client>& client : team.listeners)
            client->onFailure = team.writer->onFailure = [&errors](const std::string&) { ++errors; };
    return made;
}

/// What Chat saw: each message's time from its due moment to its answer, and how many each team posted.
struct Chatted {
    std::vector<double> writes;
    int perTeam = 0;
};

/// Each team's admin posts to its chat, the messages due at `rate` a second over all teams, open loop, for `seconds`;
/// runs until every message is answered and heard (`due` and `latencies`, which Heard fills), or 10 s more have gone.
Chatted Chat(asio::io_context& io, std::vector<Team>& made, double rate, double seconds,
             std::vector<std::vector<std::int64_t>>& due, std::vector<double>& latencies, int& errors)
{
    const int teams = int(made.size());
    const std::size_t members = made.empty() ? 0 : made.front().listeners.size();
    // Each team's messages are due at its share of the rate, the teams' moments spread over one period.
    const int perTeam = std::max(1, int(rate / teams * seconds));
    const auto period = std::chrono::nanoseconds(std::int64_t(1e9 * teams / rate));
    const auto start = Clock::now() + std::chrono::milliseconds(100);
    due.assign(teams, std::vector<std::int64_t>(perTeam, 0));
    int answered = 0;
    std::vector<double> writes;
    std::vector<std::unique_ptr<asio::steady_timer>> timers;
    std::function<void(int, int)> post = [&](int t, int index) {
        const auto at = start + period * index + period * t / teams;
        auto& timer = timers[t];
        timer->expires_at(at);
        timer->async_wait([&, t, index, at](beast::error_code) {
            Team& team = made[t];
            due[t][index] = at.time_since_epoch().count();
            team.writer->Ask("RealtimePush",
                             R"({"Path":"messages/)" + team.id + R"(","Value":{"senderNickname":"n","senderUserId":")" +
                                 team.admin + R"(","text":"m)" + std::to_string(t) + "." + std::to_string(index) +
                                 R"(","time":"t","timestamp":{".sv":"timestamp"},"messageType":0}})",
                             [&, at](const std::string& answer) {
                                 ++answered;
                                 writes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - at).count());
                                 if (!Succeeded(answer)) {
                                     ++errors;
                                     Tell("a message was refused: " + answer);
                                 }
                             });
            if (index + 1 < perTeam)
                post(t, index + 1);
        });
    };
    for (int t = 0; t < teams; ++t) {
        timers.push_back(std::make_unique<asio::steady_timer>(io));
        post(t, 0);
    }
    const std::size_t expected = std::size_t(teams) * perTeam * members;
    const auto until = start + std::chrono::duration<double>(seconds + 10);
    RunUntil(io, [&] { return (answered >= teams * perTeam && latencies.size() >= expected) || Clock::now() > until; });
    // What is still on its way gets a moment more.
    io.run_for(std::chrono::seconds(2));
    return {std::move(writes), perTeam};
}

int Fanout(tcp::endpoint writeAt, tcp::endpoint listenAt, int teams, int members, double rate, double seconds)
{
    asio::io_context io;
    int errors = 0;
    int number = 0;
    std::vector<std::vector<std::int64_t>> due;
    std::vector<double> latencies;
    const auto heard = [&](const std::string& event) { Heard(event, due, latencies); };
    std::optional<std::vector<Team>> teamsMade =
        MakeTeams(io, writeAt, listenAt, teams, members, number, 0, heard, errors);
    if (!teamsMade) {
        std::printf("scenario=fanout errors=%d (the teams could not be made, or their members could not listen)\n",
                    errors);
        return 1;
    }
    std::vector<Team>& made = *teamsMade;
    // The whole views have come; what is heard from now on is timed.
    io.run_for(std::chrono::milliseconds(500));
    latencies.clear();

    const Chatted chatted = Chat(io, made, rate, seconds, due, latencies, errors);
    std::vector<double> writes = chatted.writes;
    const int perTeam = chatted.perTeam;
    const std::size_t expected = std::size_t(teams) * perTeam * members;
    std::printf("scenario=fanout messages=%d deliveries=%zu expected=%zu p50_ms=%.3f p99_ms=%.3f p999_ms=%.3f "
                "write_p99_ms=%.3f errors=%d\n",
                teams * perTeam, latencies.size(), expected, Percentile(latencies, 0.5), Percentile(latencies, 0.99),
                Percentile(latencies, 0.999), Percentile(writes, 0.99), errors);
    return 0;
}

// --- Reads beside writes
// ----------------------------------------------------------------------------------------------

std::string TeamId(int number)
{
    char id[16];
    std::snprintf(id, sizeof id, "T%05d", number);
    return id;
}

int Reads(tcp::endpoint target, int teams, int chats, double rate, double seconds)
{
    asio::io_context io;
    int errors = 0;
    int pending = 0;
    std::string player;
    std::vector<std::shared_ptr<Client>> clients;
    for (int number = 0; number < 17; ++number) {
        auto client = std::make_shared<Client>(io, target, number);
        client->onFailure = [&](const std::string&) {
            ++errors;
            --pending;
        };
        ++pending;
        client->Start(Device('f', 0), [&](const std::string& id) {
            player = id;
            --pending;
        });
        clients.push_back(std::move(client));
    }
    RunUntil(io, [&] { return pending <= 0; });
    if (errors > 0) {
        std::printf("scenario=reads errors=%d (the player could not log in)\n", errors);
        return 1;
    }
    std::printf("player %s\n", player.c_str());
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);

    const std::shared_ptr<Client> writer = clients.back();
    clients.pop_back();
    std::vector<double> searches;
    std::vector<double> pages;
    std::size_t children = 0;
    int asked = 0;
    int answered = 0;
    const int each = std::max(1, int(rate * seconds));
    const auto period = std::chrono::nanoseconds(std::int64_t(1e9 / rate));
    const auto start = Clock::now() + std::chrono::milliseconds(100);
    asio::steady_timer searching(io);
    asio::steady_timer paging(io);
    asio::steady_timer posting(io);
    const auto timed = [&](std::vector<double>& kind, Clock::time_point due, bool page) {
        return [&, into = &kind, due, page](const std::string& answer) {
            ++answered;
            into->push_back(std::chrono::duration<double, std::milli>(Clock::now() - due).count());
            if (!Succeeded(answer)) {
                ++errors;
                Tell("a read was refused: " + answer.substr(0, 300));
            } else if (page) {
                // Each message's own key begins with "M".
                std::size_t count = 0;
                for (std::size_t at = answer.find(R"(":{"senderUserId")"); at != std::string::npos;
                     at = answer.find(R"(":{"senderUserId")", at + 1))
                    ++count;
                children = std::max(children, count);
            }
        };
    };
    std::function<void(int)> search = [&](int index) {
        const auto due = start + period * index;
        searching.expires_at(due);
        searching.async_wait([&, index, due](beast::error_code) {
            const std::string name = "Team " + std::to_string(std::rand() % teams);
            ++asked;
            clients[index % clients.size()]->Ask("RealtimeRead",
                                                 R"({"Path":"groups","Query":{"OrderBy":"groupName","StartAt":")" +
                                                     name + R"(","EndAt":")" + name + R"(\uf8ff","LimitToFirst":50}})",
                                                 timed(searches, due, false));
            if (index + 1 < each)
                search(index + 1);
        });
    };
    std::function<void(int)> page = [&](int index) {
        const auto due = start + period * index + period / 2;
        paging.expires_at(due);
        paging.async_wait([&, index, due](beast::error_code) {
            ++asked;
            clients[(index + clients.size() / 2) % clients.size()]->Ask(
                "RealtimeRead",
                R"({"Path":"messages/)" + TeamId(std::rand() % chats) +
                    R"(","Query":{"OrderBy":"$key","LimitToLast":500}})",
                timed(pages, due, true));
            if (index + 1 < each)
                page(index + 1);
        });
    };
    // The writes beside the reads: messages to the chats, 50 a second.
    const int posts = std::max(1, int(50 * seconds));
    std::function<void(int)> post = [&](int index) {
        posting.expires_at(start + std::chrono::milliseconds(20) * index);
        posting.async_wait([&, index](beast::error_code) {
            writer->Ask(
                "RealtimePush",
                R"({"Path":"messages/)" + TeamId(std::rand() % chats) + R"(","Value":{"senderUserId":")" + player +
                    R"(","senderNickname":"n","text":"hello","time":"t","timestamp":{".sv":"timestamp"},"messageType":0}})",
                [&](const std::string& answer) {
                    if (!Succeeded(answer)) {
                        ++errors;
                        Tell("a message was refused: " + answer.substr(0, 300));
                    }
                });
            if (index + 1 < posts)
                post(index + 1);
        });
    };
    search(0);
    page(0);
    post(0);
    const auto until = start + std::chrono::duration<double>(seconds + 10);
    RunUntil(io, [&] { return (asked >= 2 * each && answered >= asked) || Clock::now() > until; });
    std::printf("scenario=reads searches=%zu search_p99_ms=%.3f pages=%zu page_p99_ms=%.3f page_children=%zu "
                "errors=%d\n",
                searches.size(), Percentile(searches, 0.99), pages.size(), Percentile(pages, 0.99), children, errors);
    return 0;
}

// --- A bound's attack beside the others' chat
// ----------------------------------------------------------------------------------------------

/// What one player does to the server at a bound: its requests are paced at the most that one player may make (one
/// every 5 ms), which load runs lift from the server.
constexpr auto AttackPace = std::chrono::milliseconds(5);

/// The attacker's count of requests sent and of those refused, from the attacker's own thread.
struct Pressed {
    std::atomic<int> sent = 0;
    std::atomic<int> refused = 0;
    std::atomic<int> dropped = 0;
};

/// Makes a request every AttackPace on its loop, each with its number, for as long as the loop runs.
class Pacer {
public:
    Pacer(asio::io_context& io, std::function<void(int)> send) : timer(io), send(std::move(send))
    {
        Next(0, Clock::now());
    }

private:
    void Next(int index, Clock::time_point at)
    {
        timer.expires_at(at);
        timer.async_wait([this, index, at](beast::error_code error) {
            if (error)
                return;
            send(index);
            Next(index + 1, at + AttackPace);
        });
    }

    asio::steady_timer timer;
    std::function<void(int)> send;
};

/// A socket of the attacker that never reads: its receive buffer is small, so that what the server sends waits in the
/// server.
struct Unread {
    std::unique_ptr<websocket::stream<beast::tcp_stream>> socket;
    bool gone = false;
};

int Attack(tcp::endpoint target, const std::string& kind, double rate, double seconds, int sockets)
{
    if (kind != "none" && kind != "chat" && kind != "listeners" && kind != "unread") {
        std::cerr << "realtime-load: no attack " << kind << "\n";
        return 2;
    }
    constexpr int Teams = 10;
    constexpr int Members = 5;
    asio::io_context io;
    int errors = 0;
    int number = 0;
    const unsigned salt = unsigned(getpid());
    std::vector<std::vector<std::int64_t>> due;
    std::vector<double> latencies;
    const auto heard = [&](const std::string& event) { Heard(event, due, latencies); };
    std::optional<std::vector<Team>> made = MakeTeams(io, target, target, Teams, Members, number, salt, heard, errors);
    if (!made) {
        std::printf("scenario=attack kind=%s errors=%d (the teams could not be made)\n", kind.c_str(), errors);
        return 1;
    }
    const Team& attacked = made->front();

    // The attacker joins the first team, where the chat and the listeners need it.
    const std::string device = Device('e', 0, salt);
    std::string attacker;
    int pending = 1;
    auto joining = std::make_shared<Client>(io, target, number++);
    joining->onFailure = [&](const std::string&) {
        ++errors;
        pending = 0;
    };
    joining->Start(device, [&](const std::string& id) {
        attacker = id;
        if (kind == "chat" || kind == "listeners")
            return Admit(attacked, joining, id, [&] { pending = 0; });
        pending = 0;
    });
    RunUntil(io, [&] { return pending == 0; });

    // The attacker's own sockets, on a loop and a thread of their own, so that what it reads does not delay the
    // others' timing.
    asio::io_context pressing;
    Pressed pressed;
    std::vector<std::shared_ptr<Client>> own;
    std::vector<Unread> unread;
    std::optional<Pacer> pacer;
    const auto counted = [&pressed](const std::string& answer) {
        if (!Succeeded(answer))
            ++pressed.refused;
    };
    if (kind == "chat") {
        // Messages at the message's bound: the chat field's 200 characters, each of three bytes.
        std::string text;
        for (int at = 0; at < 200; ++at)
            text += "\xe5\xad\x97";
        auto client = std::make_shared<Client>(pressing, target, number++);
        own.push_back(client);
        pending = 1;
        client->onFailure = [&](const std::string&) { errors += pending > 0 ? 1 : 0, ++pressed.dropped, pending = 0; };
        client->Start(device, [&](const std::string&) { pending = 0; });
        RunUntil(pressing, [&] { return pending == 0; });
        pacer.emplace(pressing, [&, client, text](int) {
            ++pressed.sent;
            client->Ask("RealtimePush",
                        R"({"Path":"messages/)" + attacked.id + R"(","Value":{"senderNickname":"x","senderUserId":")" +
                            attacker + R"(","text":")" + text +
                            R"(","time":"t","timestamp":{".sv":"timestamp"},"messageType":0}})",
                        counted);
        });
    } else if (kind == "listeners") {
        // A player's 256 listeners, 64 on each of 4 sockets, on the first team's chat: 63 held on each, and the last
        // listening and unlistening in a loop.
        const std::string window =
            R"(","Path":"messages/)" + attacked.id + R"(","Query":{"OrderBy":"$key","LimitToLast":500}})";
        pending = 4 * 63;
        for (int socket = 0; socket < 4; ++socket) {
            auto client = std::make_shared<Client>(pressing, target, number++);
            own.push_back(client);
            client->onFailure = [&](const std::string&) { errors += pending > 0 ? 1 : 0, ++pressed.dropped; };
            client->Start(device, [&, client](const std::string&) {
                for (int listener = 1; listener <= 63; ++listener)
                    client->AskTillTaken("RealtimeListen",
                                         R"({"ListenerId":)" + std::to_string(listener) + R"(,"Path":"messages/)" +
                                             attacked.id + R"(","Query":{"OrderBy":"$key","LimitToLast":500}})",
                                         [&](const std::string&) { --pending; });
            });
        }
        RunUntil(pressing, [&] { return pending <= 0 || errors > 0; });
        pacer.emplace(pressing, [&, window](int index) {
            ++pressed.sent;
            const std::shared_ptr<Client>& client = own[std::size_t(index) % own.size()];
            if ((index / own.size()) % 2 == 0)
                client->Ask("RealtimeListen", R"({"ListenerId":64)" + window.substr(1), counted);
            else
                client->Ask("RealtimeUnlisten", R"({"ListenerId":64})", counted);
        });
    } else if (kind == "unread") {
        // Some 240 kB of user data, which every socket asks for in turn and never reads.
        auto client = std::make_shared<Client>(pressing, target, number++);
        own.push_back(client);
        pending = 1;
        client->onFailure = [&](const std::string&) { ++errors, pending = 0; };
        client->Start(device, [&, client](const std::string&) {
            const std::string large(60'000, 'v');
            client->AskTillTaken("UpdateUserData",
                                 R"({"Data":{"A":")" + large + R"(","B":")" + large + R"(","C":")" + large +
                                     R"(","D":")" + large + R"("}})",
                                 [&](const std::string&) { pending = 0; });
        });
        RunUntil(pressing, [&] { return pending == 0 || errors > 0; });
        constexpr int Addresses = 20;
        for (int at = 0; at < sockets; ++at) {
            beast::tcp_stream stream(pressing);
            beast::error_code error;
            stream.socket().open(tcp::v4(), error);
            stream.socket().set_option(asio::socket_base::receive_buffer_size(4096), error);
            stream.socket().bind(
                {asio::ip::make_address_v4((127U << 24) | (2U << 8) | unsigned(1 + at % Addresses)), 0}, error);
            stream.socket().connect(target, error);
            if (error) {
                ++errors;
                Tell("an unread socket could not connect: " + error.message());
                break;
            }
            auto socket = std::make_unique<websocket::stream<beast::tcp_stream>>(std::move(stream));
            socket->handshake("127.0.0.1", "/v1/socket", error);
            if (!error)
                socket->write(asio::buffer(R"({"Id":1,"Operation":"Resume","WriteId":"","Body":{"SessionToken":")" +
                                           client->session + R"("}})"),
                              error);
            if (error) {
                ++errors;
                Tell("an unread socket could not resume: " + error.message());
                break;
            }
            unread.push_back({std::move(socket)});
        }
        pacer.emplace(pressing, [&](int index) {
            Unread& next = unread[std::size_t(index) % unread.size()];
            if (next.gone)
                return;
            ++pressed.sent;
            beast::error_code error;
            next.socket->write(
                asio::buffer(R"({"Id":)" + std::to_string(index + 2) +
                             R"(,"Operation":"GetUserData","WriteId":"","Body":{"Keys":["A","B","C","D"]}})"),
                error);
            if (error) {
                next.gone = true;
                ++pressed.dropped;
            }
        });
    }
    if (errors > 0) {
        std::printf("scenario=attack kind=%s errors=%d (the attacker could not set up)\n", kind.c_str(), errors);
        return 1;
    }
    std::atomic<bool> stop = false;
    std::thread pressing_thread([&] {
        while (!stop)
            pressing.run_for(std::chrono::milliseconds(50));
    });
    std::printf("ready\n");
    std::fflush(stdout);

    // The whole views have come; what is heard from now on is timed.
    io.run_for(std::chrono::milliseconds(500));
    latencies.clear();
    Chatted chatted = Chat(io, *made, rate, seconds, due, latencies, errors);
    stop = true;
    pressing_thread.join();
    const std::size_t expected = std::size_t(Teams) * std::size_t(chatted.perTeam) * Members;
    std::printf("scenario=attack kind=%s messages=%d push_p99_ms=%.3f deliveries=%zu expected=%zu "
                "delivery_p99_ms=%.3f attacks=%d refused=%d dropped=%d errors=%d\n",
                kind.c_str(), Teams * chatted.perTeam, Percentile(chatted.writes, 0.99), latencies.size(), expected,
                Percentile(latencies, 0.99), pressed.sent.load(), pressed.refused.load(), pressed.dropped.load(),
                errors);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "listeners" && argc == 4)
        return Listeners(ParseAddress(argv[2]), std::stoi(argv[3]));
    if (mode == "fanout" && argc == 8)
        return Fanout(ParseAddress(argv[2]), ParseAddress(argv[3]), std::stoi(argv[4]), std::stoi(argv[5]),
                      std::stod(argv[6]), std::stod(argv[7]));
    if (mode == "reads" && argc == 7)
        return Reads(ParseAddress(argv[2]), std::stoi(argv[3]), std::stoi(argv[4]), std::stod(argv[5]),
                     std::stod(argv[6]));
    if (mode == "attack" && (argc == 6 || argc == 7))
        return Attack(ParseAddress(argv[2]), argv[3], std::stod(argv[4]), std::stod(argv[5]),
                      argc == 7 ? std::stoi(argv[6]) : 1000);
    std::cerr << "usage: realtime-load listeners HOST:PORT COUNT\n"
                 "       realtime-load fanout WRITE-HOST:PORT LISTEN-HOST:PORT TEAMS MEMBERS RATE SECONDS\n"
                 "       realtime-load reads HOST:PORT TEAMS CHATS RATE SECONDS\n"
                 "       realtime-load attack HOST:PORT none|chat|listeners|unread RATE SECONDS [SOCKETS]\n";
    return 2;
}
