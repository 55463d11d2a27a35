#include "game/levels/Dictionary.h"

#include "game/levels/LevelResources.h"
#include "game/levels/LoadResource.h"
#include "game/levels/WordText.h"

#include <algorithm>

namespace quorvel {

bool Dictionary::HasWord(std::string_view checkingWord) const
{
    return checkingWord.size() >= 2 && std::binary_search(words.begin(), words.end(), LowerCaseWord(checkingWord));
}

void Dictionary::OnRegistered()
{
    Log::Info("Dictionaty awake");
    text = ValueOrLog(LoadResourceText(LevelResources::DictionaryWords));
    std::erase(text, '\r');
    words = CutAt(text, "\n");
}

} // namespace quorvel
