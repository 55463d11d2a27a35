/*
 * Drives a player through signing in to an account, and checks what the account and the local
 * profile then hold. PlayWellIntoTheGame puts known progress into a new account. CompareWithCloud
 * later signs in to an existing one and waits for the comparison, which leaves uploads held until
 * KeepTheServersProgress settles it. Reads of the account all go through Read, which turns the
 * backend's callback into a wait.
 */
#include "support/driver/CloudSave.h"

#include "backend/BackendController.h"
#include "backend/cloud/GameWrapper.h"
#include "backend/cloud/QuorvelCrossGameData.h"
#include "engine/storage/Preferences.h"
#include "events/tournament/TournamentConfig.h"
#include "events/weekly/WEManager.h"
#include "game/profile/UserProfile.h"

#include <gtest/gtest.h>

namespace quorvel {

void WaitForCloudCheck(Player& player)
{
    // The next wait uses the wrapper without a null check, so both instances must exist first.
    player.WaitUntil([] { return BackendController::Instance() && GameWrapper::Instance(); }, "the backend is there");
    player.WaitUntil([] { return GameWrapper::Instance()->IsCloudDataChecked; }, "the cloud's progress is checked");
    // The weekly event's pictures come in real time from a server of its own; the intro that they let open comes
    // before the test goes on, as it does with the world in the process.
    WaitReally(
        player, [] { return !WEManager::Instance() || !WEManager::Instance()->IsRefreshing(); },
        "the weekly event's pictures come");
    player.GetDevice().Wait(4);
}

void FillInSignIn(Player& player, std::string_view name, std::string_view password)
{
    GameWrapper::OnClickLinkFacebook();
    player.Tap("Name");
    player.Type(name);
    player.Tap("Password");
    player.Type(password);
}

void SignIn(Player& player, bool create, std::string_view name, std::string_view password)
{
    FillInSignIn(player, name, password);
    if (create) {
        // The first tap brings up the field for repeating the password; the second, below, submits
        // the form.
        player.Tap("Create account");
        player.Tap("PasswordAgain");
        player.Type(password);
        // A button ignores a second tap that comes too soon after the first.
        player.GetDevice().Wait(1);
        player.Tap("Create account");
    } else {
        player.Tap("Sign in");
    }
}

CloudRecords CompareWithCloud(Player& player)
{
    const Lifetime listening;
    std::optional<CloudRecords> compared;
    // Listens before signing in, so that a comparison raised during the sign-in is not missed.
    GameE().BackendCompareDataCloud.Add(listening, [&](const CloudRecords& records) { compared = records; });
    WaitForCloudCheck(player);
    SignIn(player, false);
    player.WaitUntil([&] { return compared.has_value(); }, "the two progresses are compared");
    return *compared;
}

namespace {

/// Reads `key` from the account; nothing when the read fails.
std::optional<Result<UserDataMap>> Read(Player& player, const std::string& key)
{
    // Filled once the callback has run, whether the read worked or not: a failure is told by the
    // Result inside, which then tests false.
    std::optional<Result<UserDataMap>> read;
    BackendController::Instance()->GetDataUserFromCloud({key}, [&](const Result<UserDataMap>& data) { read = data; });
    player.WaitUntil([&] { return read.has_value(); }, "the read completes");
    return read;
}

} // namespace

std::optional<std::string> ReadCloud(Player& player, const std::string& key)
{
    const std::optional<Result<UserDataMap>> read = Read(player, key);
    EXPECT_TRUE(*read) << read->Message();
    if (!*read)
        return std::nullopt;
    // A key that the account lacks gives nothing, as a failed read does, but does not fail the
    // test.
    const auto found = (*read)->find(key);
    return found != (*read)->end() ? std::optional(found->second) : std::nullopt;
}

bool CloudAnswers(Player& player)
{
    // Unlike ReadCloud, a failed read is an answer here and not a test failure.
    return bool(*Read(player, "GameClassic"));
}

QCMainData CloudClassic(Player& player)
{
    const std::optional<std::string> text = ReadCloud(player, "GameClassic");
    const std::shared_ptr<IData> record =
        text ? QuorvelCrossGameData::ReadClassic(UserDataMap{{"GameClassic", *text}}) : nullptr;
    // Points into `record`, so the data is copied out before that goes. Without a record the test
    // fails but goes on with a default one.
    const auto* classic = AsCloudRecord<QCMainData>(record);
    EXPECT_NE(classic, nullptr) << "the account holds progress";
    return classic ? *classic : QCMainData{};
}

void GoToTheBackgroundAndBack(Device& device)
{
    device.SetBackground(true);
    device.SetBackground(false);
    device.Wait(1);
}

void ExpectNothingGoesUpWhileComparing(Player& player)
{
    GameWrapper& wrapper = *GameWrapper::Instance();
    // Needs a comparison still waiting for the player's choice, against an account from
    // PlayWellIntoTheGame.
    EXPECT_TRUE(wrapper.IsHoldingUploads());
    Device& device = player.GetDevice();
    device.SetBackground(true);
    device.SetBackground(false);
    wrapper.SetAllKeyChanged();
    // One more than the upload delay, so that an upload timed by it would have gone out before the
    // account is read.
    device.Wait(GameWrapper::DefaultTimeDelayUploadData + 1);
    const QCMainData cloud = CloudClassic(player);
    EXPECT_EQ(cloud.HighestLevel, 40);
    EXPECT_EQ(cloud.Coin, 900);
}

void KeepTheServersProgress(Player& player)
{
    player.Expect("Level: 40");
    player.Tap("Keep server");
    // The profile is read only after the hold ends; before that it may still have the local
    // values.
    player.WaitUntil([] { return !GameWrapper::Instance()->IsHoldingUploads(); }, "the progress is applied");
    UserProfile& profile = *UserProfile::Instance();
    EXPECT_EQ(profile.HighestLevel(), 40);
    EXPECT_EQ(profile.Coin(), 900);
    EXPECT_EQ(profile.NumberHintFree(), 7);
}

std::string PlayWellIntoTheGame(Player& player)
{
    WaitForCloudCheck(player);
    UserProfile& profile = *UserProfile::Instance();
    profile.SetCurrentLevel(40);
    // So far in, the tournament's first tutorial is long seen.
    Preferences::SetInt(TournamentConfig::IsDoneShowTutorialKey, 1);
    // KeepTheServersProgress expects this level, these coins and these hints, and
    // ExpectNothingGoesUpWhileComparing the first two: change them together.
    profile.SetCoin(900);
    profile.NumberHintFree() = 7;
    SignIn(player, true);
    player.WaitUntil([] { return Preferences::GetInt(BackendManager::FacebookLinkedKey) == 1; }, "linked");
    GoToTheBackgroundAndBack(player.GetDevice());
    EXPECT_EQ(CloudClassic(player).HighestLevel, 40) << "the progress goes up as the game goes to the background";
    return BackendController::Instance()->GetBackendUserId();
}

} // namespace quorvel
