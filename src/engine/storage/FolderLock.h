#pragma once

#include "engine/storage/Disk.h"

namespace quorvel {

/// Makes a folder if need be, shuts other users out of it, and holds it against other games until it is destroyed or
/// the process dies. Throws std::runtime_error, with one line for the player, when it cannot.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder);

private:
    OpenFile held;
};

} // namespace quorvel
