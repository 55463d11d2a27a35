#pragma once

#include "utils/singletons/Singleton.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

/// Every word that can be a bonus word. It has the offensive ones too: see WordOffensiveClass.
class Dictionary : public SingletonSingle<Dictionary> {
public:
    /// In either case. A single letter is never a word.
    bool HasWord(std::string_view checkingWord) const;

private:
    /// Words in a run: a longer run is smaller, and slower to search.
    static constexpr std::size_t RunLength = 16;

    /// How many first letters the word at that index shares with the one before it, as packed.
    static std::size_t Shared(std::string_view last, std::string_view word, std::size_t index);

    void OnRegistered() override;
    std::string_view FirstWordOfRun(std::size_t run) const;

    /// The words, sorted, in runs. Each word is the number of its first letters that it shares with the word before it,
    /// as one byte, then the rest of it and a line's end; the first word of a run shares none. A sorted list shares
    /// so much that this takes less than half the room of a word a line, and a run is searched in a few hundred
    /// nanoseconds.
    std::string packed;
    /// Where each run starts in `packed`.
    std::vector<std::uint32_t> runs;
};

} // namespace quorvel
