/*
 * Reads whole files into memory, and checks by its text alone, without touching the disk, that a
 * name has no step leading out of a folder.
 */
#include "engine/storage/Files.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace quorvel {

Result<std::string> ReadFile(const std::filesystem::path& file)
{
    const auto failure = [&](std::string_view reason) {
        return Error{fmt::format("Cannot read {}: {}", file.string(), reason)};
    };
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        return failure(error.message());

    std::string bytes(size, '\0');
    if (!std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes)))
        return failure(std::strerror(errno));
    return bytes;
}

bool StaysInsideFolder(std::string_view name)
{
    // With a slash at both ends, the same searches cover every position: "/a" becomes "//a/", ".."
    // becomes "/../" and an empty name "//".
    const std::string steps = fmt::format("/{}/", name);
    const auto has = [&](auto part) { return steps.find(part) != std::string::npos; };
    return !has("//") && !has("/./") && !has("/../") && !has('\0');
}

} // namespace quorvel
