#include "support/driver/CloudSave.h"

#include "app/App.h"
#include "backend/BackendController.h"
#include "backend/cloud/GameWrapper.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/ports/DecorationPort.h"
#include "game/ports/QuestPort.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"
#include "platform/local/LocalReachability.h"
#include "support/TempFolder.h"
#include "support/driver/Player.h"
#include "ui/framework/UIWrapper.h"
#include "wire/Accounts.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace quorvel {
namespace {

/// The cloud save in the whole game, on the world in the process: one world file that several data folders (several
/// devices) share.
class CloudSaveTest : public testing::Test {
protected:
    Device Launch(const TempFolder& folder)
    {
        return Device({.engine = OnDevice(folder.Path()), .worldFile = world.Path() / "world.sqlite3"});
    }

    static BackendController& Controller() { return *BackendController::Instance(); }
    static GameWrapper& Wrapper() { return *GameWrapper::Instance(); }
    static UserProfile& Profile() { return *UserProfile::Instance(); }

    static void SetReachable(bool reachable)
    {
        std::dynamic_pointer_cast<LocalReachability>(Platform().reachability)->SetReachable(reachable);
    }

    /// The fresh device's own account, once it has logged in.
    static std::string OwnAccount(Player& player)
    {
        player.WaitUntil(
            [] { return BackendController::Instance() && BackendController::Instance()->IsLoginWithBackend(); },
            "the fresh device logs in");
        return Controller().GetBackendUserId();
    }

    /// Once the comparison is left, the device serves `own` account again.
    static void BackOnItsOwnAccount(Player& player, const std::string& own)
    {
        player.WaitUntil([] { return !GameWrapper::Instance()->IsHoldingUploads(); }, "back on its own account");
        EXPECT_EQ(Controller().GetBackendUserId(), own);
    }

    /// Signs in to the account and, in the comparison, keeps its progress just as the server goes away: nothing of it
    /// can be read.
    static void KeepTheServersProgressWhileItIsAway(Player& player)
    {
        CompareWithCloud(player);
        SetReachable(false);
        player.Tap("Keep server");
        player.GetDevice().Wait(1);
        EXPECT_FALSE(Wrapper().IsCloudDataChecked);
    }

    /// Waits until the device has the account's progress, that of PlayWellIntoTheGame, which the account still holds.
    static void ExpectTheAccountsProgress(Player& player, std::string_view failure)
    {
        player.WaitUntil([] { return UserProfile::Instance()->HighestLevel() == 40; }, failure);
        EXPECT_EQ(Profile().Coin(), 900);
        EXPECT_EQ(CloudClassic(player).HighestLevel, 40);
    }

    /// The player well into the game on the first device; the account's player id.
    std::string PlayWellIntoTheGame()
    {
        Device device = Launch(first);
        Player player(device);
        return quorvel::PlayWellIntoTheGame(player);
    }

