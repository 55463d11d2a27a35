#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

/// The names of the level data among the resources, for the game that reads them and the tools that write them.
namespace quorvel::LevelResources {

/// Sets 1 to this one replace the first hundred levels of the default set, 0.
inline constexpr int MaxLevelSet = 7;

inline constexpr std::string_view DailyList = "dailychallenge";
inline constexpr std::string_view DictionaryWords = "dictionary";
inline constexpr std::string_view OffensiveWords = "WordOffensive";

constexpr bool IsAlternativeSet(int set)
{
    return set >= 1 && set <= MaxLevelSet;
}

/// An unknown set gives the default one's name; likewise below.
inline std::string ClassicList(int set)
{
    return IsAlternativeSet(set) ? fmt::format("ABT_FTUE/set{}/words1.0.26", set) : "words1.0.26";
}

inline std::string ClassicBoards(int chapter, int set)
{
    return chapter == 0 && IsAlternativeSet(set) ? fmt::format("ABT_FTUE/set{}/chapter{}", set, chapter)
                                                 : fmt::format("LevelsData/Final/chapter{}", chapter);
}

inline std::string DailyBoards(int chapter)
{
    return fmt::format("LevelsData/DailyChallenge/dailychallenge{}", chapter);
}

inline std::string TestBoards(int chapter)
{
    return fmt::format("LevelsData/Test/chapter{}", chapter);
}

} // namespace quorvel::LevelResources
