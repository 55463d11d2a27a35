#pragma once

#include <optional>
#include <string>
#include <string_view>

/// One text for each name, usually a record's JSON, kept as NAME.save in the data folder.
namespace quorvel::LiveopsUtils {

/// Throws std::runtime_error when it cannot be written; the last good save then stays.
void SaveDataToFile(std::string_view dataSave, std::string_view name);

/// A damaged file is logged and set aside, and its backup is read. Nothing when neither is sound.
std::optional<std::string> LoadDataFromFile(std::string_view name);

} // namespace quorvel::LiveopsUtils