    TempFolder world;
    TempFolder first;
    TempFolder second;
};

TEST_F(CloudSaveTest, ASignInThatLinksTheProgressEndsInTheSyncDonePopup)
{
    Device device = Launch(first);
    Player player(device);
    WaitForCloudCheck(player);
    SignIn(player, true);
    player.Expect("Progress saved");
    EXPECT_EQ(Preferences::GetInt(BackendManager::FacebookLinkedKey), 1);
    player.Tap("OK");
    player.ExpectNo("Progress saved");
}

TEST_F(CloudSaveTest, TheRefreshAfterAnApplyGoesInItsOrder)
{
    Device device = Launch(first);
    Player player(device);
    WaitForCloudCheck(player);
    std::vector<std::string> steps;
    struct Recorder : Lifetime, DecorationPort, QuestPort {
        explicit Recorder(std::vector<std::string>& steps) : steps(steps) {}
        void SetupBackendUpdateDataCloud() override { steps.emplace_back("decoration"); }
        void RefreshTile() override { steps.emplace_back("tile"); }
        void StartMissionAfterFetch() override { steps.emplace_back("quests"); }
        std::vector<std::string>& steps;
    } recorder(steps);
    Bind<DecorationPort>(recorder);
    Bind<QuestPort>(recorder);
    const Lifetime owner;
    GameE().BackendUpdateDataCloud.Add(owner, [&] { steps.emplace_back("event"); });
    ServiceE().OnReceiveNewOffer.Add(owner, [&] { steps.emplace_back("offers"); });
    Wrapper().UpdateAllGameAfterApplyDataCloud();
    EXPECT_THAT(steps, testing::ElementsAre("decoration", "event", "offers", "quests", "tile"));
}

TEST_F(CloudSaveTest, AFreshDeviceThatKeepsTheCloudProgressPlaysOnWithIt)
{
    const std::string account = PlayWellIntoTheGame();

    Device device = Launch(second);
    Player player(device);
    const CloudRecords compared = CompareWithCloud(player);
    ASSERT_EQ(AsCloudRecord<QCMainData>(compared.find("GameClassic")->second)->HighestLevel, 40);

    // While the player looks, nothing of the fresh device reaches the account it is compared with.
    ExpectNothingGoesUpWhileComparing(player);
    KeepTheServersProgress(player);
    player.WaitUntil([] { return Preferences::GetInt(BackendManager::FacebookLinkedKey) == 1; },
                     "this device's sign-in counts as linked, so that its progress goes on going up");

    // It plays on, and its progress goes up to the account that it now shares.
    Profile().SetCurrentLevel(41);
    Wrapper().SetIsClassicDataChanged(true);
    device.Wait(GameWrapper::DefaultTimeDelayUploadData + 1);
    EXPECT_EQ(CloudClassic(player).HighestLevel, 41);

    device.Launch();
    Player again(device);
    WaitForCloudCheck(again);
    EXPECT_EQ(Profile().HighestLevel(), 41) << "the applied progress was saved";
    EXPECT_EQ(Profile().Coin(), 900);
    EXPECT_EQ(Controller().GetBackendUserId(), account) << "the device now belongs to that account";
}

TEST_F(CloudSaveTest, ASessionThatTheServerEndedIsTakenUpAgainAsAtAStart)
{
    TempFolder folder;
    Device device = Launch(folder);
    Player player(device);
    const std::string own = OwnAccount(player);
    bool ended = false;
    Lifetime owner;
    Platform().backend->Call(owner, wire::SignOut{}, [&](const auto& answer) { ended = bool(answer); });
    player.WaitUntil([&] { return ended; }, "the server ends the session");
    EXPECT_FALSE(Controller().IsLoginWithBackend());
    player.WaitUntil([] { return BackendController::Instance()->IsLoginWithBackend(); }, "the device logs in again",
                     200);
    EXPECT_EQ(Controller().GetBackendUserId(), own);
}

TEST_F(CloudSaveTest, ClosingTheComparisonReturnsToTheDevicesOwnAccountAndLeavesTheCloudAlone)
{
    PlayWellIntoTheGame();
    Device device = Launch(second);
    Player player(device);
    const std::string own = OwnAccount(player);
    CompareWithCloud(player);
    EXPECT_NE(Controller().GetBackendUserId(), own);

    player.Expect("Choose progress");
    player.Tap("Close");
    BackOnItsOwnAccount(player, own);
    EXPECT_EQ(Profile().HighestLevel(), 1);
    GoToTheBackgroundAndBack(device);
    EXPECT_EQ(CloudClassic(player).HighestLevel, 1) << "its own account has its own progress";

    // The signed-in account still has the first device's.
    device.Close();
    Device firstAgain = Launch(first);
    Player firstPlayer(firstAgain);
    WaitForCloudCheck(firstPlayer);
    EXPECT_EQ(CloudClassic(firstPlayer).HighestLevel, 40);
    EXPECT_EQ(CloudClassic(firstPlayer).Coin, 900);
}

TEST_F(CloudSaveTest, AChoiceOfTheCloudProgressThatCannotBeReadSendsNothingOverItUntilItIsChecked)
{
    PlayWellIntoTheGame();
    Device device = Launch(second);
    Player player(device);
    KeepTheServersProgressWhileItIsAway(player);
    EXPECT_EQ(Profile().HighestLevel(), 1);

    // Back, and the game goes to the background at once: this device's progress stays off that account.
    SetReachable(true);
    GoToTheBackgroundAndBack(device);
    EXPECT_EQ(CloudClassic(player).HighestLevel, 40);

    // The next period checks again, and takes the account's progress.
    device.Wait(GameWrapper::DefaultTimeDelayUploadData + 1);
    ExpectTheAccountsProgress(player, "the account's progress");
}

TEST_F(CloudSaveTest, AChosenProgressThatCannotBeReadIsTakenLaterEvenWhenThisDeviceIsFurtherOn)
{
    PlayWellIntoTheGame();
    Device device = Launch(second);
    Player player(device);
    WaitForCloudCheck(player);
    Profile().SetCurrentLevel(50);
    Profile().SetCoin(30);
    KeepTheServersProgressWhileItIsAway(player);
    EXPECT_EQ(Profile().HighestLevel(), 50);

    // Back: the next period takes the chosen progress rather than comparing again and sending this device's over it.
    SetReachable(true);
    device.Wait(GameWrapper::DefaultTimeDelayUploadData + 1);
    ExpectTheAccountsProgress(player, "the chosen progress");
    EXPECT_EQ(CloudClassic(player).Coin, 900);
}

TEST_F(CloudSaveTest, AChoiceThatCouldNotBeAppliedOutlivesAKillAndIsTakenAtTheNextSignIn)
{
    PlayWellIntoTheGame();
    Device device = Launch(second);
    Player player(device);
    KeepTheServersProgressWhileItIsAway(player);
    ASSERT_TRUE(Preferences::HasKey(GameWrapper::ChosenCloudKey));
    EXPECT_EQ(Profile().HighestLevel(), 1);
    // Killed once the choice has reached the disk.
    device.WatchFrames([saved = Saves::Current()] { return Saves::IsWritten(saved); });
    EXPECT_THROW(device.Wait(3), Killed);
    device.WatchFrames({});

    device.Launch();
    SetReachable(true);
    Player again(device);
    WaitForCloudCheck(again);
    // The sign-in comes back on its own when the link reached the disk; otherwise the player signs in again.
    if (Preferences::GetInt(BackendManager::FacebookLinkedKey) == 0)
        SignIn(again, false);
    again.WaitUntil([] { return UserProfile::Instance()->HighestLevel() == 40; }, "the kept choice is taken");
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::PopupDataCloud)) << "the player is not asked again";
    EXPECT_EQ(Profile().Coin(), 900);
    EXPECT_FALSE(Preferences::HasKey(GameWrapper::ChosenCloudKey)) << "applied, the choice is done";
    EXPECT_EQ(CloudClassic(again).HighestLevel, 40);
}

