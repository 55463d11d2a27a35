/*
 * Writes to a draft beside the target and renames it over the target only once the stream has
 * closed without error.
 */
#include "tools/layout/GeneratedFile.h"

#include <fstream>

namespace quorvel {

Status WriteGeneratedFile(const std::filesystem::path& file, std::string_view bytes)
{
    std::error_code error;
    create_directories(file.parent_path(), error);

    const std::filesystem::path draft = file.string() + ".tmp";
    std::ofstream stream(draft, std::ios::binary);
    stream << bytes;
    // Closing flushes the buffer, so the test below also sees late write errors.
    stream.close();
    if (stream) {
        rename(draft, file, error);
        if (!error)
            return {};
    }
    remove(draft, error);
    return Error{"Cannot write " + file.string()};
}

} // namespace quorvel
