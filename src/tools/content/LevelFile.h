#pragma once

#include "game/levels/WordLevelData.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

/// One of the word lists that people edit.
struct LevelFile {
    std::filesystem::path Path;
    /// Level 1 first.
    std::vector<WordLevelData> Levels;

    /// Throws, as Fail does, for a line that is no level or is out of order.
    static LevelFile Read(const std::filesystem::path& path);

    /// The columns' names and then the levels, with no line feed at the end.
    std::string Text() const;

    /// Throws the reason, after the file and the line that the level stands in.
    [[noreturn]] void Fail(int level, std::string_view reason) const;
};

} // namespace quorvel
