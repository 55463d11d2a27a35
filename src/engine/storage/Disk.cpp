/*
 * Passes each file operation straight to the matching POSIX call and turns failures into
 * exceptions. Disk's methods report as the system does; OpenFile owns one descriptor, reaches the
 * system through the Disk it was given, and leaves the throwing to CheckSystemCall.
 */
#include "engine/storage/Disk.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace quorvel {

Disk& Disk::Real()
{
    static Disk disk;
    return disk;
}

int Disk::Open(const Path& path, int flags)
{
    return open(path.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR);
}

long Disk::Write(int descriptor, std::string_view bytes)
{
    return write(descriptor, bytes.data(), bytes.size());
}

int Disk::Sync(int descriptor)
{
    return fsync(descriptor);
}

int Disk::Close(int descriptor)
{
    return close(descriptor);
}

int Disk::Rename(const Path& from, const Path& to)
{
    return rename(from.c_str(), to.c_str());
}

int Disk::Remove(const Path& file)
{
    return unlink(file.c_str());
}

int Disk::MakeFolder(const Path& folder)
{
    return mkdir(folder.c_str(), S_IRWXU);
}

OpenFile::OpenFile(Disk& disk, Disk::Path file, int flags)
    : disk(disk), path(std::move(file)), descriptor(disk.Open(path, flags))
{
    CheckSystemCall(descriptor, "open", path);
}

OpenFile::~OpenFile()
{
    if (descriptor >= 0)
        disk.Close(descriptor);
}

void OpenFile::WriteAll(std::string_view bytes)
{
    while (!bytes.empty()) {
        const long written = disk.Write(descriptor, bytes);
        // A signal came before any byte was written, so the same bytes are offered again.
        if (written < 0 && errno == EINTR)
            continue;
        CheckSystemCall(written, "write", path);
        // After a short write the loop goes on with the rest: of 10 bytes with 4 taken, 6 remain.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void OpenFile::SyncAndClose()
{
    CheckSystemCall(disk.Sync(descriptor), "write", path);
    // The member is already -1 when the close is checked, so the destructor does not close the
    // descriptor again even if this throws.
    CheckSystemCall(disk.Close(std::exchange(descriptor, -1)), "write", path);
}

void CheckSystemCall(long result, std::string_view verb, const Disk::Path& path)
{
    // errno is copied first, since building the message may change it.
    if (const int reason = errno; result < 0)
        throw std::system_error(reason, std::generic_category(), fmt::format("Cannot {} {}", verb, path.string()));
}

} // namespace quorvel
