#pragma once

#include "tools/content/ContentFolders.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

/// Lower-case words in alphabetical order, each once.
using SortedWords = std::vector<std::string>;

/// SCOWL's words of two or more letters a to z, accents taken off, in those spellings ("english", "american") up to
/// that size.
SortedWords ReadScowl(const ContentFolders& folders, std::initializer_list<std::string_view> spellings, int maxSize);

/// Every word that the game accepts, and the offensive ones: SCOWL's, and those of more-words.txt.
SortedWords ReadDictionary(const ContentFolders& folders);

/// The words of the dictionary that offensive.txt names.
SortedWords FindOffensiveWords(const ContentFolders& folders, const SortedWords& dictionary);

/// Writes the dictionary and the list of offensive words.
void ShipDictionary(const ContentFolders& folders);

} // namespace quorvel
