/*
 * Finds the content's files by name and reads the hand-edited lists. Words builds on Entries,
 * which has already dropped blank lines and comments.
 */
#include "tools/content/ContentFolders.h"

#include "engine/storage/Files.h"
#include "game/levels/WordList.h"
#include "game/levels/WordText.h"
#include "tools/layout/GeneratedFile.h"

#include <fmt/format.h>

namespace quorvel {

std::filesystem::path ContentFolders::ClassicList(int set) const
{
    // Set 0 is "classic.csv"; set 3 is "set3.csv".
    return words / (set == 0 ? "classic.csv" : fmt::format("set{}.csv", set));
}

std::vector<std::string> ContentFolders::Entries(std::string_view name) const
{
    auto lines = WordList::Lines(*ReadFile(words / name));
    // Only a "#" in the first column starts a comment; after a word it is kept as text.
    std::erase_if(lines, [](const std::string& line) { return line.empty() || line.starts_with('#'); });
    return lines;
}

std::vector<std::string> ContentFolders::Words(std::string_view name) const
{
    std::vector<std::string> found;
    for (const auto& line : Entries(name)) {
        for (const auto word : CutAt(line, " "))
            found.emplace_back(word);
    }
    // Blanks in a row can leave empty pieces.
    std::erase(found, "");
    return found;
}

void ContentFolders::Ship(std::string_view name, std::string_view extension, std::string_view text) const
{
    *WriteGeneratedFile(output / fmt::format("{}{}", name, extension), text);
}

} // namespace quorvel
