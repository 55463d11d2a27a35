#include "app/App.h"
#include "backend/BackendController.h"
#include "backend/CompensateManager.h"
#include "backend/cloud/CloudRecords.h"
#include "backend/cloud/GameWrapper.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"
#include "support/driver/Autoplay.h"
#include "support/driver/CloudSave.h"
#include "support/driver/Player.h"
#include "ui/framework/UIWrapper.h"
#include "wire/PlayerData.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

// The cloud save and the compensation inbox against quorvel-server running as a program of its own, with each game in
// a process of its own where the test kills it with SIGKILL, as a player's machine would lose it.

namespace quorvel {
namespace {

class CloudSaveTogetherTest : public testing::Test {
protected:
    Device Launch(const std::filesystem::path& folder) const
    {
        return Device({.engine = OnDevice(folder), .server = server.Url()});
    }

    static BackendController& Controller() { return *BackendController::Instance(); }
    static GameWrapper& Wrapper() { return *GameWrapper::Instance(); }
    static UserProfile& Profile() { return *UserProfile::Instance(); }

    /// On the first device, the player well into the game, and the account noted for the test.
    void PlayWellIntoTheGame()
    {
        Device device = Launch(first.Path());
        Player player(device);
        Write("account", quorvel::PlayWellIntoTheGame(player));
    }

