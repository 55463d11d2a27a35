#pragma once

#include "engine/storage/SaveFolder.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace quorvel {

/// Commits the checkpoints' files on a thread of its own, so that the main thread never waits for the disk. They are
/// written in the order they were handed over; those handed over while one is being written are merged into the next.
/// Everything but the thread's own work is called on the main thread.
class SaveWriter {
public:
    /// Checkpoints are counted from 1.
    using Number = std::uint64_t;

    /// What the thread has done since it was last asked.
    struct Report {
        /// Every checkpoint up to this one has been written, or has failed and waits in the next.
        Number writtenThrough = 0;
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    };

    /// Finishes an interrupted commit first; throws std::runtime_error when it cannot.
    /// `onWritten` is called on the writer's thread whenever it has something to report.
    SaveWriter(std::filesystem::path root, Disk& disk, std::function<void()> onWritten);
    /// As Abandon.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    /// Hands a checkpoint's changes over and returns at once. They are committed with whatever else waits then, all of
    /// it or none; what fails waits for the next checkpoint.
    void Queue(SaveFolder::Changes changes, Number checkpoint);

    /// The content that a change not yet written gives the file: nothing for none, and an empty one for a deletion.
    std::optional<std::optional<std::string>> Waiting(std::string_view name) const;
    /// From the folder, as SaveFolder does, for a name with no change waiting: what the commit under way writes
    /// is not touched, so these never wait for it.
    bool Read(std::string_view name, const SaveFolder::Accept& accept);
    bool Exists(std::string_view name);
    /// See SaveFolder::MakeFolderFor.
    Status MakeFolderFor(std::string_view name);

    Report TakeReport();
    /// Whether a checkpoint is being written or waits to be.
    bool IsBusy() const;

    /// Returns when everything handed over has been written, or has failed.
    void Finish();

    /// As the process's death would: the commit under way stops at its next call to the disk, and nothing after it is
    /// written. What a commit gets as far as its journal is finished at the next start.
    void Abandon();

private:
    /// The disk that the folder is written through, until it is abandoned.
    class StoppableDisk : public Disk {
    public:
        explicit StoppableDisk(Disk& disk) : disk(disk) {}
        void Stop() { isStopped = true; }

        int Open(const Path& path, int flags) override;
        long Write(int descriptor, std::string_view bytes) override;
        int Sync(int descriptor) override;
        int Close(int descriptor) override;
        int Rename(const Path& from, const Path& to) override;
        int Remove(const Path& file) override;
        int MakeFolder(const Path& folder) override;

    private:
        bool IsStopped() const;

        Disk& disk;
        std::atomic<bool> isStopped = false;
    };

    struct Batch {
        SaveFolder::Changes changes;
        /// The last checkpoint merged into it; none while only a failed commit's files wait in it.
        Number checkpoint = 0;
    };

    void Work();

    StoppableDisk disk;
    SaveFolder folder;

    mutable std::mutex mutex;
    std::condition_variable changed;
    Batch next;
    std::optional<Batch> writing;
    Report report;
    bool isStopping = false;
    std::function<void()> onWritten;
    std::thread thread;
};

} // namespace quorvel
