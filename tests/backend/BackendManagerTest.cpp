/*
 * Drives a BackendManager against a server world that runs in the process, and checks what reaches
 * the game, the preferences and the log. The fixture launches a device without the backend
 * feature, binds a recording wrapper for the manager to call, and steps frames by hand to let
 * answers arrive. A test calls Launch first, makes its manager, logs in where it needs a session,
 * and runs Answer before it looks at a reply. The last two tests put a backend over a transport
 * that gives no answers in the platform's place for one, and restore the first at the end.
 */
#include "backend/BackendManager.h"

#include "app/App.h"
#include "backend/ports/GameWrapperPort.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/hubs/GameEvents.h"
#include "platform/Platform.h"
#include "platform/local/LocalReachability.h"
#include "platform/local/ServerBackend.h"
#include "support/TempFolder.h"
#include "support/driver/Device.h"
#include "wire/Transport.h"

#include <gmock/gmock.h>

#include <mutex>
#include <thread>

namespace quorvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// What the backend handed to the cloud save and the game, in order.
struct RecordingWrapper : Lifetime, GameWrapperPort {
    void LoginDeviceDone(bool isSuccess) override
    {
        GameWrapperPort::LoginDeviceDone(isSuccess);
        calls.push_back(isSuccess ? "LoginDeviceDone(true)" : "LoginDeviceDone(false)");
    }
    void CheckDataUserFromCloudFirstLogin() override { calls.push_back("CheckDataUserFromCloudFirstLogin"); }
    void CheckDataUserFromCloud(LoginType) override { calls.push_back("CheckDataUserFromCloud"); }

    std::vector<std::string> calls;
};

/// The backend's login and data requests, on the world in the process, with the game's own facade left out so that
/// each test drives one manager.
class BackendManagerTest : public testing::Test {
protected:
    void Launch()
    {
        // The fixed clock and seed make runs repeatable. Each launch uses the same folder, so a
        // second launch in one test finds what the first one saved.
        device.emplace(AppOptions{.engine = {.dataDir = folder.Path(), .virtualNow = DateTime(2027, 1, 5), .seed = 1},
                                  .withoutFeatures = {"backend"}});
        Bind<GameWrapperPort>(wrapper);
        GameE().OnLoginDone.Add(owner, [this] { wrapper.calls.push_back("OnLoginDone"); });
    }

    /// A request made between frames goes in the next one; its answer comes in the one after.
    void Answer()
    {
        // Two frames cover the trip of one request; the third is to spare.
        for (int frame = 0; frame < 3; ++frame)
            device->Step();
    }

    static void SetReachable(bool reachable)
    {
        std::dynamic_pointer_cast<LocalReachability>(Platform().reachability)->SetReachable(reachable);
    }

    // The full sequence of one good login. Tests compare the whole list with it, so a missing,
    // doubled or reordered call fails.
    const std::vector<std::string> Delivered{"LoginDeviceDone(true)", "CheckDataUserFromCloudFirstLogin",
                                             "OnLoginDone"};

    // Declared before the device so that it is destroyed after it: the data directory has to
    // outlast the app that uses it.
    TempFolder folder;
    std::optional<Device> device;
    RecordingWrapper wrapper;
    Lifetime owner;
};

TEST_F(BackendManagerTest, TheLoginReachesTheGameOnceBothItAndTheCoreAreReady)
{
    // The login's answer and the core's release can come in either order, and the later of the two
    // must trigger the delivery. Each order is run on a device of its own.
    for (const bool releaseFirst : {true, false}) {
        SCOPED_TRACE(releaseFirst ? "the core releases first" : "the login answers first");
        Launch();
        BackendManager manager;
        manager.Login();
        if (releaseFirst)
            manager.ShouldCallBackLoginDeviceDone();
        EXPECT_THAT(wrapper.calls, IsEmpty());
        Answer();
        if (!releaseFirst) {
            EXPECT_THAT(wrapper.calls, IsEmpty()) << "nothing reaches the game before the core releases it";
            manager.ShouldCallBackLoginDeviceDone();
        }
        EXPECT_EQ(wrapper.calls, Delivered);
        EXPECT_EQ(manager.BackendUserId.size(), 16u);
        // The preference holds the coded form of the id, not the 16 characters themselves.
        EXPECT_EQ(Preferences::GetString(BackendManager::UserIDKey),
                  BackendManager::EnCryptUserId(manager.BackendUserId));
        // The recorder belongs to the fixture and outlives the round, so its calls are dropped
        // before the next launch.
        wrapper.calls.clear();
        device.reset();
    }
}

