/*
 * Tests the login, the cloud data and the score posting of the whole game, each test once with the
 * world in the process and once on a server. `Launch` starts a game on a data folder,
 * `LoggedInPlayer` waits until it has logged in, and the tests then act through the player, the
 * controller or `GameWrapper`. Games launched on different folders meet in the one world under
 * `world`. Answers arrive later, so a test waits for a state, a callback or a log line before it
 * checks.
 */
#include "backend/BackendController.h"

#include "app/App.h"
#include "backend/BackendManager.h"
#include "backend/CredentialStore.h"
#include "backend/cloud/GameWrapper.h"
#include "backend/ports/GameWrapperPort.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/TournamentPort.h"
#include "game/ports/WordRacePort.h"
#include "platform/Platform.h"
#include "platform/local/LocalReachability.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"
#include "support/driver/CloudSave.h"
#include "support/driver/Player.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

namespace quorvel {
namespace {

/// The game's facade in the whole game, on the world in the process, with one world file that several data folders
/// (several devices) may share, and again on quorvel-server, a program of its own on loopback.
class BackendControllerTest : public testing::TestWithParam<bool> {
protected:
    // Only the runs with the parameter `true` start a server. In the others `server` stays empty,
    // which `Launch` reads as the world in the process.
    void SetUp() override
    {
        if (GetParam()) {
            server.emplace(world.Path());
            server->Start();
        }
    }

    // The folder stands for the device: launching on the same one again is a restart, and on
    // another one a second device. The world's file stays the same for both.
    Device Launch(const TempFolder& folder, bool offline = false)
    {
        return Device({.engine = OnDevice(folder.Path()),
                       .offline = offline,
                       .server = server ? std::optional(server->Url()) : std::nullopt,
                       // The feature doors are opened by this test's own stand-ins for the live events.
                       .withoutFeatures = {"events"},
                       .worldFile = world.Path() / "world.sqlite3"});
    }

    // The facade is not there from the first frame, so its instance may only be dereferenced after
    // this wait.
    static BackendController& Controller(Player& player)
    {
        player.WaitUntil([] { return bool(BackendController::Instance()); }, "the facade is there");
        return *BackendController::Instance();
    }

    // Returns the id only after the login, and leaves the game past its start-up screen, ready for
    // taps. Some callers want just that and drop the id.
    static std::string LoggedInPlayer(Player& player)
    {
        BackendController& controller = Controller(player);
        player.WaitUntil([&] { return controller.IsLoginWithBackend(); }, "the game logs in at start");
        // Past the start-up screen.
        player.GetDevice().Wait(4);
        return controller.GetBackendUserId();
    }

