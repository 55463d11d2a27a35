/*
 * Guesses the stems of a word by trying every ending in a table, not just the first that matches.
 * "boxes" therefore gives both "boxe" and "box".
 */
#include "tools/content/Inflections.h"

namespace quorvel {

namespace {

struct Rule {
    std::string_view ending;
    std::string_view replacement;
    Ending kind;
};

// The order is the order of the guesses: the stem with its "e" restored comes before the bare one.
constexpr Rule Rules[] = {
    {"s", "", Ending::S},      {"ies", "y", Ending::S},   {"ses", "s", Ending::S},    {"xes", "x", Ending::S},
    {"zes", "z", Ending::S},   {"ches", "ch", Ending::S}, {"shes", "sh", Ending::S},  {"oes", "o", Ending::S},
    {"ed", "e", Ending::Ed},   {"ed", "", Ending::Ed},    {"ied", "y", Ending::Ed},   {"ing", "e", Ending::Ing},
    {"ing", "", Ending::Ing},  {"er", "e", Ending::Er},   {"er", "", Ending::Er},     {"ier", "y", Ending::Er},
    {"est", "e", Ending::Est}, {"est", "", Ending::Est},  {"iest", "y", Ending::Est},
};

/// Shorter stems are nearly all false: "red", "his", "thing".
constexpr std::size_t ShortestStem = 3;

} // namespace

std::vector<Stem> GuessStems(std::string_view word)
{
    std::vector<Stem> stems;
    // A final "ss" is no plural: "glass" must not give "glas".
    if (word.ends_with("ss"))
        return stems;
    for (const auto& [ending, replacement, kind] : Rules) {
        if (!word.ends_with(ending))
            continue;
        auto stem = std::string(word.substr(0, word.size() - ending.size())).append(replacement);
        if (stem.size() < ShortestStem)
            continue;
        stems.push_back({stem, kind});
        // "hopped" gives "hoppe", "hopp" and then "hop". The length test keeps "add" from "added"
        // whole, and plurals are exempt, so "bulls" does not give "bul".
        const bool endsInDoubledLetter = stem.size() > ShortestStem && stem.back() == stem[stem.size() - 2];
        if (endsInDoubledLetter && replacement.empty() && kind != Ending::S)
            stems.push_back({stem.substr(0, stem.size() - 1), kind});
    }
    return stems;
}

} // namespace quorvel
