/*
 * Finds the game's files by relative name, in an optional overlay folder and then in the installed
 * one. Find and FindFolder share one search and differ in the kind of entry they accept; LoadText
 * and RequireAll build on Find. UseOverlay affects only later lookups.
 */
#include "engine/storage/Resources.h"

#include "engine/storage/Files.h"

#include <sstream>
#include <stdexcept>

namespace quorvel::Resources {
namespace {

std::filesystem::path& Overlay()
{
    static std::filesystem::path folder;
    return folder;
}

/// The overlay first, when there is one.
template <class Test>
std::optional<std::filesystem::path> Look(std::string_view name, Test exists)
{
    if (!StaysInsideFolder(name))
        return std::nullopt;
    // An error while testing a path counts as not found instead of throwing.
    std::error_code ignored;
    if (!Overlay().empty() && exists(Overlay() / name, ignored))
        return Overlay() / name;
    if (exists(Folder() / name, ignored))
        return Folder() / name;
    return std::nullopt;
}

} // namespace

const std::filesystem::path& Folder()
{
    // Worked out once, from the program's own place: /opt/game/bin/run gives
    // /opt/game/share/games/quorvel.
    static const auto folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" / "games" / "quorvel";
    return folder;
}

void UseOverlay(std::filesystem::path folder)
{
    Overlay() = std::move(folder);
}

std::optional<std::filesystem::path> Find(std::string_view file)
{
    return Look(file,
                [](const std::filesystem::path& path, std::error_code& error) { return is_regular_file(path, error); });
}

std::optional<std::filesystem::path> FindFolder(std::string_view folder)
{
    return Look(folder,
                [](const std::filesystem::path& path, std::error_code& error) { return is_directory(path, error); });
}

std::optional<std::string> LoadText(std::string_view name)
{
    // The extension outranks the folder: an installed a.txt is taken before an overlay's a.json.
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
    // An empty line counts as a missing file, since Find refuses an empty name; a newline at the
    // very end adds no such line.
    for (std::string file; std::getline(manifest, file);)
        require(file);
}

} // namespace quorvel::Resources
