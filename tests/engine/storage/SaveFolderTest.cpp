/*
 * Checks that a commit of several files takes effect as a whole or not at all, whichever disk call
 * fails. A test first saves an old state, then commits a new one on a disk that breaks at a chosen
 * call, and reads the result back through a fresh SaveFolder, as the next start would. Raising the
 * number of the failing call until a commit gets through covers each call without knowing how many
 * there are.
 */
#include "engine/storage/SaveFolder.h"

#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <fstream>

namespace quorvel {
namespace {

using Changes = SaveFolder::Changes;

// After FailsOnce the disk works again, so the same folder can go on. After Dies no later call
// succeeds, as if the process had ended there.
enum class Trouble { FailsOnce, Dies };

/// Makes the call of a given number fail, and after a death every later one too. It writes three bytes at a time, so
/// that every write is a short one and a failure leaves part of a file behind.
class TroubledDisk : public Disk {
public:
    // Calls are counted from 0, so with the default of -1 no call is the failing one.
    explicit TroubledDisk(int failAt = -1, Trouble trouble = Trouble::FailsOnce) : failAt(failAt), trouble(trouble) {}

    bool HasFailed() const { return calls > failAt; }
    std::vector<std::string> Trace;

    int Open(const Path& path, int flags) override
    {
        opened = path.filename();
        return Fails() ? -1 : Disk::Open(path, flags);
    }
    long Write(int file, std::string_view bytes) override
    {
        return Fails() ? -1 : Disk::Write(file, bytes.substr(0, 3));
    }
    int Sync(int) override
    {
        // Sync gets only a file number, so the trace uses the name opened last. The real sync is
        // left out: the tests look at the order of syncs, not at their effect.
        Trace.push_back("sync " + opened);
        return Fails() ? -1 : 0;
    }
    // The file is really closed even when failure is reported, or the many rounds would run out of
    // file descriptors.
    int Close(int file) override { return Disk::Close(file), Fails() ? -1 : 0; }
    int Rename(const Path& from, const Path& to) override
    {
        Trace.push_back("make " + to.filename().string());
        return Fails() ? -1 : Disk::Rename(from, to);
    }
    int Remove(const Path& file) override { return Fails() ? -1 : Disk::Remove(file); }
    int MakeFolder(const Path& folder) override { return Fails() ? -1 : Disk::MakeFolder(folder); }

private:
    bool Fails()
    {
        const int call = calls++;
        // Set before the result is known, so that a failing call leaves a reason behind as a real
        // one would.
        errno = ENOSPC;
        return call == failAt || (trouble == Trouble::Dies && call > failAt);
    }

