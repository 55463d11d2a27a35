/*
 * Sets up what the level tool works with: a project data folder with the resources copied into it,
 * and a scene with the loader, the tool and its screen. The scene takes the word list through
 * Resources; the folder it is given goes on to the tool for the chapter files.
 */
#include "tools/levels/LevelFolder.h"

#include "engine/scene/SceneObject.h"
#include "engine/storage/Resources.h"
#include "game/levels/LevelResources.h"
#include "game/levels/WordList.h"
#include "tools/levels/UIToolManager.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

std::string LevelLine(const std::vector<std::string>& lines, int level)
{
    // The level number is the index itself, with nothing subtracted: with three lines, level 2
    // gives the last one and level 3 an empty text.
    return level >= 0 && level < std::ssize(lines) ? lines[level] : std::string();
}

} // namespace

Status PrepareLevelFolder(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path resources = folder / "Resources";
    // A folder that already exists is no error here. This also makes LevelsData, the parent that
    // the copy to LevelsData/Final needs.
    fs::create_directories(resources / "LevelsData" / "Test", error);
    if (error)
        return Error{
            fmt::format("{} cannot be made: {}", (resources / "LevelsData" / "Test").string(), error.message())};
    const auto copy = [&](const fs::path& shipped, const fs::path& name) -> Status {
        std::error_code failed;
        if (fs::exists(resources / name, failed))
            return {};
        fs::copy(shipped, resources / name, fs::copy_options::recursive, failed);
        if (failed)
            return Error{fmt::format("{} cannot be copied: {}", shipped.string(), failed.message())};
        return {};
    };
    const std::string list = LevelResources::ClassicList(0) + ".txt";
    // A resource that is not found is passed over, and the result can still be a success.
    if (const auto shipped = Resources::Find(list); shipped)
        if (Status copied = copy(*shipped, list); !copied)
            return copied;
    if (const auto shipped = Resources::FindFolder("LevelsData/Final"); shipped)
        if (Status copied = copy(*shipped, "LevelsData/Final"); !copied)
            return copied;
    return {};
}

void BuildLevelToolScene(SceneObject& root, const std::filesystem::path& folder)
{
    // A list that cannot be loaded counts as an empty text, so the scene is built all the same.
    auto lines = WordList::Lines(Resources::LoadText(LevelResources::ClassicList(0)).value_or(""));
    LoadData& loader = root.AddChild<LoadData>("LoadData");
    // The lines move into the function object, so they live as long as the tool can ask for a
    // level.
    LevelTool& tool = root.AddChild<LevelTool>(
        "ToolLevelManager", loader, folder, [lines = std::move(lines)](int level) { return LevelLine(lines, level); });
    UIToolManager::Build(root, tool);
}

} // namespace quorvel