TEST_F(BackendManagerTest, SigningOutEndsTheSessionAndLogsTheDeviceInAgain)
{
    Launch();
    BackendManager manager;
    manager.Login();
    // One release lasts: the login that follows SignOut reaches the game without another call to
    // this method.
    manager.ShouldCallBackLoginDeviceDone();
    Answer();
    const std::string player = manager.BackendUserId;
    ASSERT_EQ(player.size(), 16u);
    wrapper.calls.clear();

    manager.SignOut();
    // Two rounds leave time for both the answer to the sign-out and the login that comes after it.
    Answer();
    Answer();
    // Logged in again as after a restart: the same player, whose cloud save is read again.
    EXPECT_THAT(wrapper.calls, testing::Contains("CheckDataUserFromCloudFirstLogin"));
    EXPECT_EQ(manager.BackendUserId, player);
    EXPECT_TRUE(manager.IsLoginWithBackend());
    // Two layers are told apart here: an empty optional means the callback has not run, while a
    // Result that tests false means it ran with a failure.
    std::optional<Result<UserDataMap>> read;
    manager.GetDataUser({"GameClassic"}, [&](const Result<UserDataMap>& data) { read = data; });
    Answer();
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read) << "the new session serves";
}

TEST_F(BackendManagerTest, AnOfflineStartHandsOnOneFailureThenTheSuccessWhenTheNetworkIsBack)
{
    Launch();
    SetReachable(false);
    BackendManager manager;
    manager.Login();
    manager.ShouldCallBackLoginDeviceDone();
    // No frame has been stepped yet, so this failure came from within the calls above and not from
    // an answer.
    EXPECT_THAT(wrapper.calls, ElementsAre("LoginDeviceDone(false)")) << "failed at once";
    Answer();
    EXPECT_THAT(wrapper.calls, ElementsAre("LoginDeviceDone(false)")) << "the request's own failure is not a second";

    // Every read completes, even one that cannot reach the server.
    std::optional<Result<UserDataMap>> read;
    manager.GetDataUser({"GameClassic"}, [&](const Result<UserDataMap>& data) { read = data; });
    Answer();
    ASSERT_TRUE(read);
    EXPECT_FALSE(*read);

    SetReachable(true);
    wrapper.calls.clear();
    // The release given during the offline start still holds, so a good login by itself brings the
    // whole sequence, even though a failure was handed on before.
    manager.Login();
    Answer();
    EXPECT_EQ(wrapper.calls, Delivered);
    EXPECT_TRUE(manager.IsLoginWithBackend());

    // A later failed login changes nothing.
    SetReachable(false);
    wrapper.calls.clear();
    manager.Login();
    Answer();
    EXPECT_THAT(wrapper.calls, IsEmpty());
}

