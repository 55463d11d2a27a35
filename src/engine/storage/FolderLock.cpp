#include "engine/storage/FolderLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quorvel {
namespace {

const std::filesystem::path& Made(const std::filesystem::path& folder)
{
    std::error_code error;
    create_directories(folder, error);
    if (error)
        throw std::system_error(error, "Cannot make the data folder " + folder.string());
    return folder;
}

} // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) : held(Disk::Real(), Made(folder), O_RDONLY | O_DIRECTORY)
{
    CheckSystemCall(access(folder.c_str(), W_OK | X_OK), "write to the data folder", folder);

    const int locked = flock(held.Descriptor(), LOCK_EX | LOCK_NB);
    if (locked < 0 && errno == EWOULDBLOCK)
        throw std::runtime_error(fmt::format("Another running game holds the data folder {}", folder.string()));
    CheckSystemCall(locked, "lock the data folder", folder);

    // A folder that is meant to be shared, like /tmp, stays so, and some disks know no permissions. The files inside
    // are private either way.
    struct stat status {};
    if (fstat(held.Descriptor(), &status) == 0 && !(status.st_mode & S_ISVTX))
        fchmod(held.Descriptor(), status.st_mode & S_IRWXU);
}

} // namespace quorvel
