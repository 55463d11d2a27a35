/*
 * Looks words up in a list read once at start. The asked word is turned to lower case but the list
 * is not, so its entries must be in lower case to match.
 */
#include "game/levels/WordOffensiveClass.h"

#include "game/levels/LevelResources.h"
#include "game/levels/LoadResource.h"
#include "game/levels/WordOffensiveData.h"
#include "game/levels/WordText.h"

#include <algorithm>

namespace quorvel {

bool WordOffensiveClass::IsContainsWordOffensive(std::string_view word) const
{
    return std::ranges::find(listWord, LowerCaseWord(word)) != listWord.end();
}

void WordOffensiveClass::OnStart()
{
    listWord = ValueOrLog(LoadRecord<WordOffensiveData>(LevelResources::OffensiveWords)).WordsOffensive;
}

} // namespace quorvel
