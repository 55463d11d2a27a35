#include "wire/Accounts.h"

#include "engine/storage/Resources.h"
#include "server/ServerFixture.h"
#include "wire/Errors.h"
#include "wire/PlayerData.h"

#include <sys/resource.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace quorvel::server {
namespace {

using AccountsTest = ServerTest;
QUORVEL_ON_BOTH_KINDS(AccountsTest);

TEST_P(AccountsTest, ADeviceLogsInAsTheSamePlayerEveryTime)
{
    const auto first = Connect();
    const auto login = first->Call(wire::LoginWithDevice{.DeviceId = "0123456789abcdef0123456789abcdef"});
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->NewlyCreated);
    EXPECT_EQ(login->PlayerId.size(), 16U);
    EXPECT_EQ(login->PlayerId.find_first_not_of("0123456789abcdef"), std::string::npos);

    const auto again = Connect()->Call(wire::LoginWithDevice{.DeviceId = "0123456789abcdef0123456789abcdef"});
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->NewlyCreated);
    EXPECT_EQ(again->PlayerId, login->PlayerId);
    EXPECT_NE(again->SessionToken, login->SessionToken);

    const auto other = Connect()->Call(wire::LoginWithDevice{.DeviceId = "fedcba9876543210fedcba9876543210"});
    ASSERT_TRUE(other);
    EXPECT_NE(other->PlayerId, login->PlayerId);
}

TEST_P(AccountsTest, ANewDeviceLoggingInOnManyConnectionsAtOnceIsOnePlayer)
{
    // Each looks for the device before its write and finds none; the writes meet at the device's key.
    constexpr int Logins = 8;
    std::vector<std::unique_ptr<TestClient>> clients;
    for (int index = 0; index < Logins; ++index)
        clients.push_back(Connect());
    std::vector<std::optional<wire::Login>> logins(Logins);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int index = 0; index < Logins; ++index)
        threads.emplace_back([&, index] {
            while (!go)
                std::this_thread::yield();
            auto login = clients[index]->Call(wire::LoginWithDevice{.DeviceId = "00112233445566778899aabbccddeeff"});
            if (login)
                logins[index] = *login;
        });
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_TRUE(logins[0]);
    int created = 0;
    for (const std::optional<wire::Login>& login : logins) {
        ASSERT_TRUE(login) << "every login succeeds";
        EXPECT_EQ(login->PlayerId, logins[0]->PlayerId) << "as the one player";
        created += login->NewlyCreated;
    }
    EXPECT_EQ(created, 1);
}

TEST_P(AccountsTest, AnUnknownDeviceWithoutCreatingAndBadIdsAreRefused)
{
    const auto client = Connect();
    EXPECT_EQ(client->Call(wire::LoginWithDevice{.DeviceId = "0123456789abcdef0123", .CreateAccount = false}).Code(),
              wire::Errors::NotFound);
    for (const char* id : {"", "short", "0123456789abcdef/../../etc/passwd", "0123456789abcdef\n0123"})
        EXPECT_EQ(client->Call(wire::LoginWithDevice{.DeviceId = id}).Code(), wire::Errors::BadRequest) << id;
    EXPECT_EQ(client->Call(wire::GetUserData{}).Code(), wire::Errors::NotLoggedIn);
}

TEST_P(AccountsTest, ASessionResumesOnAnotherConnectionUntilItIsForged)
{
    const auto first = Connect();
    const auto login = first->Call(wire::LoginWithDevice{.DeviceId = "0123456789abcdef0123456789abcdef"});
    ASSERT_TRUE(login);

    const auto second = Connect();
    const auto resumed = second->Call(wire::Resume{.SessionToken = login->SessionToken});
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->PlayerId, login->PlayerId);
    EXPECT_TRUE(second->Call(wire::GetUserData{}));

    const auto third = Connect();
    EXPECT_EQ(third->Call(wire::Resume{.SessionToken = login->SessionToken + "0"}).Code(), wire::Errors::NotLoggedIn);
    EXPECT_EQ(third->Call(wire::GetUserData{}).Code(), wire::Errors::NotLoggedIn);
}