TEST_F(CloudSaveTest, AReturnFromTheComparisonThatFailsIsTriedAgainAndLinksNothingLater)
{
    PlayWellIntoTheGame();
    Device device = Launch(second);
    Player player(device);
    const std::string own = OwnAccount(player);
    CompareWithCloud(player);

    // The player keeps this device's progress as the server goes away: the login back, and its link, fail.
    SetReachable(false);
    player.Tap("Keep device");
    device.Wait(1);
    EXPECT_TRUE(Wrapper().IsHoldingUploads()) << "the client still serves the compared account";
    SetReachable(true);
    device.Wait(GameWrapper::DefaultTimeDelayUploadData + 1);
    BackOnItsOwnAccount(player, own);

    // Later in the run the comparison is shown again, and closed without a choice, twice: the sign-in stays with the
    // other account.
    for (int time = 1; time <= 2; ++time) {
        SignIn(player, false);
        player.WaitUntil([] { return UIWrapper::IsUIOpening(UIType::PopupDataCloud); }, "the comparison again");
        player.Tap("Close");
        BackOnItsOwnAccount(player, own);
    }
    EXPECT_EQ(CloudClassic(player).HighestLevel, 1);
}

TEST_F(CloudSaveTest, UploadsWaitForASuccessfulCheckAndKeepTheirFlagsWhenTheyFail)
{
    PlayWellIntoTheGame();
    Device device = Launch(first);
    Player player(device);
    WaitForCloudCheck(player);
    EXPECT_EQ(Profile().HighestLevel(), 40);

    // The server goes away: a check that cannot read the cloud lets nothing go up.
    SetReachable(false);
    Wrapper().IsCloudDataChecked = false;
    Wrapper().CheckDataUserFromCloudFirstLogin();
    device.Wait(1);
    EXPECT_FALSE(Wrapper().IsCloudDataChecked);
    Profile().SetCurrentLevel(45);
    Wrapper().SetIsClassicDataChanged(true);
    Wrapper().IsShopDataChanged = true;
    device.Wait(GameWrapper::DefaultTimeDelayUploadData + 1);
    EXPECT_TRUE(Wrapper().IsClassicDataChanged) << "nothing was sent, nothing is forgotten";

    // Checked again, but the upload itself fails: its records stay flagged.
    SetReachable(true);
    Wrapper().IsCloudDataChecked = true;
    SetReachable(false);
    device.Wait(GameWrapper::DefaultTimeDelayUploadData + 1);
    EXPECT_TRUE(Wrapper().IsClassicDataChanged);
    EXPECT_TRUE(Wrapper().IsShopDataChanged);

    // The server is back: the next check succeeds and the next period sends what was kept.
    SetReachable(true);
    Wrapper().IsCloudDataChecked = false;
    device.Wait(GameWrapper::DefaultTimeDelayUploadData + 1);
    player.WaitUntil([] { return GameWrapper::Instance()->IsCloudDataChecked; }, "checked again on the next period");
    device.Wait(GameWrapper::DefaultTimeDelayUploadData + 1);
    EXPECT_FALSE(Wrapper().IsClassicDataChanged);
    EXPECT_EQ(CloudClassic(player).HighestLevel, 45);
}

