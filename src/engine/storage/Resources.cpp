#include "engine/storage/Resources.h"

#include "engine/storage/Files.h"

namespace quorvel::Resources {
namespace {

const std::filesystem::path& Folder()
{
    static const auto folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" / "quorvel";
    return folder;
}

} // namespace

std::optional<std::filesystem::path> Find(std::string_view file)
{
    std::error_code ignored;
    if (StaysInsideFolder(file) && is_regular_file(Folder() / file, ignored))
        return Folder() / file;
    return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view name)
{
    for (const char* extension : {".txt", ".json"}) {
        if (const auto file = Find(std::string(name) + extension)) {
            if (auto text = ReadFile(*file))
                return *std::move(text);
        }
    }
    return std::nullopt;
}

} // namespace quorvel::Resources