TEST_P(AccountsTest, AnAccountFollowsItsPlayerToAnotherDevice)
{
    const auto home = Connect();
    const std::string player = home->LoginWithDevice();
    const auto made = home->Call(wire::CreateAccount{.Account = {.Name = "ada", .Password = "correct horse"}});
    ASSERT_TRUE(made) << made.fault->Message;
    ASSERT_TRUE(home->Call(wire::LinkAccount{.IdentityToken = made->IdentityToken}));
    ASSERT_TRUE(home->Call(wire::UpdateUserData{.Data = {{"GameClassic", R"({"Level":12})"}}}));

    const auto away = Connect();
    const std::string stranger = away->LoginWithDevice();
    EXPECT_EQ(away->Call(wire::SignIn{.Account = {.Name = "ada", .Password = "wrong horse"}}).Code(),
              wire::Errors::InvalidCredentials);
    // A mistyped name fails as a wrong password does, and makes no account.
    EXPECT_EQ(away->Call(wire::SignIn{.Account = {.Name = "adaa", .Password = "correct horse"}}).Code(),
              wire::Errors::InvalidCredentials);
    EXPECT_EQ(away->Call(wire::SignIn{.Account = {.Name = "adaa", .Password = "correct horse"}}).Code(),
              wire::Errors::InvalidCredentials);

    const auto signedIn = away->Call(wire::SignIn{.Account = {.Name = "ada", .Password = "correct horse"}});
    ASSERT_TRUE(signedIn);
    // Linking an account that another player has fails with 1012; forced, it moves.
    EXPECT_EQ(away->Call(wire::LinkAccount{.IdentityToken = signedIn->IdentityToken}).Code(),
              wire::Errors::LinkedAccountAlreadyClaimed);
    const auto loggedIn = away->Call(wire::LoginWithAccount{.IdentityToken = signedIn->IdentityToken});
    ASSERT_TRUE(loggedIn);
    EXPECT_EQ(loggedIn->PlayerId, player);
    EXPECT_FALSE(loggedIn->NewlyCreated);
    const auto data = away->Call(wire::GetUserData{.Keys = {"GameClassic"}});
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Data.at("GameClassic"), R"({"Level":12})");

    EXPECT_TRUE(home->Call(wire::LinkAccount{.IdentityToken = made->IdentityToken}));
    const auto stranger2 = Connect();
    stranger2->LoginWithDevice();
    EXPECT_TRUE(stranger2->Call(wire::LinkAccount{.IdentityToken = signedIn->IdentityToken, .ForceLink = true}));
    EXPECT_NE(Connect()->Call(wire::LoginWithAccount{.IdentityToken = signedIn->IdentityToken})->PlayerId, player);
    (void)stranger;
}

TEST_P(AccountsTest, AnAccountLoginNeverCreatesAPlayerAndKeepsTheOldSession)
{
    const auto client = Connect();
    const std::string player = client->LoginWithDevice();
    const auto made = client->Call(wire::CreateAccount{.Account = {.Name = "bob", .Password = "long enough"}});
    ASSERT_TRUE(made);
    EXPECT_EQ(client->Call(wire::CreateAccount{.Account = {.Name = "bob", .Password = "long enough"}}).Code(),
              wire::Errors::NameTaken);
    EXPECT_EQ(client->Call(wire::LoginWithAccount{.IdentityToken = made->IdentityToken}).Code(),
              wire::Errors::NotFound);
    EXPECT_EQ(client->Call(wire::LoginWithAccount{.IdentityToken = "00ff"}).Code(), wire::Errors::InvalidCredentials);
    ASSERT_TRUE(client->Call(wire::UpdateUserData{.Data = {{"A", "1"}}}));
    EXPECT_EQ(client->Call(wire::GetUserData{.Keys = {"A"}})->Data.at("A"), "1");
    (void)player;
}

/// Sign-ins from addresses of the test's choosing, which only a connection in the process has.
class GuessesTest : public ServerTest {
protected:
    ServerOptions Options() override { return {.guesses = {.strangersPerDay = 12}}; }

    /// A sign-in at carol's account from a new connection from `from`, to the test's server or to `instance`.
    Reply<wire::Identity> Guess(const std::string& from, const std::string& password, TestClient* client = nullptr,
                                Server* instance = nullptr)
    {
        std::unique_ptr<TestClient> fresh;
        if (!client) {
            fresh = instance ? ConnectTo(*instance, from) : Connect(from);
            client = fresh.get();
        }
        return client->Call(wire::SignIn{.Account = {.Name = "carol", .Password = password}});
    }