TEST_F(CloudSaveTest, AnUploadThatFailsAtOnceKeepsItsFlags)
{
    PlayWellIntoTheGame();
    Device device = Launch(first);
    Player player(device);
    WaitForCloudCheck(player);

    // With the backend switched off the upload fails before it is sent, in the same call.
    Controller().IsTurnOffBackend = true;
    Profile().SetCurrentLevel(46);
    Wrapper().SetIsClassicDataChanged(true);
    Wrapper().IsShopDataChanged = true;
    device.Wait(GameWrapper::DefaultTimeDelayUploadData + 1);
    EXPECT_TRUE(Wrapper().IsClassicDataChanged);
    EXPECT_TRUE(Wrapper().IsShopDataChanged);

    Controller().IsTurnOffBackend = false;
    device.Wait(GameWrapper::DefaultTimeDelayUploadData + 1);
    EXPECT_FALSE(Wrapper().IsClassicDataChanged);
    EXPECT_EQ(CloudClassic(player).HighestLevel, 46);
}

TEST_F(CloudSaveTest, AKillAtAnyStepOfTheRestoreLeavesOneWholeProfile)
{
    PlayWellIntoTheGame();
    bool reachedTheEnd = false;
    for (int killAt = 1; !reachedTheEnd; ++killAt) {
        SCOPED_TRACE(fmt::format("killed {} frames after the choice", killAt));
        TempFolder fresh;
        Device device = Launch(fresh);
        Player player(device);
        const CloudRecords compared = CompareWithCloud(player);
        const int coins = Profile().Coin();
        const int hints = Profile().NumberHintFree();

        int frames = 0;
        device.WatchFrames([&] {
            reachedTheEnd = reachedTheEnd || !GameWrapper::Instance()->IsHoldingUploads();
            return ++frames == killAt;
        });
        Wrapper().OnClickLinkDeviceToSocialAccount();
        Wrapper().ApplyCloudDataToLocal(compared, false);
        EXPECT_THROW(device.Wait(3), Killed);
        device.WatchFrames({});
        device.Launch();
        // Read as the game loads it, before the login could bring anything from the cloud.
        for (int frame = 0; frame < 3 && !(UserProfile::Instance() && UserProfile::Instance()->Inited()); ++frame)
            device.Step();
        ASSERT_TRUE(UserProfile::Instance() && UserProfile::Instance()->Inited());
        const bool old =
            Profile().HighestLevel() == 1 && Profile().Coin() == coins && Profile().NumberHintFree() == hints;
        const bool restored =
            Profile().HighestLevel() == 40 && Profile().Coin() == 900 && Profile().NumberHintFree() == 7;
        EXPECT_TRUE(old || restored) << "level " << Profile().HighestLevel() << ", " << Profile().Coin() << " coins, "
                                     << Profile().NumberHintFree() << " hints";
        if (reachedTheEnd)
            EXPECT_TRUE(restored) << "a finished restore is saved";
        // Either way the device now plays on with the account's progress: at once when it had joined the account,
        // and otherwise after its sign-in, found again, has shown the comparison once more.
        Player again(device);
        again.WaitUntil([] { return GameWrapper::Instance() && GameWrapper::Instance()->IsCloudDataChecked; },
                        "checked at the next start");
        again.WaitUntil(
            [] {
                return UIWrapper::IsUIOpening(UIType::PopupDataCloud) ||
                       (UserProfile::Instance()->HighestLevel() == 40 && !GameWrapper::Instance()->IsHoldingUploads());
            },
            "the account's progress, or its comparison");
        if (UIWrapper::IsUIOpening(UIType::PopupDataCloud)) {
            again.Expect("Level: 40");
            again.Tap("Keep server");
        }
        again.WaitUntil([] { return UserProfile::Instance()->HighestLevel() == 40; }, "the account's progress");
        EXPECT_EQ(Profile().Coin(), 900);
        ASSERT_LT(killAt, 30) << "the restore ends";
    }
}

TEST_F(CloudSaveTest, ProgressMadeWhileTheServerWasAwayGoesUpAtTheNextStart)
{
    PlayWellIntoTheGame();
    {
        Device device = Launch(first);
        Player player(device);
        WaitForCloudCheck(player);
        SetReachable(false);
        Profile().SetCurrentLevel(45);
        Wrapper().SetIsClassicDataChanged(true);
        device.Wait(GameWrapper::DefaultTimeDelayUploadData + 1);
        EXPECT_TRUE(Wrapper().IsClassicDataChanged) << "the failed upload is kept";
        device.Close();
    }
    Device device = Launch(first);
    Player player(device);
    WaitForCloudCheck(player);
    EXPECT_EQ(Profile().HighestLevel(), 45) << "the device's higher progress is kept";
    device.Wait(1);
    EXPECT_EQ(CloudClassic(player).HighestLevel, 45) << "and sent up by the check";
}

} // namespace
} // namespace quorvel
