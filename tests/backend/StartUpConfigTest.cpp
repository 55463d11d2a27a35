/*
 * Checks the order in which start-up configuration loads, and whether each loader is sent to its
 * cache, by registering recording callbacks in the place of the real loaders. Launch starts a
 * device, registers the callbacks and waits until the login result is handed on; the tests then
 * compare the recorded calls as a whole list. The callbacks must be registered before that result
 * arrives, because it sets them going.
 */
#include "app/App.h"
#include "backend/CompensateManager.h"
#include "backend/cloud/GameWrapper.h"
#include "engine/storage/Saves.h"
#include "platform/Platform.h"
#include "platform/local/LocalReachability.h"
#include "support/TempFolder.h"
#include "support/driver/Player.h"
#include "ui/screens/level_complete/ChapterRewardManager.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

using testing::ElementsAreArray;

// The order matters: expected lists are built from it and compared element by element.
// DailyRewardV2Manager is kept apart because its place changes: last after a login, once the inbox
// has answered, but first when the caches are loaded.
const std::vector<std::string> Loaders = {"WEManager",           "LiveOpsMonetizationManager",
                                          "NotificationManager", "PiggyBankManager",
                                          "TournamentManager",   "WordRaceManager",
                                          "BattlePassManager",   "WatchAdsForHintManager",
                                          "DecorationManager",   "TeamTournamentManager"};

/// The configuration that every feature reads as the game starts, on the world in the process.
class StartUpConfigTest : public testing::Test {
protected:
    void Launch(bool offline, bool updateRequired = false)
    {
        // The world file lies in the same folder as the game's data, so a second Launch in one
        // test meets the state that the first one left.
        device.emplace(
            AppOptions{.engine = {.dataDir = folder.Path(), .virtualNow = DateTime(2027, 1, 5, 10), .seed = 1},
                       .offline = offline,
                       // This test's loaders stand in for the features'.
                       .withoutFeatures = {"events"},
                       .worldFile = folder.Path() / "world.sqlite3"});
        player.emplace(*device);
        // In the place of the version check, the inbox's own reader and the features' loaders, which join as the
        // gameplay scene is built, before the login.
        player->WaitUntil([] { return bool(CompensateManager::Instance()); }, "the inbox's reader is there");
        for (const std::string& name : Loaders)
            RegisterConfigLoader(owner, name, [this, name](bool isLoginSuccess) {
                // A loader told of a successful login records "PiggyBankManager"; one told
                // otherwise records "PiggyBankManager (cache)".
                calls.push_back(name + (isLoginSuccess ? "" : " (cache)"));
            });
        RegisterConfigLoader(owner, "DailyRewardV2Manager", [this](bool isLoginSuccess) {
            calls.push_back(std::string("DailyRewardV2Manager") + (isLoginSuccess ? "" : " (cache)"));
        });
        RegisterVersionCheck(owner, [this, updateRequired] {
            calls.emplace_back("version check");
            return updateRequired;
        });
        // The completion is stored and not called, which holds the inbox open until a test calls
        // inboxAnswered.
        RegisterCompensation(owner, [this](std::function<void()> done) {
            calls.emplace_back("inbox");
            inboxAnswered = std::move(done);
        });
        player->WaitUntil([] { return GameWrapper::Instance() && GameWrapper::Instance()->IsLoginDeviceDone; },
                          "the login result is handed on");
        device->Wait(1);
    }

    TempFolder folder;
    // Optional, so that a test can end one run and begin another on the same folder. The player is
    // built on the device and declared after it, so it is destroyed first.
    std::optional<Device> device;
    std::optional<Player> player;
    Lifetime owner;
    std::vector<std::string> calls;
    std::function<void()> inboxAnswered;
};

TEST_F(StartUpConfigTest, AfterALoginTheVersionComesFirstAndTheDailyRewardWaitsForTheInbox)
{
    // The last chapter table that came is in its cache; this server has none of its own.
    Launch(false);
    ASSERT_TRUE(Saves::Write(ChapterRewardSetting::ConfigCache,
                             R"({"ChapterRewards":[{"ChapterId":1,"Rewards":{"Coins":75,"Hints":2}}]})"));
    // The player goes before the device that it was built on, and the list is emptied so that the
    // second run alone is judged.
    device->Close();
    player.reset();
    device.reset();
    calls.clear();
    Launch(false);
    std::vector<std::string> expected = {"version check", "inbox"};
    expected.insert(expected.end(), Loaders.begin(), Loaders.end());
    // The daily reward's loader is registered too, but must be absent here because the inbox has
    // not answered.
    EXPECT_THAT(calls, ElementsAreArray(expected));

    ASSERT_TRUE(inboxAnswered);
    // The next check follows without a wait, so the daily reward's loader has to run within this
    // call.
    inboxAnswered();
    EXPECT_EQ(calls.back(), "DailyRewardV2Manager");
    EXPECT_EQ(ChapterRewardManager::Instance()->GetChapterReward(1).Coins, 75)
        << "the chapter rewards read their cache";
    EXPECT_EQ(GameWrapper::TitleDataKeys().size(), 19u);
    EXPECT_EQ(GameWrapper::Instance()->GetResultTitleDataFromCloud("no such key"), "");
}

TEST_F(StartUpConfigTest, OfflineEveryFeatureLoadsItsCacheWithoutTheVersionOrTheInbox)
{
    Launch(true);
    std::vector<std::string> expected = {"DailyRewardV2Manager (cache)"};
    for (const std::string& name : Loaders)
        expected.push_back(name + " (cache)");
    // An exact comparison, so an entry from the version check or the inbox would fail it as a
    // surplus element.
    EXPECT_THAT(calls, ElementsAreArray(expected));
}

TEST_F(StartUpConfigTest, ALoginWhoseTitleDataFailsLoadsEveryCache)
{
    Launch(false);
    ASSERT_TRUE(GameWrapper::Instance()->IsLoginDeviceSuccess());
    // Drops what the successful launch recorded; the calls caused by the second login result are
    // the ones compared.
    calls.clear();
    // The login went through; the title data does not come.
    std::dynamic_pointer_cast<LocalReachability>(Platform().reachability)->SetReachable(false);
    GameWrapper::Instance()->LoginDeviceDone(true);
    // Eleven calls are due, the ten in Loaders and the daily reward, so more than ten means that
    // the last has come.
    player->WaitUntil([this] { return calls.size() > Loaders.size(); }, "every loader was called");
    std::vector<std::string> expected = {"DailyRewardV2Manager (cache)"};
    for (const std::string& name : Loaders)
        expected.push_back(name + " (cache)");
    EXPECT_THAT(calls, ElementsAreArray(expected));
}

TEST_F(StartUpConfigTest, ARequiredUpdateLoadsNothingElse)
{
    Launch(false, true);
    // The inbox and all loaders are registered as well, so a list of one shows that the check's
    // true answer stops what would follow.
    EXPECT_THAT(calls, ElementsAreArray({"version check"}));
}

} // namespace
} // namespace quorvel