    /// carol's account, linked to the player of the device that `home` logged in with, from 10.0.0.1.
    std::unique_ptr<TestClient> MakeCarol()
    {
        auto home = Connect("10.0.0.1");
        home->LoginWithDevice();
        const auto made = home->Call(wire::CreateAccount{.Account = {.Name = "carol", .Password = "right horse"}});
        EXPECT_TRUE(made) << made.fault->Message;
        if (made)
            EXPECT_TRUE(home->Call(wire::LinkAccount{.IdentityToken = made->IdentityToken}));
        return home;
    }
};
QUORVEL_ON_BOTH_KINDS(GuessesTest);

TEST_P(GuessesTest, OthersGuessesMakeThemWaitButNeverTheOwner)
{
    if (OverSockets())
        GTEST_SKIP() << "every socket comes from one address";
    const auto home = MakeCarol();
    // An address that signed in before is the owner's too.
    ASSERT_TRUE(Guess("10.0.0.2", "right horse"));

    // One address: five wrong guesses, then a wait that doubles, said in the answer and never held.
    for (int guess = 0; guess < 5; ++guess)
        EXPECT_EQ(Guess("10.9.0.1", "wrong").Code(), wire::Errors::InvalidCredentials) << guess;
    const auto waiting = Guess("10.9.0.1", "right horse");
    EXPECT_EQ(waiting.Code(), wire::Errors::TooManyAttempts);
    EXPECT_EQ(waiting.fault ? waiting.fault->Message : "", "Too many attempts; try again in 1 second");
    std::this_thread::sleep_for(std::chrono::milliseconds(1050));
    EXPECT_EQ(Guess("10.9.0.1", "wrong").Code(), wire::Errors::InvalidCredentials);
    const auto longer = Guess("10.9.0.1", "wrong");
    EXPECT_EQ(longer.fault ? longer.fault->Message : "", "Too many attempts; try again in 2 seconds");

    // Rotating addresses: past the day's strangers' guesses they share one wait, however many addresses they have.
    int reached = 0;
    int waited = 0;
    for (int address = 0; address < 20; ++address) {
        const int code = Guess("10.8.0." + std::to_string(address), "guess " + std::to_string(address)).Code();
        reached += code == wire::Errors::InvalidCredentials;
        waited += code == wire::Errors::TooManyAttempts;
    }
    // Seven guesses came from strangers so far (the first sign-in from 10.0.0.2 among them).
    EXPECT_EQ(reached, 12 - 7) << "the budget left, whose last guess starts the shared wait";
    EXPECT_EQ(waited, 20 - reached);

    // The owner signs in all the while: from their own device, and from the address they signed in from before.
    EXPECT_TRUE(Guess("", "right horse", home.get()));
    EXPECT_TRUE(Guess("10.0.0.2", "right horse"));
    // A guess that waits costs no hash: a wrong name and a wrong password are told apart by nothing.
    EXPECT_EQ(Connect("10.7.0.1")->Call(wire::SignIn{.Account = {.Name = "nobody", .Password = "x"}}).Code(),
              wire::Errors::InvalidCredentials);

    // The owner's address is known to the world, not to one run of one instance: after a restart, with the strangers'
    // budget still spent, it signs in.
    StartServer(Options());
    for (int address = 0; address < 20; ++address)
        static_cast<void>(Guess("10.6.0." + std::to_string(address), "guess"));
    EXPECT_EQ(Guess("10.6.1.1", "right horse").Code(), wire::Errors::TooManyAttempts) << "a stranger waits";
    EXPECT_TRUE(Guess("10.0.0.2", "right horse"));
}

/// Waits long enough that none lapses during a test.
class LastingGuessesTest : public GuessesTest {
protected:
    ServerOptions Options() override { return {.guesses = {.first = std::chrono::minutes(1), .strangersPerDay = 8}}; }
};
QUORVEL_ON_BOTH_KINDS(LastingGuessesTest);

