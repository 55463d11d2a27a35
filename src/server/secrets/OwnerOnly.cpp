#include "server/secrets/OwnerOnly.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorvel::server::secrets {
namespace {

Status MakeFolders(const std::filesystem::path& folder)
{
    if (folder.empty())
        return {};
    std::error_code error;
    if (std::filesystem::exists(folder, error))
        return {};
    if (Status above = MakeFolders(folder.parent_path()); !above)
        return above;
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return Error{"Cannot make the folder " + folder.string() + ": " + std::strerror(errno)};
    // mkdir's mode passes through the umask; the folder is the server's alone whatever it is.
    if (chmod(folder.c_str(), 0700) != 0)
        return Error{"Cannot make the folder " + folder.string() + " owner-only: " + std::strerror(errno)};
    return {};
}

/// A file of another user's, or on a read-only disk, is as its owner made it: the server uses it as it is.
bool Tolerable(int error)
{
    return error == 0 || error == EPERM || error == EROFS;
}

} // namespace

Status MakeOwnerOnly(const std::filesystem::path& file)
{
    if (Status folders = MakeFolders(file.parent_path()); !folders)
        return folders;
    const int descriptor = open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return Error{"Cannot open " + file.string() + ": " + std::strerror(errno)};
    const int changed = fchmod(descriptor, 0600) == 0 ? 0 : errno;
    close(descriptor);
    if (!Tolerable(changed))
        return Error{"Cannot make " + file.string() + " owner-only: " + std::strerror(changed)};
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string beside = file.string() + suffix;
        if (chmod(beside.c_str(), 0600) != 0 && errno != ENOENT && !Tolerable(errno))
            return Error{"Cannot make " + beside + " owner-only: " + std::strerror(errno)};
    }
    return {};
}

} // namespace quorvel::server::secrets
