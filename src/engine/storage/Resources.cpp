#include "engine/storage/Resources.h"

#include "engine/storage/Files.h"

#include <sstream>
#include <stdexcept>

namespace quorvel::Resources {
namespace {

std::filesystem::path& Chosen()
{
    static std::filesystem::path folder;
    return folder;
}

} // namespace

const std::filesystem::path& Folder()
{
    static const auto besideProgram =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" / "games" / "quorvel";
    return Chosen().empty() ? besideProgram : Chosen();
}

void UseFolder(std::filesystem::path folder)
{
    Chosen() = std::move(folder);
}

std::optional<std::filesystem::path> Find(std::string_view file)
{
    std::error_code ignored;
    if (StaysInsideFolder(file) && is_regular_file(Folder() / file, ignored))
        return Folder() / file;
    return std::nullopt;
}

std::optional<std::filesystem::path> FindFolder(std::string_view folder)
{
    std::error_code ignored;
    if (StaysInsideFolder(folder) && is_directory(Folder() / folder, ignored))
        return Folder() / folder;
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

void RequireAll()
{
    const auto require = [](const std::string& file) {
        if (!Find(file))
            throw std::runtime_error("The game's file " + (Folder() / file).string() +
                                     " is missing; install it again.");
    };
    require("manifest.txt");
    std::istringstream manifest(LoadText("manifest").value_or(""));
    for (std::string file; std::getline(manifest, file);)
        require(file);
}

} // namespace quorvel::Resources
