#pragma once

#include "utils/singletons/Singleton.h"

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

    std::string text;
    /// The lines of `text`, which come sorted.
    std::vector<std::string_view> words;
};

} // namespace quorvel