    int failAt;
    Trouble trouble;
    int calls = 0;
    std::string opened;
};

// Only the keys of names matter. A file that cannot be read stays nullopt, which is also how a
// Changes says that a file is to be absent, so the result compares directly with a committed
// state.
Changes Load(SaveFolder&& folder, const Changes& names)
{
    Changes found;
    for (const auto& [name, ignored] : names) {
        auto& content = found[name];
        folder.Read(name, [&](std::string_view bytes) { return content = bytes, true; });
        EXPECT_EQ(folder.Exists(name), content.has_value());
    }
    return found;
}

/// Saves twice, so that every file has a backup from which an even older state could come back.
void Prepare(const TempFolder& place, const Changes& state)
{
    TroubledDisk disk;
    Changes ancient = state;
    for (auto& [name, bytes] : ancient)
        bytes = bytes ? std::optional<std::string>("ancient") : std::nullopt;
    ASSERT_TRUE(SaveFolder(place.Path(), disk).Commit(ancient));
    ASSERT_TRUE(SaveFolder(place.Path(), disk).Commit(state));
}

// Each pair is a state before and a commit after it: one file replaced, one removed, and then a
// replacement, a removal and a new file in a subfolder together.
const std::pair<Changes, Changes> Saves[] = {
    {{{"coins", "ten coins"}}, {{"coins", "twenty coins"}}},
    {{{"coins", "ten coins"}}, {{"coins", std::nullopt}}},
    {{{"coins", "ten coins"}, {"gift", "waiting"}, {"events/mark", std::nullopt}},
     {{"coins", "twenty coins"}, {"gift", std::nullopt}, {"events/mark", "claimed"}}},
};

class SaveFolderInTrouble : public testing::TestWithParam<Trouble> {};

TEST_P(SaveFolderInTrouble, LoadsTheOldStateOrTheNewWhicheverCallFails)
{
    for (const auto& [before, after] : Saves) {
        std::set<Changes> outcomes;
        for (int failAt = 0;; ++failAt) {
            SCOPED_TRACE(failAt);
            const TempFolder place;
            Prepare(place, before);
            TroubledDisk disk(failAt, GetParam()), sound;
            SaveFolder folder(place.Path(), disk);
            const bool committed = bool(folder.Commit(after));
            // A commit reports success exactly when none of its calls failed.
            ASSERT_NE(committed, disk.HasFailed());

            const Changes seenByTheGame = Load(std::move(folder), after);
            // A fresh folder on a working disk stands for the next start. It must find what the
            // running game saw after the failure, or progress would change with a restart.
            const Changes loaded = Load(SaveFolder(place.Path(), sound), after);
            EXPECT_EQ(seenByTheGame, loaded);
            // A failed commit may still turn out as the new state, but a successful one may not
            // turn out as the old.
            EXPECT_TRUE(loaded == after || (loaded == before && !committed));
            outcomes.insert(loaded);
            if (committed)
                break;
        }
        // Both states must have come up, which shows that failures were tried on either side of
        // the point of no return.
        EXPECT_EQ(outcomes.size(), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(, SaveFolderInTrouble, testing::Values(Trouble::FailsOnce, Trouble::Dies));

TEST(SaveFolder, SavesSoundlyAfterAFailure)
{
    const auto& [before, after] = Saves[2];
    for (int failAt = 0;; ++failAt) {
        const TempFolder place;
        Prepare(place, before);
        TroubledDisk disk(failAt);
        SaveFolder folder(place.Path(), disk);
        if (folder.Commit(after))
            break;
        // The same folder is used again, so whatever the failed commit left behind must not mix
        // into this one.
        ASSERT_TRUE(folder.Commit(before));
        EXPECT_EQ(Load(SaveFolder(place.Path()), before), before) << failAt;
    }
}

TEST(SaveFolder, SurvivesASecondDeathWhileItRecovers)
{
    const auto& [before, after] = Saves[2];
    for (int failAt = 0, finished = false; !finished; ++failAt) {
        const TempFolder place;
        Prepare(place, before);
        TroubledDisk disk(failAt, Trouble::Dies);
        finished = bool(SaveFolder(place.Path(), disk).Commit(after));
        // Once the journal is in place the new state is promised, even though the commit itself
        // did not finish.
        const bool promised = finished || exists(place.Path() / ".journal");
        // Each recovery dies one call later than the last, on top of what the earlier ones did.
        // The loop ends with a recovery that removed the journal and died in a later call, which
        // is why that one throws too.
        for (int failAgainAt = 0; exists(place.Path() / ".journal"); ++failAgainAt) {
            TroubledDisk again(failAgainAt, Trouble::Dies);
            EXPECT_THROW(SaveFolder(place.Path(), again), std::runtime_error);
        }
        if (promised)
            EXPECT_EQ(Load(SaveFolder(place.Path()), after), after) << failAt;
    }
}

TEST(SaveFolder, SyncsEachStepBeforeTheNextAndSkipsUnchangedFiles)
{
    const TempFolder place;
    TroubledDisk disk;
    SaveFolder folder(place.Path(), disk);
    const std::string syncFolder = "sync " + place.Path().filename().string();
    ASSERT_TRUE(folder.Commit({{"a", "1"}, {"b", "1"}}));
    // The contents are synced before the journal that promises them, and the journal before the
    // files are renamed into place. Removing the journal is not traced; it falls between the last
    // two syncs.
    EXPECT_THAT(std::exchange(disk.Trace, {}),
                testing::ElementsAre("sync a.new", "sync b.new", syncFolder, "sync .journal.new", "make .journal",
                                     syncFolder, "make a", "make b", syncFolder, syncFolder));
    ASSERT_TRUE(folder.Commit({{"a", "1"}, {"b", "2"}}));
    // With a unchanged only b is left, and a single file is written without a journal. It has an
    // earlier version now, which becomes b.bak.
    EXPECT_THAT(disk.Trace, testing::ElementsAre("sync b.new", "make b.bak", "make b", syncFolder));
}

TEST(SaveFolder, KeepsADamagedFileEvenWhenSettingItAsideFailsAtFirst)
{
    const TempFolder place;
    std::ofstream(place.Path() / "a") << "damaged";
    TroubledDisk disk(0);
    SaveFolder folder(place.Path(), disk);
    EXPECT_FALSE(folder.Read("a", [](std::string_view) { return false; }));
    ASSERT_TRUE(folder.Commit({{"a", "1"}}));
    // The 7 bytes are the word "damaged"; the new content has only 1.
    EXPECT_EQ(file_size(place.Path() / "a.damaged-1"), 7u);
}

} // namespace
} // namespace quorvel
