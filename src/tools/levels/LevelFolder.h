#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string_view>

namespace quorvel {

class SceneObject;

/// Where the tool keeps its own preferences and log, inside the project data folder.
inline constexpr std::string_view ToolDataFolder = ".level-tool";

/// Gives the project data folder the word list and the played boards, copied from the game's resources, unless it has
/// them already; and a folder for the working chapters. What the folder holds is never overwritten.
Status PrepareLevelFolder(const std::filesystem::path& folder);

/// The level tool's scene: the word list as the resources have it, the working chapters of `folder` and the screen.
void BuildLevelToolScene(SceneObject& root, const std::filesystem::path& folder);

} // namespace quorvel
