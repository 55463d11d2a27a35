#include "engine/core/MainThread.h"
#include "platform/local/LocalReachability.h"
#include "platform/local/ServerBackend.h"
#include "server/LinkTransport.h"
#include "server/ServerFixture.h"
#include "server/api/AttemptLimits.h"
#include "wire/Accounts.h"
#include "wire/Errors.h"
#include "wire/PlayerData.h"
#include "wire/Realtime.h"

#include <fmt/format.h>

#include <thread>

// Players behind one address, as behind a school's, an office's or a carrier's NAT: the limits against guessing and
// floods count each player's own logins, and the address only for what has no identity yet, new players.

namespace quorvel::server {
namespace {

using namespace std::chrono_literals;

std::string Device(int n)
{
    return fmt::format("{:032x}", 0xd0000 + n);
}

using OneAddressTest = ServerTest;
QUORVEL_ON_BOTH_KINDS(OneAddressTest);

TEST_P(OneAddressTest, TwoHundredGamesBehindOneAddressLogInAndPlayAndRelaunch)
{
    struct Game {
        std::unique_ptr<TestClient> client;
        std::string player;
    };
    std::vector<Game> games;
    // Over sockets every test client comes from loopback.
    const std::string address = OverSockets() ? "127.0.0.1" : "10.1.2.3";
    const auto started = std::chrono::steady_clock::now();
    // Each logs in as the game does, making its player, then saves, listens to its record and reads its data.
    const auto launch = [&](int n) {
        Game game{Connect(address), {}};
        const auto login = game.client->Call(wire::LoginWithDevice{.DeviceId = Device(n), .CreateAccount = true});
        EXPECT_TRUE(login) << n << ": " << (login.fault ? login.fault->Message : "");
        game.player = login ? login->PlayerId : "";
        EXPECT_TRUE(game.client->Call(
            wire::RealtimeSet{.Path = "users/" + game.player + "/nickname", .Value = Json("P" + std::to_string(n))}))
            << n;
        EXPECT_TRUE(game.client->Call(wire::RealtimeListen{.ListenerId = 1, .Path = "users/" + game.player})) << n;
        EXPECT_TRUE(game.client->Call(wire::GetUserData{})) << n;
        return game;
    };
    for (int n = 0; n < 200; ++n) {
        games.push_back(launch(n));
        if (HasFailure())
            return;
    }
    // Every game relaunches twice, at once: returning players' logins are each their own.
    for (int round = 0; round < 2; ++round)
        for (int n = 0; n < 200; ++n) {
            games[n].client->Close();
            games[n] = launch(n);
            if (HasFailure())
                return;
        }
    // Past the 200, new players from the address wait, one a second coming through, and are told why. The bucket has
    // refilled by one for each second the games took (many under a sanitizer), so more are tried than came back.
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    const int tries = int(elapsed()) + 10;
    int through = 0;
    int waited = 0;
    for (int n = 1000; n < 1000 + tries; ++n) {
        const auto login =
            ConnectTo(*server, address)->Call(wire::LoginWithDevice{.DeviceId = Device(n), .CreateAccount = true});
        through += bool(login);
        waited += login.Code() == wire::Errors::TooManyAttempts;
    }
    EXPECT_GE(waited, 1);
    EXPECT_LE(through, int(elapsed()) + 2);
    // One from another address does not wait.
    EXPECT_TRUE(
        ConnectTo(*server, "10.1.2.4")->Call(wire::LoginWithDevice{.DeviceId = Device(9000), .CreateAccount = true}));
}

class FewNewPlayersTest : public ServerTest {
protected:
    ServerOptions Options() override { return {.newAccounts = {.burst = 2, .refill = std::chrono::minutes(1)}}; }

    int NewPlayerFrom(const std::string& address)
    {
        const auto login = ConnectTo(*server, address)
                               ->Call(wire::LoginWithDevice{.DeviceId = Device(++devices), .CreateAccount = true});
        return login ? 0 : login.Code();
    }

    int devices = 0;
};
QUORVEL_ON_BOTH_KINDS(FewNewPlayersTest);

TEST_P(FewNewPlayersTest, AnIPv6AddressCountsByItsSixtyFourAndAMappedIPv4AsItself)
{
    struct Case {
        std::string address;
        std::string key;
    };
    for (const Case& one : std::vector<Case>{{"203.0.113.7", "203.0.113.7"},
                                             {"::ffff:203.0.113.7", "203.0.113.7"},
                                             {"2001:db8:1:2::5", "2001:db8:1:2::/64"},
                                             {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
                                             {"2001:db8:1:3::5", "2001:db8:1:3::/64"},
                                             {"not an address", "not an address"}})
        EXPECT_EQ(AddressKeyOf(one.address), one.key) << one.address;

    // Two new players from anywhere in one /64, and the third waits; the next /64 has its own.
    EXPECT_EQ(NewPlayerFrom("2001:db8:1:2::5"), 0);
    EXPECT_EQ(NewPlayerFrom("2001:db8:1:2:ffff::9"), 0);
    EXPECT_EQ(NewPlayerFrom("2001:db8:1:2:1234::1"), wire::Errors::TooManyAttempts);
    EXPECT_EQ(NewPlayerFrom("2001:db8:1:3::5"), 0);
    EXPECT_EQ(NewPlayerFrom("::ffff:198.51.100.1"), 0);
    EXPECT_EQ(NewPlayerFrom("198.51.100.1"), 0);
    EXPECT_EQ(NewPlayerFrom("198.51.100.1"), wire::Errors::TooManyAttempts);
}

TEST_P(FewNewPlayersTest, AGameWhoseLoginIsRefusedIsOfflineForAMomentThenLogsIn)
{
    EXPECT_EQ(NewPlayerFrom("127.0.0.1"), 0);
    EXPECT_EQ(NewPlayerFrom("127.0.0.1"), 0);
    // The game's own client, with its network as the game reckons it.
    auto backend = std::make_shared<ServerBackend>(std::make_unique<LinkTransport>(*server),
                                                   ServerBackend::Options{.loginRefusal = 300ms});
    LocalReachability network;
    network.FollowLink([backend] { return backend->Reaches(); });
    Lifetime owner;
    const auto login = [&] {
        std::optional<BackendAnswer<wire::Login>> answer;
        backend->Call(owner, wire::LoginWithDevice{.DeviceId = Device(500), .CreateAccount = true},
                      [&](const BackendAnswer<wire::Login>& login) { answer = login; });
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (!answer && std::chrono::steady_clock::now() < until) {
            RunPostedActions();
            std::this_thread::sleep_for(2ms);
        }
        return answer;
    };
    ASSERT_TRUE(network.IsReachable());
    const auto refused = login();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->fault.Code, wire::Errors::TooManyAttempts);
    // Refused, the game has no connection: each feature says so, as when offline.
    EXPECT_TRUE(backend->LoginRefused());
    EXPECT_FALSE(network.IsReachable());
    // A moment later the server is reached again, and the game logs in again as when its network comes back.
    std::this_thread::sleep_for(350ms);
    EXPECT_TRUE(network.IsReachable());
}

} // namespace
} // namespace quorvel::server
