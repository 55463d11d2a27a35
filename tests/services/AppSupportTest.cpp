#include "services/support/AppSupport.h"

#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Saves.h"
#include "game/play/GameCore.h"
#include "game/ports/SoundPort.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"
#include "services/support/NativeHelper.h"
#include "support/driver/GameTest.h"
#include "support/driver/Progress.h"
#include "support/driver/Sight.h"

namespace quorvel {
namespace {

/// The addresses that the game asked the browser to open.
class RecordingOpener final : public AddressOpener {
public:
    std::vector<std::string> opened;

private:
    void OpenWebAddress(const std::string& address) override { opened.push_back(address); }
};

/// The file address of a page installed with the game, which opens offline too.
std::string InstalledPage(const std::string& name)
{
    const auto file = Resources::Find("services/pages/" + name);
    EXPECT_TRUE(file && file->is_absolute());
    return file ? AddressOpener::FileAddress(*file) : std::string();
}

class AppSupportTest : public GameTest {
protected:
    AppSupportTest()
    {
        Platform().addressOpener = opener;
        device.Wait(5);
    }

    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
};

/// Counts the button sounds.
struct ButtonSounds : Lifetime, SoundPort {
    int played = 0;
    void PlaySfxButton() override { ++played; }
};

TEST_F(AppSupportTest, TheRequiredBuildOpensThePopupThatLeadsToTheDownloadPage)
{
    ButtonSounds sounds;
    Bind<SoundPort>(sounds);
    BackendVersionManager& versions = *BackendVersionManager::Instance();
    EXPECT_FALSE(versions.LoadConfigCloud_IsShowPopupUpdate(std::nullopt));
    EXPECT_FALSE(versions.LoadConfigCloud_IsShowPopupUpdate(R"({"AndroidVersion":"2.18.0-690","ForceUpdate":false})"));
    EXPECT_FALSE(versions.LoadConfigCloud_IsShowPopupUpdate(R"({"AndroidVersion":"2.17.3-683","ForceUpdate":true})"));
    EXPECT_FALSE(versions.LoadConfigCloud_IsShowPopupUpdate(R"({"AndroidVersion":"2.18.0-beta","ForceUpdate":true})"));
    EXPECT_FALSE(versions.LoadConfigCloud_IsShowPopupUpdate("not json"));
    EXPECT_TRUE(versions.LoadConfigCloud_IsShowPopupUpdate(R"({"AndroidVersion":"2.18.0-690","ForceUpdate":true})"));
    player.Expect("UPDATE REQUIRED");
    player.Tap("UPDATE");
    device.Wait(1);
    player.Expect("UPDATE REQUIRED");
    EXPECT_THAT(opener->opened, testing::ElementsAre(InstalledPage("download.html")));
    EXPECT_EQ(sounds.played, 1) << "the button's sound, once";
}

/// The saved state's data version, as the last start left it, and the player's level.
struct Migration {
    std::optional<int> storedVersion;
    int level;
    /// What the start after it finds.
    bool isNewUser;
    bool resetsLevel;
    int versionAfterStart;
};

class GameVersionUpdateTest : public AppSupportTest, public testing::WithParamInterface<Migration> {
protected:
    void LaunchWith(const Migration& migration)
    {
        if (migration.storedVersion)
            Preferences::SetInt(GameVersionUpdate::PlayerPrefVersion, *migration.storedVersion);
        else
            Preferences::DeleteKey(GameVersionUpdate::PlayerPrefVersion);
        Preferences::DeleteKey(GameVersionUpdate::NewUserFromVersion1_8_0);
        UserProfile::Instance()->SetCurrentLevel(migration.level);
        Saves::RequestCheckpoint();
        device.Launch();
        device.Wait(5);
    }
};

TEST_P(GameVersionUpdateTest, OnlyTheStepOfThisBuildsVersionRunsAndALevelPastItsLastStartsFresh)
{
    const Migration migration = GetParam();
    LaunchWith(migration);
    GameCore& core = *GameCore::Instance();
    EXPECT_EQ(Preferences::GetInt(GameVersionUpdate::NewUserFromVersion1_8_0), migration.isNewUser ? 1 : 0);
    EXPECT_EQ(core.IsNewUserVersion1_8_0, migration.isNewUser);
    EXPECT_FALSE(core.IsShowRemoveAdsSale299);
    EXPECT_EQ(core.IsResetLevel, migration.resetsLevel);
    EXPECT_EQ(Preferences::GetInt(GameVersionUpdate::PlayerPrefVersion), migration.versionAfterStart);
    if (!migration.resetsLevel)
        return;

    // The next classic level carries the reset out, and the start after it has nothing left to do.
    // Past its opening level, the weekly event introduces itself first.
    player.Tap("OK");
    EnterLevel(player, migration.level);
    EXPECT_FALSE(GameCore::Instance()->IsResetLevel);
    EXPECT_EQ(Preferences::GetInt(GameVersionUpdate::PlayerPrefVersion), GameVersionUpdate::currentVersion);
    device.Launch();
    device.Wait(5);
    EXPECT_FALSE(GameCore::Instance()->IsResetLevel);
    EXPECT_EQ(Preferences::GetInt(GameVersionUpdate::PlayerPrefVersion), GameVersionUpdate::currentVersion);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, GameVersionUpdateTest,
    testing::Values(
        // Nothing stored and past level 6000: marked, and the level starts over.
        Migration{.storedVersion = std::nullopt,
                  .level = 6001,
                  .isNewUser = true,
                  .resetsLevel = true,
                  .versionAfterStart = 0},
        // An older version at level 120: marked, nothing stored, so that the next start does the same.
        Migration{.storedVersion = 4, .level = 120, .isNewUser = true, .resetsLevel = false, .versionAfterStart = 4},
        // Migrated already: no step runs.
        Migration{
            .storedVersion = 5, .level = 6001, .isNewUser = false, .resetsLevel = false, .versionAfterStart = 5}));

TEST_F(AppSupportTest, TheHelpDeskOpensTheQuestionsPage)
{
    Port<HelpDeskPort>().Show();
    EXPECT_THAT(opener->opened, testing::ElementsAre(InstalledPage("faq.html")));
}

} // namespace
} // namespace quorvel