    /// Runs `body` in a process of its own, as a game on a machine of its own; the child's wait status. A child that
    /// fails an expectation exits with 1.
    static int InAProcess(const std::function<void()>& body)
    {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            int code = 0;
            try {
                body();
                code = testing::Test::HasFailure() ? 1 : 0;
            } catch (const std::exception& error) {
                std::fprintf(stderr, "%s\n", error.what());
                code = 2;
            } catch (...) {
                code = 3;
            }
            std::fflush(nullptr);
            _exit(code);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    static bool ExitedWell(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
    static bool WasKilled(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

    /// Dies at once, whatever the game's threads are doing.
    [[noreturn]] static void DieNow()
    {
        std::fflush(nullptr);
        kill(getpid(), SIGKILL);
        std::abort();
    }

    /// Counts the steps of a run towards a kill: each frame is one, and so is each fifth of a millisecond that the
    /// saves' writer then goes on working, so that kills at successive steps land in successive stages of a commit too.
    /// True once the step `killAt` is reached; otherwise it returns with the writer idle.
    static bool Reached(int& steps, int killAt)
    {
        if (steps++ == killAt)
            return true;
        while (Storage::IsWriting()) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (steps++ == killAt)
                return true;
        }
        return false;
    }

    /// Notes that children leave for the test, outside every data folder.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(notes.Path() / name) << text; }
    std::string Read(const std::string& name) const
    {
        std::ifstream file(notes.Path() / name);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    bool Has(const std::string& name) const { return std::filesystem::exists(notes.Path() / name); }
    void Forget(const std::string& name) const { std::filesystem::remove(notes.Path() / name); }

    TempFolder world;
    ServerProcess server{world.Path()};
    TempFolder first;
    TempFolder second;
    TempFolder notes;
};

TEST_F(CloudSaveTogetherTest, AFreshFolderSignedInToAnAccountWellOnPlaysOnWithItsProgress)
{
    server.Start();
    PlayWellIntoTheGame();
    ASSERT_FALSE(HasFailure());

    {
        Device device = Launch(second.Path());
        Player player(device);
        const CloudRecords compared = CompareWithCloud(player);
        ASSERT_EQ(AsCloudRecord<QCMainData>(compared.at("GameClassic"))->HighestLevel, 40);

        // While the player looks, nothing of the fresh folder reaches the account that it is compared with.
        ExpectNothingGoesUpWhileComparing(player);
        KeepTheServersProgress(player);
        EXPECT_EQ(Controller().GetBackendUserId(), Read("account"));

        // It plays on from there, and what it wins goes up to the account.
        PlayLevels(player, 1);
        player.Tap("Next");
        device.Wait(1);
        EXPECT_EQ(Profile().HighestLevel(), 41);
        device.SetBackground(true);
        device.SetBackground(false);
        device.Wait(1);
        EXPECT_EQ(CloudClassic(player).HighestLevel, 41);
    }

    // The first folder finds the progress made on the second at its next start.
    Device device = Launch(first.Path());
    Player player(device);
    WaitForCloudCheck(player);
    player.WaitUntil([] { return UserProfile::Instance()->HighestLevel() == 41; }, "the account's progress");
    EXPECT_EQ(Controller().GetBackendUserId(), Read("account"));
}

TEST_F(CloudSaveTogetherTest, ProgressMadeJustBeforeTheGameIsClosedReachesTheServer)
{
    server.Start();
    PlayWellIntoTheGame();
    ASSERT_FALSE(HasFailure());
    {
        Device device = Launch(first.Path());
        Player player(device);
        WaitForCloudCheck(player);
        PlayLevels(player, 1);
        player.Tap("Next");
        ASSERT_EQ(Profile().HighestLevel(), 41);
        // Closed as a player closes the window: paused first, so that the progress goes up before the game ends.
        device.Close();
    }
    Device device = Launch(second.Path());
    Player player(device);
    const CloudRecords compared = CompareWithCloud(player);
    EXPECT_EQ(AsCloudRecord<QCMainData>(compared.at("GameClassic"))->HighestLevel, 41);
}

TEST_F(CloudSaveTogetherTest, ProgressMadeWhileTheServerIsAwayGoesUpWhenItIsBack)
{
    server.Start();
    PlayWellIntoTheGame();
    ASSERT_FALSE(HasFailure());
    server.Kill();

    Device device = Launch(first.Path());
    Player player(device);
    // An offline start: the game plays on.
    PlayLevels(player, 1);
    player.Tap("Next");
    EXPECT_EQ(Profile().HighestLevel(), 41);

    // The server comes: the check finds this device further on and sends its progress up.
    server.Start();
    WaitReally(
        player, [] { return GameWrapper::Instance()->IsCloudDataChecked; }, "checked once the server is there");
    EXPECT_EQ(CloudClassic(player).HighestLevel, 41);

    // It goes away in the middle of the run, and the progress made meanwhile waits for it.
    server.Kill();
    PlayLevels(player, 1);
    player.Tap("Next");
    // Whatever the level flagged aside, the upload as the game goes to the background is what fails here.
    Wrapper().ResetAllKeyChanged();
    device.SetBackground(true);
    device.SetBackground(false);
    device.Wait(1);
    EXPECT_TRUE(Wrapper().IsClassicDataChanged) << "the upload that failed is kept for the next";
    server.Start();
    WaitReally(
        player, [&] { return CloudAnswers(player); }, "the server answers again");
    device.Wait(GameWrapper::DefaultTimeDelayUploadData + 1);
    EXPECT_FALSE(Wrapper().IsClassicDataChanged) << "sent with the next period";
    EXPECT_EQ(CloudClassic(player).HighestLevel, 42);
    EXPECT_EQ(CloudClassic(player).Coin, Profile().Coin());
}

TEST_F(CloudSaveTogetherTest, AKillAtAnyStepOfTheRestoreLeavesOneWholeProfileAndTheCloudUntouched)
{
    server.Start();
    ASSERT_TRUE(ExitedWell(InAProcess([&] { PlayWellIntoTheGame(); })));

    for (int killAt = 0; !Has("finished"); ++killAt) {
        SCOPED_TRACE(fmt::format("killed at step {} after the choice", killAt));
        ASSERT_LT(killAt, 400) << "the restore ends";
        const TempFolder fresh;
        const int killed = InAProcess([&] {
            Device device = Launch(fresh.Path());
            Player player(device);
            CompareWithCloud(player);
            Write("before", fmt::format("{} {}", Profile().Coin(), Profile().NumberHintFree()));
            // The saves are written behind the frames, as in the game, so that the kill can land in a commit.
            device.SetWriting(Device::Writing::Behind);
            // Counted from the frame of the choice, in which the popup closes.
            int steps = 0;
            device.WatchFrames([&] {
                if (steps == 0 && UIWrapper::IsUIOpening(UIType::PopupDataCloud))
                    return false;
                if (Reached(steps, killAt))
                    DieNow();
                if (!GameWrapper::Instance()->IsHoldingUploads() &&
                    Preferences::GetInt(BackendManager::FacebookLinkedKey) == 1 &&
                    UserProfile::Instance()->HighestLevel() == 40) {
                    Write("finished", "");
                    DieNow();
                }
                return false;
            });
            player.Tap("Keep server");
            device.Wait(10);
        });
        ASSERT_TRUE(WasKilled(killed)) << "the game ran to its kill, status " << killed;

        const int checked = InAProcess([&] {
            Device device = Launch(fresh.Path());
            // Read as the game loads it, before the login could bring anything from the server.
            for (int frame = 0; frame < 3 && !(UserProfile::Instance() && UserProfile::Instance()->Inited()); ++frame)
                device.Step();
            ASSERT_TRUE(UserProfile::Instance() && UserProfile::Instance()->Inited());
            const bool old = Profile().HighestLevel() == 1 &&
                             fmt::format("{} {}", Profile().Coin(), Profile().NumberHintFree()) == Read("before");
            const bool restored =
                Profile().HighestLevel() == 40 && Profile().Coin() == 900 && Profile().NumberHintFree() == 7;
            EXPECT_TRUE(old || restored) << "level " << Profile().HighestLevel() << ", " << Profile().Coin()
                                         << " coins, " << Profile().NumberHintFree() << " hints";
            if (Has("finished"))
                EXPECT_TRUE(restored) << "a finished restore is saved";
            // The choice is saved before anything of it reaches the server.
            const bool chosen = Preferences::GetInt(BackendManager::FacebookLinkedKey) == 1;
            EXPECT_TRUE(chosen || old) << "a restored profile was chosen";

            // Going to the background before the check has answered sends nothing over the account's progress.
            device.SetBackground(true);
            device.SetBackground(false);
            Player player(device);
            player.WaitUntil([] { return GameWrapper::Instance() && GameWrapper::Instance()->IsCloudDataChecked; },
                             "checked at the next start");
            if (!chosen) {
                // Nothing of the choice was kept: the folder plays on as it was, on an account of its own.
                device.Wait(4);
                EXPECT_EQ(Profile().HighestLevel(), 1);
                EXPECT_NE(Controller().GetBackendUserId(), Read("account"));
                return;
            }
            // Once checked, the folder plays on with the account's progress: at once when it had joined the account
            // before it died, and otherwise after its sign-in, found again, has shown the comparison once more.
            player.WaitUntil(
                [] {
                    return UIWrapper::IsUIOpening(UIType::PopupDataCloud) ||
                           (UserProfile::Instance()->HighestLevel() == 40 &&
                            !GameWrapper::Instance()->IsHoldingUploads());
                },
                "the account's progress, or its comparison");
            if (UIWrapper::IsUIOpening(UIType::PopupDataCloud)) {
                player.Expect("Level: 40");
                player.Tap("Keep server");
            }
            player.WaitUntil([] { return UserProfile::Instance()->HighestLevel() == 40; }, "the account's progress");
            player.WaitUntil([] { return !GameWrapper::Instance()->IsHoldingUploads(); }, "the account joined");
            EXPECT_EQ(Profile().Coin(), 900);
            EXPECT_EQ(Controller().GetBackendUserId(), Read("account"));
            EXPECT_EQ(Preferences::GetInt(BackendManager::FacebookLinkedKey), 1)
                << "its progress goes on going up to the account";
            const QCMainData cloud = CloudClassic(player);
            EXPECT_EQ(cloud.HighestLevel, 40);
            EXPECT_EQ(cloud.Coin, 900);
        });
        ASSERT_TRUE(ExitedWell(checked)) << "status " << checked;
    }
}

TEST_F(CloudSaveTogetherTest, GrantsThatArriveDuringAClaimArePaidOnceEach)
{
    server.Start();
    Device device = Launch(first.Path());
    std::optional<Player> player;
    const auto relaunch = [&] {
        player.reset();
        device.Launch();
        player.emplace(device);
        WaitForCloudCheck(*player);
    };
    player.emplace(device);
    WaitForCloudCheck(*player);
    const std::string account = Controller().GetBackendUserId();
    const auto purse = [] {
        return std::tuple(Profile().Coin(), Profile().NumberHintFree(), Profile().NumberBeesFree());
    };
    const auto [coins, hints, bees] = purse();

    // A grant arrives while the popup of the first one is open: the server keeps the inbox, which changed since it
    // was read, and the claim stays pending.
    server.Command({"inbox", "grant", account, "Coin=120", "--message", "Sorry for the outage."});
    relaunch();
    player->Expect("Sorry for the outage.");
    server.Command({"inbox", "grant", account, "Coin=50", "NumberHintFree=3"});
    player->Tap("Claim");
    device.Wait(2);
    EXPECT_EQ(purse(), std::tuple(coins + 120, hints, bees));
    EXPECT_TRUE(CompensateManager::HasPendingClaim());

    // And another while that emptying is unconfirmed. The next start shows only what was not paid.
    server.Command({"inbox", "grant", account, "NumberBeesFree=1"});
    relaunch();
    player->Expect("+50");
    player->ExpectNo("+120");
    player->Tap("Claim");
    player->WaitUntil([] { return !CompensateManager::HasPendingClaim(); }, "the claim is confirmed");
    EXPECT_EQ(purse(), std::tuple(coins + 170, hints + 3, bees + 1));
    const std::optional<std::string> inbox = ReadCloud(*player, CompensateManager::InboxKey);
    ASSERT_TRUE(inbox);
    EXPECT_FALSE(FromJson<QCInboxRewardsData>(*inbox)->HasValidReward()) << *inbox;

    // An emptying that went through but whose answer was lost, then a new grant: the grant alone is shown.
    server.Command({"inbox", "grant", account, "Coin=30", "--message", "Once more."});
    relaunch();
    player->Expect("Once more.");
    const std::string claimed = *ReadCloud(*player, CompensateManager::InboxKey);
    player->Tap("Claim");
    player->WaitUntil([] { return !CompensateManager::HasPendingClaim(); }, "the claim is confirmed");
    Preferences::SetString(CompensateManager::PendingKey, claimed);
    server.Command({"inbox", "grant", account, "Coin=40", "--message", "And again."});
    relaunch();
    player->Expect("+40");
    player->Tap("Claim");
    player->WaitUntil([] { return !CompensateManager::HasPendingClaim(); }, "the claim is confirmed");
    EXPECT_EQ(purse(), std::tuple(coins + 240, hints + 3, bees + 1));

    relaunch();
    player->ExpectNo("Claim");
    EXPECT_EQ(purse(), std::tuple(coins + 240, hints + 3, bees + 1));
}

TEST_F(CloudSaveTogetherTest, AKillAtAnyStepOfTheCompensationClaimPaysItOnce)
{
    server.Start();
    ASSERT_TRUE(ExitedWell(InAProcess([&] {
        Device device = Launch(first.Path());
        Player player(device);
        WaitForCloudCheck(player);
        Write("account", Controller().GetBackendUserId());
    })));

    for (int killAt = 0; !Has("answered"); ++killAt) {
        SCOPED_TRACE(fmt::format("killed at step {} after the claim", killAt));
        ASSERT_LT(killAt, 400) << "the claim ends";
        server.Command(
            {"inbox", "grant", Read("account"), "Coin=120", "NumberHintFree=2", "--message", "Sorry for the outage."});

        const int killed = InAProcess([&] {
            Device device = Launch(first.Path());
            Player player(device);
            player.Expect("Sorry for the outage.");
            const int coins = Profile().Coin();
            Write("before", fmt::format("{} {}", coins, Profile().NumberHintFree()));
            device.SetWriting(Device::Writing::Behind);
            // Counted from the frame that pays.
            int steps = 0;
            device.WatchFrames([&] {
                if (steps == 0 && Profile().Coin() == coins)
                    return false;
                if (Reached(steps, killAt))
                    DieNow();
                if (!CompensateManager::HasPendingClaim()) {
                    Write("answered", "");
                    DieNow();
                }
                return false;
            });
            player.Tap("Claim");
            device.Wait(10);
        });
        ASSERT_TRUE(WasKilled(killed)) << "the game ran to its kill, status " << killed;

        const int checked = InAProcess([&] {
            int coins = 0;
            int hints = 0;
            std::istringstream(Read("before")) >> coins >> hints;
            Device device = Launch(first.Path());
            for (int frame = 0; frame < 3 && !(UserProfile::Instance() && UserProfile::Instance()->Inited()); ++frame)
                device.Step();
            ASSERT_TRUE(UserProfile::Instance() && UserProfile::Instance()->Inited());
            // Either the save had the payment with its mark, or it had neither and the popup comes back.
            const bool paid = Profile().Coin() == coins + 120 && Profile().NumberHintFree() == hints + 2;
            EXPECT_TRUE(paid || (Profile().Coin() == coins && Profile().NumberHintFree() == hints))
                << Profile().Coin() << " coins, " << Profile().NumberHintFree() << " hints";
            // A mark without its payment would lose the reward; after the server's answer no mark is left.
            if (!paid || Has("answered"))
                EXPECT_FALSE(CompensateManager::HasPendingClaim());
            Player player(device);
            WaitForCloudCheck(player);
            if (!paid) {
                player.Expect("Sorry for the outage.");
                player.Tap("Claim");
            }
            player.WaitUntil([] { return !CompensateManager::HasPendingClaim(); }, "the claim is confirmed");
            EXPECT_EQ(Profile().Coin(), coins + 120);
            EXPECT_EQ(Profile().NumberHintFree(), hints + 2);
            const std::optional<std::string> inbox = ReadCloud(player, CompensateManager::InboxKey);
            ASSERT_TRUE(inbox);
            Result<QCInboxRewardsData> record = FromJson<QCInboxRewardsData>(*inbox);
            ASSERT_TRUE(record) << *inbox;
            EXPECT_FALSE(record->HasValidReward()) << "the server's inbox is empty: " << *inbox;

            device.Launch();
            Player again(device);
            WaitForCloudCheck(again);
            again.ExpectNo("Sorry for the outage.");
            EXPECT_EQ(Profile().Coin(), coins + 120) << "no popup after a restart, and nothing paid again";
        });
        ASSERT_TRUE(ExitedWell(checked)) << "status " << checked;
    }
}

} // namespace
} // namespace quorvel
