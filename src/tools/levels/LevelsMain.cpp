/*
 * Runs the level tool as a program: the command line names a data folder and may give a window
 * size, the folder is prepared, and a window then runs one scene built on that folder. A folder
 * that can't be prepared and an exception thrown while the tool runs both end as a line on stderr
 * and exit code 1.
 */
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/Window.h"
#include "engine/storage/Resources.h"
#include "tools/levels/LevelFolder.h"
#include "tools/levels/UIToolManager.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <optional>
#include <utility>

namespace quorvel {
namespace {

int RunLevelTool(const std::filesystem::path& folder, std::optional<Vec2> size)
{
    const Status prepared = PrepareLevelFolder(folder);
    if (!prepared) {
        std::fprintf(stderr, "quorvel-levels: %s\n", prepared.Message().c_str());
        return 1;
    }
    Resources::UseOverlay(folder / "Resources");
    Window window({.title = "Quorvel Ravud level tool", .size = size});
    // The window comes first because the engine takes its size from it, which also covers a run
    // without a given size.
    Engine engine({.dataDir = folder / ToolDataFolder, .screenSize = window.Size()});
    Scene::Define("LevelTool", [folder](SceneObject& root) { BuildLevelToolScene(root, folder); });
    Scene::Load("LevelTool");
    window.Run(engine);
    return 0;
}

} // namespace
} // namespace quorvel

int main(int argc, char** argv)
{
    CLI::App commandLine("Lays out, repairs, checks and saves the boards of the chapters.", "quorvel-levels");
    std::string folder;
    commandLine
        .add_option("DIR", folder,
                    "The project data folder: its Resources hold the word list and the chapters' boards, and are "
                    "copied from the game's own when missing")
        ->required();
    std::pair size{0, 0};
    // A size such as 1080x1920 is split at the x, and both numbers must lie from 16 to 8192.
    const CLI::Option* sized = commandLine.add_option("--size", size, "The size of the window, in pixels")
                                   ->type_name("WxH")
                                   ->delimiter('x')
                                   ->check(CLI::Range(16, 8192));
    CLI11_PARSE(commandLine, argc, argv);
    try {
        // The count decides, so the {0, 0} above doesn't reach the window.
        const auto window =
            sized->count() > 0 ? std::optional(quorvel::Vec2{float(size.first), float(size.second)}) : std::nullopt;
        return quorvel::RunLevelTool(folder, window);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "quorvel-levels: %s\n", failure.what());
        return 1;
    }
}
