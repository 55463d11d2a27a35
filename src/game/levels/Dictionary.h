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
    void OnRegistered() override;
    std::string_view Word(std::size_t index) const;

    /// A word a line, sorted.
    std::string text;
    /// Where each line of `text` ends: a quarter of the room that a view of each would take.
    std::vector<std::uint32_t> ends;
};

} // namespace quorvel
