#pragma once

#include "engine/storage/Disk.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

namespace quorvel {

/// The real disk until it is told to fail, from a given call on: a full one refuses every write, a dead one every
/// call, as when the machine stops there. The game's writer calls it from its own thread.
class FaultyDisk : public Disk {
public:
    enum class Trouble { None, Full, Dead };

    /// From the call that many calls from now.
    void Fail(Trouble trouble, int afterCalls = 0)
    {
        callsLeft = afterCalls;
        hasFailed = false;
        this->trouble = trouble;
    }
    void Heal() { trouble = Trouble::None; }
    /// A call has been refused since the last Fail.
    bool HasFailed() const { return hasFailed; }
    /// Each sync takes that long, as on a busy disk.
    void SetSyncDelay(std::chrono::milliseconds delay) { syncDelay = delay; }

    int Open(const Path& path, int flags) override { return Fails(Trouble::Dead) ? -1 : Disk::Open(path, flags); }
    long Write(int file, std::string_view bytes) override
    {
        return Fails(Trouble::Full) ? -1 : Disk::Write(file, bytes);
    }
    int Sync(int file) override
    {
        std::this_thread::sleep_for(syncDelay.load());
        return Fails(Trouble::Full) ? -1 : Disk::Sync(file);
    }
    // The descriptor is freed whatever the answer.
    int Close(int file) override
    {
        const int closed = Disk::Close(file);
        return Fails(Trouble::Dead) ? -1 : closed;
    }
    int Rename(const Path& from, const Path& to) override { return Fails(Trouble::Dead) ? -1 : Disk::Rename(from, to); }
    int Remove(const Path& file) override { return Fails(Trouble::Dead) ? -1 : Disk::Remove(file); }
    int MakeFolder(const Path& folder) override { return Fails(Trouble::Full) ? -1 : Disk::MakeFolder(folder); }

private:
    /// A dead disk refuses what a full one does, and more.
    bool Fails(Trouble least)
    {
        if (trouble == Trouble::None || callsLeft-- > 0)
            return false;
        if (trouble < least)
            return false;
        errno = trouble == Trouble::Full ? ENOSPC : EIO;
        return hasFailed = true;
    }

    std::atomic<Trouble> trouble = Trouble::None;
    std::atomic<int> callsLeft = 0;
    std::atomic<bool> hasFailed = false;
    std::atomic<std::chrono::milliseconds> syncDelay{};
};

} // namespace quorvel