TEST_F(BackendManagerTest, UserDataGoesInBatchesOfTenAndReadsBackOnTheNextLaunch)
{
    UserDataMap records;
    // Twelve records make one full batch of ten and a rest of two. Record 3 reads
    // {"Value":3,"Text":"a \"quoted\" 3"}; its escaped quotes have to come back unchanged.
    for (int i = 0; i < 12; ++i)
        records[fmt::format("Key{:02}", i)] = fmt::format(R"({{"Value":{},"Text":"a \"quoted\" {}"}})", i, i);

    std::string player;
    std::string deviceId;
    {
        Launch();
        std::vector<std::string> lines;
        // Only lines about uploads are kept, because unrelated logging would upset the counts
        // below.
        Log::OnLine().Add(owner, [&](Log::Channel, std::string_view line) {
            if (line.find("UploadUserData") != std::string_view::npos ||
                line.find("Success: ") != std::string_view::npos)
                lines.emplace_back(line);
        });
        BackendManager manager;
        // Without a login the upload is refused in the same call, before a frame runs, and leaves
        // one line that lists the keys. The text is matched with its spelling as logged.
        manager.UploadUserData(records);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_THAT(lines[0], testing::HasSubstr("UploadUserData: user not loggegin: Key00,Key01"));
        lines.clear();

        manager.Login();
        Answer();
        ASSERT_TRUE(manager.IsLoginWithBackend());
        player = manager.BackendUserId;
        deviceId = BackendManager::GetDeviceID();
        manager.UploadUserData(records);
        Answer();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_THAT(lines[0],
                    testing::HasSubstr("Success: Key00,Key01,Key02,Key03,Key04,Key05,Key06,Key07,Key08,Key09"));
        // The line break after Key11 shows that the list ends there.
        EXPECT_THAT(lines[1], testing::HasSubstr("Success: Key10,Key11\n"));
        device->Close();
        device.reset();
    }

    Launch();
    // Compared before this launch logs in, so the id does not depend on an answer from the server.
    EXPECT_EQ(BackendManager::GetDeviceID(), deviceId) << "made once, then kept";
    EXPECT_EQ(deviceId.size(), 32u);
    BackendManager manager;
    manager.Login();
    Answer();
    EXPECT_EQ(manager.BackendUserId, player);
    std::optional<Result<UserDataMap>> read;
    manager.GetDataUser({"Key11", "Missing", "Key00"}, [&](const Result<UserDataMap>& data) { read = data; });
    Answer();
    ASSERT_TRUE(read && *read);
    // The records come back in the order asked, Key11 before Key00, and a key that the server
    // lacks is left out rather than failing the read.
    EXPECT_THAT(**read, ElementsAre(std::pair<std::string, std::string>{"Key11", records["Key11"]},
                                    std::pair<std::string, std::string>{"Key00", records["Key00"]}));
}

TEST_F(BackendManagerTest, ALeaderboardPageHandsOnItsRowsAndEachRequestCompletesItsOwnCaller)
{
    Launch();
    BackendManager manager;
    std::vector<std::string> rows;
    std::vector<std::string> done;
    // The label is moved into the request's own completion callback, so the labels in done show
    // which caller was completed, in what order and how often.
    const auto request = [&](std::string label) {
        manager.RequestLeaderboard(
            "AllTime", 0, [&](const std::string& text) { rows.push_back(text); },
            [&done, label = std::move(label)] { done.push_back(label); });
    };

    request("before the login");
    Answer();
    // Neither callback runs here, unlike after an error answer, where the completion still comes.
    EXPECT_THAT(rows, IsEmpty()) << "nothing is sent without a login";
    EXPECT_THAT(done, IsEmpty());

    manager.Login();
    Answer();
    ASSERT_TRUE(manager.IsLoginWithBackend());
    request("first");
    Answer();
    ASSERT_EQ(rows.size(), 1u);
    const Result<Json> page = Json::Parse(rows[0]);
    ASSERT_TRUE(page && page->AsArray() && !page->AsArray()->empty()) << rows[0];
    EXPECT_EQ(page->AsArray()->front()["Brilliance"].AsInteger(), std::int64_t{0})
        << "the caller's row first, not yet on the board";
    EXPECT_THAT(done, ElementsAre("first"));

    // Two boards asked for at once: each answer completes the caller that asked for it.
    rows.clear();
    done.clear();
    // No frame is stepped between the two, so both are under way together when the answers arrive.
    request("world");
    request("monthly");
    Answer();
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_THAT(done, ElementsAre("world", "monthly"));

    // An error answer leaves the rows as they were, and still completes each request once.
    rows.clear();
    done.clear();
    SetReachable(false);
    request("overlapped");
    request("last");
    Answer();
    EXPECT_THAT(rows, IsEmpty());
    EXPECT_THAT(done, ElementsAre("overlapped", "last"));
}

TEST_F(BackendManagerTest, TheUserCodeIsFiveLongerThanTheIdAndUpperCase)
{
    EXPECT_EQ(BackendManager::EnCryptUserId(""), "");
    // The id is turned by three places, so 012 moves from the front to the end, and set in upper
    // case. Five more characters go in front, which makes 21; their values are not pinned here. An
    // empty id stays empty and gets no such prefix.
    const std::string code = BackendManager::EnCryptUserId("0123456789abcdef");
    EXPECT_EQ(code.size(), 21u);
    EXPECT_EQ(code.substr(5), "3456789ABCDEF012");
}