TEST_P(LastingGuessesTest, AWaitAndTheDaysBudgetOutlastARestart)
{
    if (OverSockets())
        GTEST_SKIP() << "every socket comes from one address";
    const auto home = MakeCarol();
    for (int guess = 0; guess < 5; ++guess)
        EXPECT_EQ(Guess("10.9.0.1", "wrong").Code(), wire::Errors::InvalidCredentials) << guess;
    ASSERT_EQ(Guess("10.9.0.1", "wrong").Code(), wire::Errors::TooManyAttempts);

    StartServer(Options());
    const auto waiting = Guess("10.9.0.1", "right horse");
    EXPECT_EQ(waiting.Code(), wire::Errors::TooManyAttempts) << "a restart forgives no wait";
    EXPECT_EQ(waiting.fault ? waiting.fault->Message : "", "Too many attempts; try again in 60 seconds");
    // Five of the day's eight strangers' guesses were spent before the restart.
    std::vector<int> codes;
    for (int address = 0; address < 6; ++address)
        codes.push_back(Guess("10.8.0." + std::to_string(address), "guess").Code());
    const std::vector<int> expected{wire::Errors::InvalidCredentials, wire::Errors::InvalidCredentials,
                                    wire::Errors::InvalidCredentials, wire::Errors::TooManyAttempts,
                                    wire::Errors::TooManyAttempts,    wire::Errors::TooManyAttempts};
    EXPECT_EQ(codes, expected);
}

TEST_P(LastingGuessesTest, GuessesSpreadOverTwoInstancesMeetOneBudgetAndOneWait)
{
    if (Kind() != db::Kind::Postgres)
        GTEST_SKIP() << "many instances share a PostgreSQL database";
    const std::unique_ptr<Server> other = StartInstance({.guesses = Options().guesses});
    ASSERT_TRUE(other);
    Server* instances[] = {server.get(), other.get()};
    const auto home = MakeCarol();
    ASSERT_TRUE(Guess("10.0.0.2", "right horse", nullptr, other.get())) << "the first stranger's guess of the day";

    // One address, its guesses taken in turn by each instance: five wrong in all, then one wait on both.
    for (int guess = 0; guess < 5; ++guess)
        EXPECT_EQ(Guess("10.9.0.1", "wrong", nullptr, instances[guess % 2]).Code(), wire::Errors::InvalidCredentials)
            << guess;
    for (Server* instance : instances)
        EXPECT_EQ(Guess("10.9.0.1", "right horse", nullptr, instance).Code(), wire::Errors::TooManyAttempts);

    // Strangers at once on both instances: the two guesses left of the day's eight reach the account, and no more.
    std::atomic<int> reached = 0;
    std::atomic<int> waited = 0;
    std::vector<std::thread> guessers;
    for (int thread = 0; thread < 4; ++thread)
        guessers.emplace_back([&, thread] {
            for (int guess = 0; guess < 4; ++guess) {
                const std::string from = "10.8." + std::to_string(thread) + "." + std::to_string(guess);
                const int code = Guess(from, "guess", nullptr, instances[thread % 2]).Code();
                reached += code == wire::Errors::InvalidCredentials;
                waited += code == wire::Errors::TooManyAttempts;
            }
        });
    for (std::thread& thread : guessers)
        thread.join();
    EXPECT_EQ(reached, 8 - 6);
    EXPECT_EQ(waited, 16 - 2);
    for (Server* instance : instances) {
        EXPECT_EQ(Guess("10.7.0.1", "right horse", nullptr, instance).Code(), wire::Errors::TooManyAttempts);
        EXPECT_TRUE(Guess("", "right horse", home.get())) << "the owner's device never waits for others";
        EXPECT_TRUE(Guess("10.0.0.2", "right horse", nullptr, instance)) << "nor does an address that signed in";
    }
    other->Stop();
}

/// One hashing thread with room for one more sign-in, and one general worker.
class HashQueueTest : public ServerTest {
protected:
    ServerOptions Options() override
    {
        return {.workers = 1, .hashWorkers = 1, .hashQueue = 3, .liftAttemptLimits = true};
    }
};

