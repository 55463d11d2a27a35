/*
 * Checks that the server sends no answer before the log writes behind it have been synced. A layer
 * over SQLite's default VFS counts the writes to write-ahead logs and, after each successful sync,
 * raises a mark to the count that sync had seen. The fixture compares the two numbers whenever a
 * frame goes out to the client. The numbers are global because SQLite calls plain functions, which
 * have no room for a test's state. The layer has to be registered before the server opens its
 * database, since files opened earlier bypass it.
 */
#include "server/ServerFixture.h"
#include "wire/Accounts.h"
#include "wire/PlayerData.h"

#include <sqlite3.h>

#include <atomic>

namespace quorvel::server {
namespace {

// A file system layer for SQLite that passes everything to the usual one and counts the writes to each write-ahead log
// and the syncs of it: a write is on the disk once a sync of its log has come after it.
struct Recorder {
    // Nothing resets this between tests, so a test takes the value before its own work and
    // compares with that.
    std::atomic<std::uint64_t> logWrites{0};
    /// How many of the log's writes a finished sync had seen.
    std::atomic<std::uint64_t> synced{0};
};

Recorder recorder;
sqlite3_vfs* usual = nullptr;

// SQLite allocates the memory and knows it only as a sqlite3_file, so base must stay the first
// member for the casts to hold. The usual layer's own file object lies directly behind this struct
// in the same block.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    bool log;
};

sqlite3_file* Real(sqlite3_file* file)
{
    return reinterpret_cast<File*>(file)->real;
}

int Close(sqlite3_file* file)
{
    return Real(file)->pMethods->xClose(Real(file));
}
int Read(sqlite3_file* file, void* into, int amount, sqlite3_int64 offset)
{
    return Real(file)->pMethods->xRead(Real(file), into, amount, offset);
}
int Write(sqlite3_file* file, const void* from, int amount, sqlite3_int64 offset)
{
    const int status = Real(file)->pMethods->xWrite(Real(file), from, amount, offset);
    // Counted after the write has returned, so a sync that reads the count cannot claim a write
    // still under way. A write that failed counts as well.
    if (reinterpret_cast<File*>(file)->log)
        ++recorder.logWrites;
    return status;
}
int Truncate(sqlite3_file* file, sqlite3_int64 size)
{
    return Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags)
{
    // Taken before the sync starts: a write that lands while it runs may not be covered. With 7
    // writes counted here and 2 more during the sync, the mark goes to 7, not 9.
    const std::uint64_t seen = recorder.logWrites.load();
    const int status = Real(file)->pMethods->xSync(Real(file), flags);
    if (status == SQLITE_OK && reinterpret_cast<File*>(file)->log) {
        // The mark only rises. If a sync that saw 5 finishes after one that saw 8, the loop ends
        // at once and 8 stays. A failed exchange reloads was, so the comparison is made again with
        // the current value.
        std::uint64_t was = recorder.synced.load();
        while (was < seen && !recorder.synced.compare_exchange_weak(was, seen)) {
        }
    }
    return status;
}
int FileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level)
{
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level)
{
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* out)
{
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int operation, void* argument)
{
    return Real(file)->pMethods->xFileControl(Real(file), operation, argument);
}
int SectorSize(sqlite3_file* file)
{
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file)
{
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out)
{
    return Real(file)->pMethods->xShmMap(Real(file), page, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int count, int flags)
{
    return Real(file)->pMethods->xShmLock(Real(file), offset, count, flags);
}
void ShmBarrier(sqlite3_file* file)
{
    Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int remove)
{
    return Real(file)->pMethods->xShmUnmap(Real(file), remove);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out)
{
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer)
{
    return Real(file)->pMethods->xUnfetch(Real(file), offset, pointer);
}

// Version 3 tells SQLite that the shared memory and fetch entries are there; write-ahead logging
// relies on the shared memory ones. They forward without a check, so the usual layer's methods
// must be of version 3 too.
const sqlite3_io_methods Methods{
    .iVersion = 3,
    .xClose = Close,
    .xRead = Read,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Sync,
    .xFileSize = FileSize,
    .xLock = Lock,
    .xUnlock = Unlock,
    .xCheckReservedLock = CheckReservedLock,
    .xFileControl = FileControl,
    .xSectorSize = SectorSize,
    .xDeviceCharacteristics = DeviceCharacteristics,
    .xShmMap = ShmMap,
    .xShmLock = ShmLock,
    .xShmBarrier = ShmBarrier,
    .xShmUnmap = ShmUnmap,
    .xFetch = Fetch,
    .xUnfetch = Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* opened, int flags, int* outFlags)
{
    File* file = reinterpret_cast<File*>(opened);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // SQLite passes this flag when it opens a write-ahead log, so the main database file and the
    // other files are not counted.
    file->log = (flags & SQLITE_OPEN_WAL) != 0;
    const int status = usual->xOpen(usual, name, file->real, flags, outFlags);
    // SQLite calls xClose on a file whose pMethods is set, even after a failed open. It is
    // therefore set only when there is a real file to forward to.
    file->base.pMethods = status == SQLITE_OK && file->real->pMethods ? &Methods : nullptr;
    return status;
}

sqlite3_vfs recording;

/// The server's store on the recording layer; each answer notes whether every write to the log had been synced when
/// it went out.
class DurabilityTest : public ServerTest {
protected:
    DurabilityTest()
    {
        usual = sqlite3_vfs_find(nullptr);
        // The copy keeps the usual layer's other functions and data, so deleting, path handling
        // and the like work as before; only opening is replaced.
        recording = *usual;
        recording.zName = "recording";
        // Room for both objects in one block: were File 24 bytes and the usual file 120, SQLite
        // would allocate 144, and Open would place the real file at byte 24.
        recording.szOsFile = static_cast<int>(sizeof(File)) + usual->szOsFile;
        recording.xOpen = Open;
        // The 1 makes this layer the default, so a database opened without naming a VFS uses it.
        sqlite3_vfs_register(&recording, 1);
    }
    // Without this, the next fixture would find this layer as the usual one and Open would call
    // itself without end. The layer and its method table are static, so files still open keep
    // working.
    ~DurabilityTest() override { sqlite3_vfs_unregister(&recording); }

    std::unique_ptr<TestClient> ConnectRecording()
    {
        auto client = std::make_unique<TestClient>();
        TestClient* raw = client.get();
        const auto connection = server->Connect("127.0.0.1", [this, raw](std::string frame) {
            ++answers;
            // Checked before the frame is delivered: once the client has its answer it may send
            // the next request, whose log writes would be counted against this one.
            if (recorder.synced.load() < recorder.logWrites.load())
                ++unsynced;
            raw->Deliver(std::move(frame));
        });
        client->Attach({.send = [connection](std::string frame) { connection->Receive(std::move(frame)); },
                        .close = [connection] { connection->Close(); }});
        return client;
    }

    std::atomic<int> answers{0};
    std::atomic<int> unsynced{0};
};

TEST_F(DurabilityTest, EveryAnswerGoesOutAfterTheSyncOfItsCommit)
{
    const auto client = ConnectRecording();
    client->LoginWithDevice();
    // Taken after the login, which may write too, so that the later comparison speaks for the
    // saves alone.
    const std::uint64_t before = recorder.logWrites.load();
    for (int save = 0; save < 20; ++save) {
        ASSERT_TRUE(client->Call(wire::UpdateUserData{.Data = {{"GameClassic", std::to_string(save)}}}));
        ASSERT_TRUE(client->Call(wire::UpdateStatistics{.Statistics = {{"WorldWide", save}}}));
    }
    // Guards the last check: if the layer were bypassed, both numbers would stand still and no
    // answer would ever look unsynced.
    EXPECT_GT(recorder.logWrites.load(), before) << "the writes went through the recording layer";
    // One answer to the login and two for each of the 20 rounds: 1 + 20 * 2 = 41.
    EXPECT_EQ(answers.load(), 41);
    EXPECT_EQ(unsynced.load(), 0);
}

} // namespace
} // namespace quorvel::server
