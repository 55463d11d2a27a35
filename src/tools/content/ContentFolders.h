#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

/// Where the content is made from and where it goes. Whatever cannot be read or written there throws.
struct ContentFolders {
    /// The lists that people edit: assets/words.
    std::filesystem::path words;
    /// The game's resources.
    std::filesystem::path output;
    std::filesystem::path scowl = "/usr/share/dict/scowl";
    std::filesystem::path wordNet = "/usr/share/wordnet";

    /// The levels of a set: all of them for set 0, the first hundred for the others.
    std::filesystem::path ClassicList(int set) const;
    std::filesystem::path DailyList() const { return words / "daily.csv"; }

    /// The lines of a file in `words`, less blank ones and "# comments".
    std::vector<std::string> Entries(std::string_view name) const;
    /// Those lines, cut at their blanks.
    std::vector<std::string> Words(std::string_view name) const;

    /// Writes the resource of that name.
    void Ship(std::string_view name, std::string_view extension, std::string_view text) const;
};

} // namespace quorvel
