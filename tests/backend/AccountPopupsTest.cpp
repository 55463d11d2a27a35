/*
 * Drives the sign-out, log-out and cloud comparison popups through taps in a whole game that runs
 * offline. The fixture starts a fresh game in its own folder for each test and waits out the
 * start-up. Each test then opens a popup through `UIWrapper` and judges it by its text, its
 * buttons, the stored link or the answers it hands back.
 */
#include "backend/cloud/AccountPopups.h"

#include "app/App.h"
#include "backend/BackendManager.h"
#include "backend/cloud/CloudRecords.h"
#include "engine/storage/Preferences.h"
#include "support/TempFolder.h"
#include "support/driver/Player.h"
#include "ui/framework/UIWrapper.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

/// The account popups in the whole game, offline.
class AccountPopupsTest : public testing::Test {
protected:
    AccountPopupsTest()
    {
        // Built in the body, in this order: the device needs the folder's path, and the player
        // needs the device.
        device.emplace(AppOptions{.engine = {.dataDir = folder.Path(), .virtualNow = DateTime(2027, 1, 5), .seed = 1},
                                  .offline = true});
        player.emplace(*device);
        device->Wait(6);
    }

    // Members are destroyed in reverse order, so the game ends before its data folder goes.
    TempFolder folder;
    std::optional<Device> device;
    std::optional<Player> player;
};

TEST_F(AccountPopupsTest, SigningOutAsksFirstAndOnlyClearsTheLinkOnYes)
{
    // Written before the popup opens, so that it comes up in its signed-in state, with both login
    // buttons hidden.
    Preferences::SetInt(BackendManager::FacebookLinkedKey, 1);
    const Ref<UISaveProgress> popup = UIWrapper::OpenUI<UISaveProgress>(UIType::UISaveProgress);
    ASSERT_TRUE(popup);
    player->Expect("Sign in to save your progress safely on the server.");
    EXPECT_FALSE(popup->BtnLoginFacebook->Object().IsActiveSelf());
    EXPECT_FALSE(popup->BtnLoginAppleID->Object().IsActiveSelf());
    player->Tap("Sign out");
    player->Expect("Do you want to log out your Quorvel Ravud account?");
    player->Tap("No");
    // The "No" has to leave the link at 1; the same question answered with "Yes" below sets it to
    // 0 and swaps the buttons in the popup that is still open.
    EXPECT_EQ(Preferences::GetInt(BackendManager::FacebookLinkedKey), 1);
    // A button ignores a second tap that comes too soon after the first.
    device->Wait(1);
    player->Tap("Sign out");
    player->Tap("Yes");
    EXPECT_EQ(Preferences::GetInt(BackendManager::FacebookLinkedKey), 0);
    EXPECT_TRUE(popup->BtnLoginFacebook->Object().IsActiveSelf());
    EXPECT_FALSE(popup->BtnLogoutFacebook->Object().IsActiveSelf());
    player->Expect("Sign in to save your progress safely on the server.");
    ASSERT_TRUE(popup->BtnClosed);
    player->Tap("Close");
    device->Wait(1);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UISaveProgress)) << "the close button closes it";
}

TEST_F(AccountPopupsTest, TheLogOutQuestionNamesItsAccountAndAnswersOnce)
{
    // A list and not a flag, so that a second call shows: answering twice would give two entries
    // and fail the comparison with one `true`.
    std::vector<bool> answers;
    UIWrapper::OpenUILogoutIns(LoginType::Apple, [&](bool yes) { answers.push_back(yes); });
    player->Expect("Do you want to log out your Apple ID account?");
    player->Tap("Yes");
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(AccountPopupsTest, TheComparisonShowsBothSidesOrSaysTheServerHasNoData)
{
    CloudRecords records;
    // Level 250 and 18250 coins are the server's side. "Level: 1" comes from the device, where the
    // player is new.
    records["GameClassic"] = MakeCloudRecord(QCMainData{.HighestLevel = 250, .Coin = 18250});
    UIWrapper::OpenUI(UIType::PopupDataCloud, {records});
    player->Expect("Level: 250");
    player->Expect("Level: 1");
    player->Expect("18250");
    player->Tap("Close");

    // Opened a second time with no records, after the first was closed. The two `ExpectNo` calls
    // prove that neither the old level nor the offer to keep the server's data is left over.
    UIWrapper::OpenUI(UIType::PopupDataCloud, {CloudRecords{}});
    player->Expect("No data available");
    player->ExpectNo("Level: 250");
    player->ExpectNo("Keep server");
}

} // namespace
} // namespace quorvel