    // Declared before `server`, so it is destroyed after it: the server stops before its folder is
    // removed.
    TempFolder world;
    std::optional<ServerProcess> server;
    TempFolder first;
    TempFolder second;
    Lifetime owner;
};

// `Bool()` gives `false` and then `true`, so each test runs twice, with a name that ends in
// `/InTheProcess` or `/OnAServer`.
INSTANTIATE_TEST_SUITE_P(, BackendControllerTest, testing::Bool(),
                         [](const auto& kind) { return kind.param ? "OnAServer" : "InTheProcess"; });

TEST_P(BackendControllerTest, TheGameLogsInAtStartAsTheSamePlayerOnEveryLaunch)
{
    // Kept outside the block, whose end shuts the first game down; the next launch has only the
    // folder and the world to know the player by.
    std::string playerId;
    {
        Device device = Launch(first);
        Player player(device);
        playerId = LoggedInPlayer(player);
        EXPECT_EQ(playerId.size(), 16u);
        // The controller's login and the result that the port reports are two states, and the
        // second may come later, so it gets a wait of its own.
        player.WaitUntil([] { return Port<GameWrapperPort>().IsLoginDeviceSuccess(); }, "the result is handed on");
    }
    Device device = Launch(first);
    Player player(device);
    EXPECT_EQ(LoggedInPlayer(player), playerId);
}

TEST_P(BackendControllerTest, AGameStartedOfflineLogsInWhenTheNetworkComesBack)
{
    Device device = Launch(first, true);
    Player player(device);
    BackendController& controller = Controller(player);
    // Gives a login time to happen before the checks that none did; straight after the launch they
    // would prove nothing.
    device.Wait(3);
    EXPECT_FALSE(controller.IsLoginWithBackend());
    EXPECT_FALSE(Port<GameWrapperPort>().IsLoginDeviceSuccess());

    // The platform holds the interface; only the local kind can be switched by hand, hence the
    // cast.
    std::dynamic_pointer_cast<LocalReachability>(Platform().reachability)->SetReachable(true);
    player.WaitUntil([&] { return controller.IsLoginWithBackend(); }, "a new login once the network is back", 5);
    player.WaitUntil([] { return Port<GameWrapperPort>().IsLoginDeviceSuccess(); }, "the success is handed on");
}

TEST_P(BackendControllerTest, APlayerWhoSignsInOnASecondDeviceIsTheSameAccountWithTheSameData)
{
    std::string firstPlayer;
    {
        Device device = Launch(first);
        Player player(device);
        firstPlayer = LoggedInPlayer(player);
        SignIn(player, true);
        player.WaitUntil([] { return Preferences::GetInt(BackendManager::FacebookLinkedKey) == 1; }, "linked");
        EXPECT_FALSE(CredentialStore::Get(BackendController::FBAccessToken).empty());
        struct stat status {};
        // Asserted, because `status` holds nothing useful if the call fails. The mask drops the
        // file type: a plain file's mode 0100600 becomes 0600, which is reading and writing for
        // the owner alone.
        ASSERT_EQ(stat((first.Path() / CredentialStore::FileName).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600) << "only its owner may read the sign-in";

        Controller(player).UploadDataUserToCloud({{"GameClassic", R"({"HighestLevel":42})"}});
        // Lets the upload go out before the block ends and takes the game with it.
        device.Wait(1);
    }

    // Another folder but the same world, so this device knows nothing of the first player while
    // the world does.
    Device device = Launch(second);
    Player player(device);
    std::optional<CloudRecords> compared;
    // Added before any sign-in, so the event cannot be missed. The optional tells an event that
    // has not come from one that brought empty records.
    GameE().BackendCompareDataCloud.Add(owner, [&](const CloudRecords& records) { compared = records; });
    BackendController& controller = Controller(player);
    EXPECT_NE(LoggedInPlayer(player), firstPlayer) << "a new device is a new account until it signs in";

    // A sign-in that is refused: the player must not end up in the first account. Its message is
    // closed with "OK" before the next attempt.
    SignIn(player, false, "ada.lovelac");
    player.Expect("Login failed, please try again!");
    player.Tap("OK");
    EXPECT_NE(controller.GetBackendUserId(), firstPlayer);

    SignIn(player, false);
    player.WaitUntil([&] { return compared.has_value(); }, "the account's owner is asked for its data");
    EXPECT_EQ(GameWrapper::Instance()->CurrentLoginType_ConflictingType, LoginType::Facebook);
    // The record comes back as a pointer, so it is checked before the level is read. The 42 is
    // what the first device uploaded.
    ASSERT_NE(AsCloudRecord<QCMainData>(compared->find("GameClassic")->second), nullptr);
    EXPECT_EQ(AsCloudRecord<QCMainData>(compared->find("GameClassic")->second)->HighestLevel, 42);
    EXPECT_EQ(controller.GetBackendUserId(), firstPlayer);

    // Two layers: the optional says whether the answer has come, and the result inside it whether
    // the read succeeded. The text must then match the uploaded one character for character.
    std::optional<Result<UserDataMap>> read;
    controller.GetDataUserFromCloud({"GameClassic"}, [&](const Result<UserDataMap>& data) { read = data; });
    player.WaitUntil([&] { return read.has_value(); }, "the read completes");
    ASSERT_TRUE(*read) << read->Message();
    EXPECT_EQ((*read)->find("GameClassic")->second, R"({"HighestLevel":42})");
}

TEST_P(BackendControllerTest, TheFeaturesDoorsSendOnlyThroughAnOpenGate)
{
    Device device = Launch(first);
    Player player(device);
    LoggedInPlayer(player);
    std::vector<std::string> lines;
    // Collects the game's log, since some calls below offer no callback to wait for. `logged`
    // counts the lines that contain a text, not how often it occurs.
    Log::OnLine().Add(owner, [&](Log::Channel, std::string_view line) { lines.emplace_back(line); });
    const auto logged = [&](std::string_view text) {
        return std::ranges::count_if(lines,
                                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };

    int posted = 0;
    GameWrapper::PostScoreToTournament(30, "Tournament", [&] { ++posted; });
    GameWrapper::PostScoreToWordRace(3, "WordRace", [&] { ++posted; });
    // Time for a wrong post to show itself. Both the counter and the log must stay at 0, so
    // nothing was even begun.
    device.Wait(1);
    EXPECT_EQ(posted, 0) << "no tournament or race is on";
    EXPECT_EQ(logged("Posting score to"), 0);

    // One object opens both gates: its single `IsEnable` overrides the function of that name in
    // both ports.
    struct On : Lifetime, TournamentPort, WordRacePort {
        bool IsEnable() const override { return true; }
    } on;
    Bind<TournamentPort>(on);
    Bind<WordRacePort>(on);
    GameWrapper::PostScoreToTournament(30, "Tournament", [&] { ++posted; });
    GameWrapper::PostScoreToWordRace(3, "WordRace", [&] { ++posted; });
    // Each post adds one when it is done, and the two calls behind the closed gates added nothing,
    // so 2 means that both of these went through.
    player.WaitUntil([&] { return posted == 2; }, "both scores are posted");
    EXPECT_EQ(logged("Successfully submitted high score"), 2);
    EXPECT_EQ(logged("Posting score to WordRace: 3"), 1);

    // Brilliance goes to the board of its period and place: here the regional board of the month.
    GameWrapper::PostScoreToLeaderboard(false, false, "Europe", 17);
    // This call takes no callback, so the log is watched instead: two successes from the scores
    // above and one more make 3.
    player.WaitUntil([&] { return logged("Successfully submitted high score") == 3; }, "the brilliance is posted");
    std::string page;
    bool paged = false;
    // The rows come through the first callback and the end of the request through the second; the
    // page is read only after the second.
    GameWrapper::RequestLeaderboard(
        "Europe_Monthly", 0, [&](const std::string& rows) { page = rows; }, [&] { paged = true; });
    player.WaitUntil([&] { return paged; }, "the board answers");
    EXPECT_NE(page.find("17"), std::string::npos) << page;

    // The gates stay open here, so only the lost network can hold the posts back, and the count
    // must stay at 2. It comes back afterwards because the inbox call needs the server.
    std::dynamic_pointer_cast<LocalReachability>(Platform().reachability)->SetReachable(false);
    GameWrapper::PostScoreToTournament(30, "Tournament", [&] { ++posted; });
    GameWrapper::PostScoreToWordRace(3, "WordRace", [&] { ++posted; });
    device.Wait(1);
    EXPECT_EQ(posted, 2) << "nothing is sent without the network";
    std::dynamic_pointer_cast<LocalReachability>(Platform().reachability)->SetReachable(true);

    // The player's own inbox, emptied in their name: the server takes it.
    lines.clear();
    // The log was emptied first, so the counts below belong to this call alone.
    GameWrapper::ResetInboxRewards();
    player.WaitUntil([&] { return logged("[CloudScript/InboxRewards] data: ") > 0; }, "the inbox is emptied");
    EXPECT_EQ(logged("messageValue"), 1);
}

} // namespace
} // namespace quorvel
