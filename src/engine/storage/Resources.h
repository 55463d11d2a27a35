#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// The read-only files shipped with the game, found in ../share/games/quorvel from the running program. They need no
/// engine.
namespace quorvel::Resources {

/// Where the resources are looked for, whether or not they are there.
const std::filesystem::path& Folder();

/// From now on a file in `folder` hides the shipped one of the same name; an empty path ends that. For a tool that
/// edits its own copy of some resources and reads back what it wrote.
void UseOverlay(std::filesystem::path folder);

/// The file of a resource, named with its extension; nothing when it is missing or the name leaves the folder.
std::optional<std::filesystem::path> Find(std::string_view file);

/// A folder of resources; nothing when it is missing or the name leaves the folder.
std::optional<std::filesystem::path> FindFolder(std::string_view folder);

/// A text resource, named without its extension (".txt" or ".json").
std::optional<std::string> LoadText(std::string_view name);

/// Throws std::runtime_error, with one line for the player, unless every file that the build shipped is there.
void RequireAll();

} // namespace quorvel::Resources
