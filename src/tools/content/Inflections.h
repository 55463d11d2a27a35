#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

enum class Ending { S, Ed, Ing, Er, Est };

/// A word that another one may be a regular form of.
struct Stem {
    std::string Word;
    Ending Removed;
};

/// What is left when an ending is taken off a lower-case word, likeliest first: "hoped" gives "hope" and "hop",
/// "hopped" gives "hop" among others. These are guesses, to be looked up in a list of words.
std::vector<Stem> GuessStems(std::string_view word);

} // namespace quorvel
