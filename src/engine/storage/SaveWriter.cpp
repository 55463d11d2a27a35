/*
 * Queue merges changes into `next`; the thread running Work moves that batch into `writing`,
 * commits it with the mutex released, and leaves the outcome in `report` for TakeReport. The mutex
 * guards these three and `isStopping`, and `changed` wakes both Work and Finish. The folder's disk
 * calls pass through StoppableDisk, which Abandon uses to make a running commit fail.
 */
#include "engine/storage/SaveWriter.h"

#include <cerrno>

namespace quorvel {

SaveWriter::SaveWriter(std::filesystem::path root, Disk& disk, std::function<void()> onWritten)
    : disk(disk), folder(std::move(root), this->disk), onWritten(std::move(onWritten))
{
    report.warnings = folder.TakeWarnings();
    // Started last, once an interrupted commit is finished and the members that Work uses exist.
    thread = std::thread([this] { Work(); });
}

SaveWriter::~SaveWriter()
{
    Abandon();
}

void SaveWriter::Queue(SaveFolder::Changes changes, Number checkpoint)
{
    {
        const std::scoped_lock lock(mutex);
        for (auto& [name, bytes] : changes)
            next.changes.insert_or_assign(name, std::move(bytes));
        // If checkpoints 3 and 4 both wait, they become one batch numbered 4, and writtenThrough
        // goes straight to 4.
        next.checkpoint = checkpoint;
    }
    changed.notify_all();
}

std::optional<std::optional<std::string>> SaveWriter::Waiting(std::string_view name) const
{
    const std::scoped_lock lock(mutex);
    // Newest first: `next` may hold later content for a name that `writing` also has.
    if (const auto found = next.changes.find(name); found != next.changes.end())
        return found->second;
    if (writing) {
        if (const auto found = writing->changes.find(name); found != writing->changes.end())
            return found->second;
    }
    return std::nullopt;
}

bool SaveWriter::Read(std::string_view name, const SaveFolder::Accept& accept)
{
    const bool found = folder.Read(name, accept);
    auto warnings = folder.TakeWarnings();
    const std::scoped_lock reportLock(mutex);
    report.warnings.insert(report.warnings.end(), warnings.begin(), warnings.end());
    return found;
}

bool SaveWriter::Exists(std::string_view name)
{
    return folder.Exists(name);
}

Status SaveWriter::MakeFolderFor(std::string_view name)
{
    return folder.MakeFolderFor(name);
}

SaveWriter::Report SaveWriter::TakeReport()
{
    const std::scoped_lock lock(mutex);
    Report taken = std::exchange(report, {});
    // The number is kept while the lists are emptied, so a report without news does not fall back
    // to 0.
    report.writtenThrough = taken.writtenThrough;
    return taken;
}

bool SaveWriter::IsBusy() const
{
    const std::scoped_lock lock(mutex);
    return writing || next.checkpoint != 0;
}

void SaveWriter::Finish()
{
    std::unique_lock lock(mutex);
    // Files put back by a failed commit leave next.checkpoint at 0, so a failing disk does not
    // keep this waiting.
    changed.wait(lock, [this] { return isStopping || (!writing && next.checkpoint == 0); });
}

void SaveWriter::Abandon()
{
    if (!thread.joinable())
        return;
    // Stopped before the join, so that a commit under way fails at its next disk call instead of
    // being waited out.
    disk.Stop();
    {
        const std::scoped_lock lock(mutex);
        isStopping = true;
    }
    changed.notify_all();
    thread.join();
}

void SaveWriter::Work()
{
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return isStopping || next.checkpoint != 0; });
        if (isStopping)
            return;
        writing = std::exchange(next, {});
        lock.unlock();

        // The changes are copied in, because Waiting still reads this batch and a failure puts it
        // back into `next`.
        const Status committed = folder.Commit(writing->changes);
        std::vector<std::string> warnings = folder.TakeWarnings();

        lock.lock();
        if (!committed) {
            // Under what was changed since: the next checkpoint carries the rest.
            for (auto& [name, bytes] : writing->changes)
                next.changes.try_emplace(name, std::move(bytes));
            report.errors.push_back(committed.Message());
        }
        report.warnings.insert(report.warnings.end(), warnings.begin(), warnings.end());
        report.writtenThrough = writing->checkpoint;
        writing.reset();
        changed.notify_all();
        if (isStopping)
            return;
        // Runs with the mutex held, so the callback must not call back into this writer.
        onWritten();
    }
}

bool SaveWriter::StoppableDisk::IsStopped() const
{
    if (!isStopped)
        return false;
    // The caller sees a failed system call, with its reason in errno.
    errno = ECANCELED;
    return true;
}

int SaveWriter::StoppableDisk::Open(const Path& path, int flags)
{
    return IsStopped() ? -1 : disk.Open(path, flags);
}

long SaveWriter::StoppableDisk::Write(int descriptor, std::string_view bytes)
{
    return IsStopped() ? -1 : disk.Write(descriptor, bytes);
}

int SaveWriter::StoppableDisk::Sync(int descriptor)
{
    return IsStopped() ? -1 : disk.Sync(descriptor);
}

int SaveWriter::StoppableDisk::Close(int descriptor)
{
    // The descriptor is freed all the same.
    const int closed = disk.Close(descriptor);
    return IsStopped() ? -1 : closed;
}

int SaveWriter::StoppableDisk::Rename(const Path& from, const Path& to)
{
    return IsStopped() ? -1 : disk.Rename(from, to);
}

int SaveWriter::StoppableDisk::Remove(const Path& file)
{
    return IsStopped() ? -1 : disk.Remove(file);
}

int SaveWriter::StoppableDisk::MakeFolder(const Path& folder)
{
    return IsStopped() ? -1 : disk.MakeFolder(folder);
}

} // namespace quorvel
