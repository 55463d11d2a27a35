/*
 * Checks the way from a game's values to files that outlive a crash. A checkpoint runs its steps,
 * which gather the files to write, and the commit then goes to disk in the background; reads
 * meanwhile see the gathered content. Storage::FinishWriting, a pause or a quit waits for the
 * disk, whereas dropping the engine without a quit stands for a crash. The tests on a slow disk
 * stretch each sync, so that they can act in the middle of a commit.
 */
#include "engine/storage/Saves.h"

#include "engine/core/Faults.h"
#include "engine/storage/Files.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/LogFile.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"
#include "support/EngineTest.h"
#include "support/FaultyDisk.h"

#include <fmt/format.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

namespace quorvel {
namespace {

namespace fs = std::filesystem;

class SavesTest : public EngineTest {
protected:
    fs::path File(const char* name) const { return options.dataDir / name; }
    // A file that is missing reads as "none", which keeps it apart from an empty one.
    std::string OnDisk(const char* name) const { return ReadFile(File(name)).ValueOr("none"); }
};

TEST_F(SavesTest, PreferencesKeepTheirTypesAcrossARestart)
{
    Preferences::SetInt("coins", -7);
    Preferences::SetFloat("volume", 1);
    Preferences::SetFloat("broken", NAN);
    Preferences::SetString("name", "Zoë");
    Restart();
    // NaN has no form in JSON and is left out. The volume is written as 1.0 so that it comes back
    // as a float; asking for it as an int then gives the fallback of 5.
    EXPECT_EQ(OnDisk("preferences.json"), R"({"coins":-7,"name":"Zoë","volume":1.0})");
    EXPECT_EQ(Preferences::GetInt("coins"), -7);
    EXPECT_EQ(Preferences::GetFloat("volume"), 1);
    EXPECT_EQ(Preferences::GetInt("volume", 5), 5);
    EXPECT_EQ(Preferences::GetString("name"), "Zoë");
}

TEST_F(SavesTest, ACrashKeepsWhatTheLastCheckpointSaw)
{
    // The checkpoint is only taken in the next Step, so it includes the coins set after the
    // request. The second value has no request and is lost.
    Saves::RequestCheckpoint();
    Preferences::SetInt("coins", 1);
    Step();
    Storage::FinishWriting();
    Preferences::SetInt("coins", 2);
    Step();
    engine.reset();
    Restart();
    EXPECT_EQ(Preferences::GetInt("coins"), 1);
}

TEST_F(SavesTest, DamagedPreferencesAreSetAsideAndTheirBackupIsUsed)
{
    Preferences::SetInt("coins", 1);
    Restart();
    // Quitting saves 2 and leaves 1 as the backup; the damage then replaces the 2, so 1 has to
    // come back. The second text is valid JSON with coins in it, but a list is no preference, and
    // the file is refused as a whole.
    for (const char* damage : {"", R"({"coins":9,"list":[]})", "[1]"}) {
        Preferences::SetInt("coins", 2);
        engine->Quit();
        std::ofstream(File("preferences.json")) << damage;
        Restart();
        EXPECT_EQ(Preferences::GetInt("coins"), 1);
    }
    EXPECT_EQ(OnDisk("preferences.json.damaged-1"), "");
    EXPECT_EQ(OnDisk("preferences.json.damaged-3"), "[1]");
}

TEST_F(SavesTest, AFailedCheckpointCommitsNothingAndTheNextOneCarriesItsFiles)
{
    // The step writes its file at the first checkpoint only. The second can therefore have the
    // gift just by carrying it over from the failed commit.
    Saves::AddStep(owner, [isDirty = true]() mutable {
        if (std::exchange(isDirty, false))
            EXPECT_TRUE(Saves::Write("gift", "claimed"));
    });
    Preferences::SetInt("coins", 1);
    // A folder under the name of the temporary file makes writing the preferences fail.
    create_directory(File("preferences.json.new"));
    // True although the commit will fail: it tells that the steps went through, not that the disk
    // has the files.
    EXPECT_TRUE(Saves::Checkpoint());
    Storage::FinishWriting();
    EXPECT_EQ(OnDisk("gift"), "none");
    // Still there for the game, since the content waits for the next commit.
    EXPECT_TRUE(Saves::Exists("gift"));
    EXPECT_THAT(Logged(Log::Channel::Error), testing::SizeIs(1));

    remove(File("preferences.json.new"));
    engine->SetPaused(true);
    EXPECT_EQ(OnDisk("gift"), "claimed");
    EXPECT_EQ(OnDisk("preferences.json"), R"({"coins":1})");
}

TEST_F(SavesTest, AStepThatThrowsHoldsTheWholeCheckpointBack)
{
    Saves::AddStep(owner, [] { throw std::runtime_error("half done"); });
    EXPECT_FALSE(Saves::Checkpoint());
    EXPECT_EQ(OnDisk("preferences.json"), "none");
    EXPECT_THAT(Faults::Take(), testing::SizeIs(1));
}

TEST_F(SavesTest, NamesThatLeaveTheFolderAreRefused)
{
    using namespace std::string_literals;
    // The suffix s keeps the zero byte inside its name; a plain literal would end there and pass
    // as "a". The last three are names that the folder uses for its own files.
    for (const auto& name : {""s, "../x"s, "a/../../x"s, "/tmp/x"s, "a/"s, "a\0b"s, ".journal"s, "a.bak"s, "a.new"s})
        EXPECT_FALSE(Saves::Write(name, "x")) << name;
}

TEST_F(SavesTest, TheFolderIsPrivateAndHeldByOneGame)
{
    options.dataDir /= "new/data";
    Restart();
    ASSERT_TRUE(Saves::Write("events/timeline.json", "{}"));
    Storage::FinishWriting();
    // The empty name stands for the data folder itself, which the restart had to create along with
    // its parent.
    for (const char* name : {"", "events", "events/timeline.json", "quorvel.log"})
        EXPECT_EQ(status(File(name)).permissions() & ~fs::perms::owner_all, fs::perms::none) << name;

    EXPECT_THAT([&] { FolderLock second(options.dataDir); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("Another running game")));
    EXPECT_THROW(FolderLock(File("quorvel.log")), std::runtime_error);
}

TEST_F(SavesTest, TheLogStaysBoundedAndKeepsItsLatestLines)
{
    // Two million bytes in all. The older file must exist afterwards, or file_size would throw, so
    // this also shows that the log was rotated.
    for (int line = 0; line < 400; ++line)
        Log::Info(std::string(5000, 'x'));
    Log::Warning("last");
    EXPECT_THAT(OnDisk("quorvel.log"), testing::EndsWith("2027-01-05 10:00:00.000 warning last\n"));
    for (const char* name : {"quorvel.log", "quorvel.log.old"})
        EXPECT_LE(file_size(File(name)), LogFile::MaxBytes);
}

TEST_F(SavesTest, TheLogKeepsTheTextOfItsLinesWithoutTheirMarkup)
{
    Log::Info("<b>[Tournament]</b> running <color=yellow>SetupWordRace()</color> for 3 <i>players</i>");
    // Only known and complete tags are dropped; anything else in angle brackets may be part of the
    // message.
    Log::Info("a < b, <unknown> and <b unclosed");
    EXPECT_THAT(OnDisk("quorvel.log"),
                testing::EndsWith("info    [Tournament] running SetupWordRace() for 3 players\n"
                                  "2027-01-05 10:00:00.000 info    a < b, <unknown> and <b unclosed\n"));
}

/// A disk on which each sync takes a while, as a busy one does.
class SlowDiskTest : public SavesTest {
protected:
    static constexpr std::chrono::milliseconds SyncTime{100};