TEST_F(HashQueueTest, SignInsBeyondTheQueueAreBusyAndHoldNoWorker)
{
    std::vector<std::unique_ptr<TestClient>> clients;
    for (int client = 0; client < 8; ++client)
        clients.push_back(Connect());
    // Connected before the hashes start, so that its handshake does not count against them.
    const auto other = Connect();
    const std::string frame =
        R"({"Id":1,"Operation":"SignIn","Body":{"Account":{"Name":"nobody","Password":"a guess"}}})";
    std::vector<std::thread> signIns;
    std::vector<std::string> answers(clients.size());
    std::vector<std::chrono::steady_clock::time_point> done(clients.size());
    for (std::size_t client = 0; client < clients.size(); ++client) {
        signIns.emplace_back([&, client] {
            answers[client] = clients[client]->SendRaw(frame, 1);
            done[client] = std::chrono::steady_clock::now();
        });
        // The first sign-in is given time to reach the hashing thread, so that the rest meet a full queue.
        if (client == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // The one worker is free for another player's request while the hashes run: it is answered before them.
    EXPECT_TRUE(other->Call(wire::GetServerTime{}));
    const auto plain = std::chrono::steady_clock::now();
    for (std::thread& signIn : signIns)
        signIn.join();
    int busy = 0;
    int answered = 0;
    auto lastHashed = std::chrono::steady_clock::time_point{};
    for (std::size_t client = 0; client < clients.size(); ++client) {
        const int code = TestClient::Read<wire::Identity>(answers[client]).Code();
        busy += code == wire::Errors::Busy;
        if (code == wire::Errors::InvalidCredentials) {
            ++answered;
            lastHashed = std::max(lastHashed, done[client]);
        }
    }
    EXPECT_EQ(busy + answered, int(clients.size()));
    EXPECT_GT(busy, 0) << "beyond the queue, at once";
    // One is hashed and three may wait; on a loaded machine a later one can come before the first has left the queue.
    EXPECT_GE(answered, 1);
    EXPECT_LT(plain, lastHashed);
}

/// One worker, and the socket queue as the server makes it by default.
class SocketQueueTest : public ServerTest {
protected:
    ServerOptions Options() override
    {
        // The queue makes a place for each file the process may hold open: as many as the sockets below, here.
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        if (files.rlim_cur < Sockets && files.rlim_max >= Sockets) {
            files.rlim_cur = Sockets;
            setrlimit(RLIMIT_NOFILE, &files);
        }
        return {.workers = 1, .liftAttemptLimits = true};
    }
    static constexpr rlim_t Sockets = 6000;
};

TEST_F(SocketQueueTest, EverySocketAskingAtOnceWaitsItsTurnRatherThanBeingBusy)
{
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur < Sockets)
        GTEST_SKIP() << "the process may not hold " << Sockets << " files";
    // As after a storm of reconnects: every socket has sent a request, and they all wait for the one worker.
    std::mutex mutex;
    std::condition_variable arrived;
    rlim_t answered = 0;
    int busy = 0;
    std::vector<std::shared_ptr<Connection>> sockets;
    for (rlim_t socket = 0; socket < Sockets; ++socket)
        sockets.push_back(server->Connect("10.9." + std::to_string(socket / 250) + "." + std::to_string(socket % 250),
                                          [&](std::string frame) {
                                              const std::scoped_lock lock(mutex);
                                              busy += frame.find(R"("Code":1004)") != std::string::npos;
                                              ++answered;
                                              arrived.notify_all();
                                          }));
    for (const std::shared_ptr<Connection>& socket : sockets)
        socket->Receive(R"({"Id":1,"Operation":"GetServerTime","WriteId":"","Body":{}})");
    {
        std::unique_lock lock(mutex);
        EXPECT_TRUE(arrived.wait_for(lock, std::chrono::seconds(60), [&] { return answered == Sockets; }))
            << answered << " answered";
        EXPECT_EQ(busy, 0);
    }
    for (const std::shared_ptr<Connection>& socket : sockets)
        socket->Close();
}

TEST_F(AccountsTest, APlayersRequestsArePacedAcrossConnections)
{
    const auto first = Connect();
    const auto login = first->Call(wire::LoginWithDevice{.DeviceId = "0123456789abcdef0123456789abcdef"});
    ASSERT_TRUE(login);
    const auto second = Connect();
    ASSERT_TRUE(second->Call(wire::Resume{.SessionToken = login->SessionToken}));
    int paced = 0;
    for (int request = 0; request < 600; ++request) {
        if ((request % 2 ? first : second)->Call(wire::GetServerTime{}).Code() == wire::Errors::TooManyAttempts)
            ++paced;
    }
    EXPECT_GT(paced, 0);
    EXPECT_LT(paced, 400) << "a burst is allowed";
    EXPECT_TRUE(Connect()->Call(wire::GetServerTime{})) << "another caller is not slowed";
}

} // namespace
} // namespace quorvel::server
