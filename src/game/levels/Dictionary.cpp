/*
 * Packs a sorted word list into memory and tests words against it. OnRegistered reads the file and
 * cuts it into runs; HasWord finds the one run that could hold a word by binary search, then
 * rebuilds that run's words in turn. Both steps compare bytes, so the file must be sorted in byte
 * order and in the case that LowerCaseWord yields. If loading fails there are no runs, and every
 * word is denied.
 */
#include "game/levels/Dictionary.h"

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "game/levels/LevelResources.h"
#include "game/levels/WordText.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

namespace quorvel {

bool Dictionary::HasWord(std::string_view checkingWord) const
{
    if (checkingWord.size() < 2 || runs.empty())
        return false;
    const std::string word = LowerCaseWord(checkingWord);
    // The last run that starts at or before the word.
    std::size_t low = 0;
    std::size_t high = runs.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (FirstWordOfRun(middle) <= word)
            low = middle + 1;
        else
            high = middle;
    }
    // The word sorts before the first word of all.
    if (low == 0)
        return false;
    const std::size_t run = low - 1;
    const std::size_t end = run + 1 < runs.size() ? runs[run + 1] : packed.size();
    std::string current;
    for (std::size_t at = runs[run]; at < end;) {
        const std::size_t shared = static_cast<unsigned char>(packed[at]);
        // The search starts past the count byte, because a count of 10 is itself equal to '\n'.
        const std::size_t lineEnd = packed.find('\n', at + 1);
        // After "care", the entry 3 then "t" cuts the word to "car" and makes "cart".
        current.resize(std::min(shared, current.size()));
        current.append(packed, at + 1, lineEnd - at - 1);
        // Words ascend, so the first one not below the target settles the answer.
        if (current >= word)
            return current == word;
        at = lineEnd + 1;
    }
    return false;
}

std::string_view Dictionary::FirstWordOfRun(std::size_t run) const
{
    const std::size_t start = runs[run] + 1;
    return std::string_view(packed).substr(start, packed.find('\n', start) - start);
}

std::size_t Dictionary::Shared(std::string_view last, std::string_view word, std::size_t index)
{
    if (index % RunLength == 0)
        return 0;
    // The count is stored in one byte, hence the cap of 255.
    const std::size_t most = std::min({last.size(), word.size(), std::size_t(255)});
    std::size_t shared = 0;
    while (shared < most && last[shared] == word[shared])
        ++shared;
    return shared;
}

void Dictionary::OnRegistered()
{
    Log::Info("Dictionaty awake");
    const auto file = Resources::Find(fmt::format("{}.txt", LevelResources::DictionaryWords));
    std::error_code error;
    const std::size_t fileSize = file ? std::filesystem::file_size(*file, error) : 0;
    std::ifstream lines(file.value_or(""));
    if (!file || error || !lines)
        return Log::Error(fmt::format("The resource {} is missing.", LevelResources::DictionaryWords));
    // Run starts are kept as 32-bit offsets.
    if (fileSize >= std::numeric_limits<std::uint32_t>::max())
        return Log::Error("The dictionary is too large to be read");
    // Read a line at a time, so that the whole text is never held beside the packed words. A sorted list packs to about
    // half its text: room for a little more is taken at once, so that they are seldom moved to grow.
    packed.reserve(fileSize / 16 * 9);
    std::string last;
    std::size_t index = 0;
    for (std::string line; std::getline(lines, line);) {
        // A carriage return left from a Windows line end would become part of the word.
        std::erase(line, '\r');
        if (line.empty())
            continue;
        const std::size_t shared = Shared(last, line, index++);
        // A word that shares no letters also opens a run, so a run may hold fewer than RunLength
        // words.
        if (shared == 0)
            runs.push_back(static_cast<std::uint32_t>(packed.size()));
        packed += static_cast<char>(shared);
        packed.append(line, shared);
        packed += '\n';
        last.swap(line);
    }
    runs.shrink_to_fit();
}

} // namespace quorvel