    SlowDiskTest()
    {
        isWritingAwaited = false;
        options.disk = &disk;
        // The engine takes up the disk when it starts, hence the restart. The delay is set after
        // it, so the start itself is not slowed.
        Restart();
        disk.SetSyncDelay(SyncTime);
    }

    /// A checkpoint whose one step writes both files.
    void CheckpointBoth(const std::string& content)
    {
        Saves::AddStep(*step, [content] {
            EXPECT_TRUE(Saves::Write("coins", content));
            EXPECT_TRUE(Saves::Write("claimed", content));
        });
        ASSERT_TRUE(Saves::Checkpoint());
        // Ends the lifetime of the step just run. Otherwise later checkpoints, such as those of a
        // pause, would write its old content again.
        step = std::make_unique<Lifetime>();
    }

    FaultyDisk disk;
    std::unique_ptr<Lifetime> step = std::make_unique<Lifetime>();
};

TEST_F(SlowDiskTest, ACheckpointReturnsAtOnceAndIsWrittenLater)
{
    const auto started = std::chrono::steady_clock::now();
    CheckpointBoth("1");
    // A commit takes several syncs, so returning in less than one shows that the call did not
    // wait.
    EXPECT_LT(std::chrono::steady_clock::now() - started, SyncTime);
    const Saves::Ticket saved = Saves::Current();
    EXPECT_FALSE(Saves::IsWritten(saved));
    EXPECT_EQ(OnDisk("coins"), "none");
    EXPECT_TRUE(Saves::Read("coins", [](std::string_view bytes) { return bytes == "1"; }));

    // Frames go on meanwhile, and learn of the commit in one of them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Finishing on disk is not enough: the game hears of it in a Step. The deadline keeps a commit
    // that hangs from hanging the test.
    while (!Saves::IsWritten(saved) && std::chrono::steady_clock::now() < deadline) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(Saves::IsWritten(saved));
    EXPECT_EQ(OnDisk("coins"), "1");
    EXPECT_EQ(OnDisk("claimed"), "1");
}

TEST_F(SlowDiskTest, OtherFilesAreReadWhileACheckpointIsWrittenWithoutWaitingForIt)
{
    ASSERT_TRUE(Saves::Write("settings", "kept"));
    ASSERT_TRUE(Saves::Write("damaged", "lost"));
    Storage::FinishWriting();
    // The second write turns "lost" into the backup, which is what must be read once the file
    // itself is garbage.
    ASSERT_TRUE(Saves::Write("damaged", "newer"));
    Storage::FinishWriting();
    std::ofstream(File("damaged")) << "garbage";

    CheckpointBoth("1");
    // The commit is now in its syncs, for several of them.
    std::this_thread::sleep_for(SyncTime / 2);
    ASSERT_TRUE(Storage::IsWriting());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(Saves::Read("settings", [](std::string_view bytes) { return bytes == "kept"; }));
    EXPECT_TRUE(Saves::Exists("settings"));
    EXPECT_FALSE(Saves::Exists("absent"));
    // A damaged file is set aside and its backup read, a folder that exists is found made.
    EXPECT_TRUE(Saves::Read("damaged", [](std::string_view bytes) { return bytes == "lost"; }));
    EXPECT_TRUE(Saves::MakeFolderFor("settings"));
    // And what the commit writes is read as it will be.
    EXPECT_TRUE(Saves::Read("coins", [](std::string_view bytes) { return bytes == "1"; }));
    // Half a sync is less than what the current sync and those after it still need, so a read that
    // waited for the commit would take longer.
    EXPECT_LT(std::chrono::steady_clock::now() - started, SyncTime / 2);
    EXPECT_TRUE(Storage::IsWriting());

    Storage::FinishWriting();
    EXPECT_EQ(OnDisk("coins"), "1");
    EXPECT_EQ(OnDisk("claimed"), "1");
    // The backup was read but not copied back, so nothing stands under the name itself.
    EXPECT_EQ(OnDisk("damaged"), "none");
    EXPECT_EQ(OnDisk("damaged.damaged-1"), "garbage");
}

TEST_F(SlowDiskTest, CheckpointsAskedWhileOneIsWrittenAreMergedIntoTheNext)
{
    CheckpointBoth("1");
    Storage::FinishWriting();
    CheckpointBoth("2");
    // Gives the writer time to start on "2". Without it "2" could still be waiting and be merged
    // as well.
    std::this_thread::sleep_for(SyncTime / 2);
    CheckpointBoth("3");
    CheckpointBoth("4");
    Storage::FinishWriting();
    EXPECT_TRUE(Saves::IsWritten(Saves::Current()));
    EXPECT_EQ(OnDisk("coins"), "4");
    // "2" was written alone, and "3" never: it was merged into "4".
    EXPECT_EQ(OnDisk("coins.bak"), "2");
}

TEST_F(SlowDiskTest, PauseAndQuitWaitForTheWriting)
{
    CheckpointBoth("1");
    engine->SetPaused(true);
    // Read without FinishWriting, since the pause itself must have waited.
    EXPECT_EQ(OnDisk("coins"), "1");
    engine->SetPaused(false);

    CheckpointBoth("2");
    engine->Quit();
    EXPECT_EQ(OnDisk("claimed"), "2");
}

TEST_F(SlowDiskTest, DeathDuringTheWritingKeepsAllOfTheCheckpointOrNone)
{
    CheckpointBoth("old");
    Storage::FinishWriting();
    // A commit of two files makes four syncs before the journal, and two after it.
    for (int syncs = 0; syncs <= 6; ++syncs) {
        SCOPED_TRACE(fmt::format("killed after {} syncs", syncs));
        CheckpointBoth("new");
        // The extra half puts the death in the middle of a sync, well away from the step on either
        // side.
        std::this_thread::sleep_for(SyncTime * syncs + SyncTime / 2);
        engine.reset();
        Restart();
        std::string coins, claimed;
        // Refuses empty content and copies the rest, so a file without content leaves the string
        // empty.
        Saves::Read("coins", [&](std::string_view bytes) { return !(coins = bytes).empty(); });
        Saves::Read("claimed", [&](std::string_view bytes) { return !(claimed = bytes).empty(); });
        EXPECT_EQ(coins, claimed);
        EXPECT_THAT(coins, testing::AnyOf("old", "new"));
        // The next round must start from "old" again, or old and new could not be told apart.
        if (coins == "new") {
            CheckpointBoth("old");
            Storage::FinishWriting();
        }
    }
}

} // namespace
} // namespace quorvel