/// A server that takes every request and answers none.
class StalledTransport : public wire::Transport {
public:
    void Open(Listener listener) override
    {
        // The connection is reported from a thread of its own, so Open returns without waiting for
        // the listener.
        thread = std::thread([listener = std::move(listener)] { listener.onConnected(); });
    }
    void Send(std::string) override {}
    void Close() override
    {
        // A std::thread destroyed while joinable ends the program, so Close has to run before this
        // object goes. The check allows a Close without an Open, and a second Close.
        if (thread.joinable())
            thread.join();
    }

private:
    std::thread thread;
};

TEST_F(BackendManagerTest, AStalledServerFailsEachRequestAsAConnectionErrorThatTheCallerHears)
{
    Launch();
    BackendManager manager;
    // The manager was made before this swap, yet its requests must go to the new backend, so it
    // has to look the backend up when it sends.
    const std::shared_ptr<Backend> world =
        std::exchange(Platform().backend,
                      std::make_shared<ServerBackend>(std::make_unique<StalledTransport>(),
                                                      ServerBackend::Options{.timeout = std::chrono::milliseconds(50),
                                                                             .reachability = Platform().reachability}));

    std::optional<Result<UserDataMap>> read;
    manager.GetDataUser({"GameClassic"}, [&](const Result<UserDataMap>& data) { read = data; });
    // GetTitleData reports failure through a callback of its own, so the success callback does
    // nothing and only the failure is noted.
    bool titleFailed = false;
    manager.GetTitleData(
        {"Config"}, [](const UserDataMap&) {}, [&] { titleFailed = true; });
    Answer();
    ASSERT_TRUE(read) << "a read that times out still completes";
    EXPECT_FALSE(*read);
    EXPECT_TRUE(titleFailed);
    Platform().backend = world;
}

/// A server whose connection comes up only when the test says so, and that answers nothing.
class LateTransport : public wire::Transport {
public:
    // Only keeps the listener: unlike StalledTransport, it reports no connection until Connect is
    // called.
    void Open(Listener opened) override { listener = std::move(opened); }
    void Send(std::string frame) override
    {
        const std::scoped_lock lock(mutex);
        sent.push_back(std::move(frame));
    }
    void Close() override {}

    void Connect() { listener.onConnected(); }
    std::size_t Sent()
    {
        // The lock lets the test count frames even if the backend sends from another thread.
        const std::scoped_lock lock(mutex);
        return sent.size();
    }

private:
    Listener listener;
    std::mutex mutex;
    std::vector<std::string> sent;
};

TEST_F(BackendManagerTest, ARequestThatTimedOutBeforeTheConnectionCameUpIsNeverSent)
{
    Launch();
    BackendManager manager;
    auto owned = std::make_unique<LateTransport>();
    // Ownership goes to the ServerBackend below; this reference stays usable only while that
    // backend keeps the transport.
    LateTransport& transport = *owned;
    const std::shared_ptr<Backend> world = std::exchange(
        Platform().backend, std::make_shared<ServerBackend>(
                                std::move(owned), ServerBackend::Options{.timeout = std::chrono::milliseconds(50),
                                                                         .reachability = Platform().reachability}));

    std::optional<Result<UserDataMap>> read;
    manager.GetDataUser({"GameClassic"}, [&](const Result<UserDataMap>& data) { read = data; });
    Answer();
    ASSERT_TRUE(read);
    EXPECT_FALSE(*read);
    transport.Connect();
    // A frame still held back for the connection would show in this count, so zero means that the
    // timeout also withdrew the request.
    EXPECT_EQ(transport.Sent(), 0u) << "its caller has been told that it failed";

    bool titleFailed = false;
    manager.GetTitleData(
        {"Config"}, [](const UserDataMap&) {}, [&] { titleFailed = true; });
    // No frame has run since the call, so the send happened inside it.
    EXPECT_EQ(transport.Sent(), 1u) << "once the connection is up, a request goes at once";
    Answer();
    EXPECT_TRUE(titleFailed);
    Platform().backend = world;
}

} // namespace
} // namespace quorvel
