/*
 * Makes a uniquely named folder under the system's temporary directory, and deletes it when the
 * object goes.
 */
#include "support/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace quorvel {

TempFolder::TempFolder()
{
    std::string pattern = std::filesystem::temp_directory_path() / "quorvel-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "Cannot make " + pattern);
    path = pattern;
}

TempFolder::~TempFolder()
{
    // Errors are dropped here, since a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace quorvel
