#include "game/levels/Dictionary.h"

#include "game/levels/LevelResources.h"
#include "game/levels/LoadResource.h"
#include "game/levels/WordText.h"

#include <algorithm>
#include <limits>

namespace quorvel {

bool Dictionary::HasWord(std::string_view checkingWord) const
{
    if (checkingWord.size() < 2)
        return false;
    const std::string word = LowerCaseWord(checkingWord);
    std::size_t low = 0;
    std::size_t high = ends.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (Word(middle) < word)
            low = middle + 1;
        else
            high = middle;
    }
    return low < ends.size() && Word(low) == word;
}

std::string_view Dictionary::Word(std::size_t index) const
{
    const std::size_t begin = index == 0 ? 0 : ends[index - 1] + 1;
    return std::string_view(text).substr(begin, ends[index] - begin);
}

void Dictionary::OnRegistered()
{
    Log::Info("Dictionaty awake");
    text = ValueOrLog(LoadResourceText(LevelResources::DictionaryWords));
    std::erase(text, '\r');
    if (text.size() >= std::numeric_limits<std::uint32_t>::max()) {
        Log::Error("The dictionary is too large to be read");
        text.clear();
    }
    ends.reserve(std::ranges::count(text, '\n') + 1);
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', end + 1))
        ends.push_back(static_cast<std::uint32_t>(end));
    ends.push_back(static_cast<std::uint32_t>(text.size()));
}

} // namespace quorvel
