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

/// Looks in `folder` from now on, or again beside the program when it is empty: for a tool that edits a copy of the
/// resources and reads back what it wrote.
void UseFolder(std::filesystem::path folder);

/// The file of a resource, named with its extension; nothing when it is missing or the name leaves the folder.
std::optional<std::filesystem::path> Find(std::string_view file);

/// A folder of resources; nothing when it is missing or the name leaves the folder.
std::optional<std::filesystem::path> FindFolder(std::string_view folder);

/// A text resource, named without its extension (".txt" or ".json").
std::optional<std::string> LoadText(std::string_view name);

/// Throws std::runtime_error, with one line for the player, unless every file that the build shipped is there.
void RequireAll();

} // namespace quorvel::Resources
