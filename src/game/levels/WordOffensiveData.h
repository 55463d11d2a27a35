#pragma once

#include "engine/data/Record.h"

#include <string>
#include <vector>

namespace quorvel {

/// The resource of the words that never count, in lower case.
struct WordOffensiveData {
    std::vector<std::string> WordsOffensive;
};
QUORVEL_RECORD(WordOffensiveData, WordsOffensive)

} // namespace quorvel
