/*
 * Reads and writes a list of levels as comma-separated text, and stops at the first line that
 * breaks the numbering.
 */
#include "tools/content/LevelFile.h"

#include "engine/storage/Files.h"
#include "game/levels/WordList.h"

#include <fmt/format.h>

#include <stdexcept>

namespace quorvel {

LevelFile LevelFile::Read(const std::filesystem::path& path)
{
    LevelFile file{path};
    const auto lines = WordList::Lines(*ReadFile(path));
    for (int number = 1, place = 0; number < std::ssize(lines); ++number) {
        const auto level = WordList::ParseLine(lines[number]);
        if (!level)
            file.Fail(number, level.Message());
        if (level->NumericLevel != number)
            file.Fail(number, fmt::format("it is numbered {}", level->NumericLevel));
        // A level either continues its chapter or starts a new one: after place 5 come 6 or 1. The
        // first level must have place 1.
        if (level->LevelOfChapter != 1 && level->LevelOfChapter != place + 1)
            file.Fail(number, fmt::format("its place in the chapter must be 1 or {}", place + 1));
        place = level->LevelOfChapter;
        file.Levels.push_back(*level);
    }
    return file;
}

std::string LevelFile::Text() const
{
    auto text = fmt::to_string(fmt::join(WordList::ColumnNames, ","));
    for (const auto& level : Levels)
        text.append("\n").append(WordList::FormatLine(level));
    return text;
}

void LevelFile::Fail(int level, std::string_view reason) const
{
    throw std::runtime_error(fmt::format("{}:{}: level {}: {}", Path.string(), level + 1, level, reason));
}

} // namespace quorvel
