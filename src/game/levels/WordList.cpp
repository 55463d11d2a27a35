/*
 * Converts between the text of a word list and levels, and finds where chapters end. Lines cuts
 * the text, ParseLine turns one line into a level or an error, and ChapterEnds parses each line
 * after the first to see where the place within the chapter starts over. FormatLine writes the
 * same six columns back.
 */
#include "game/levels/WordList.h"

#include "engine/core/Log.h"
#include "game/levels/WordText.h"
#include "utils/text/NumberText.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace quorvel::WordList {

namespace {

// These values index both a line's columns and ColumnNames, so the three orders must agree.
enum Column { LevelOfChapter, LevelNumber, NormalWords, BonusWords, OneCoinWords, FiveCoinWords };

constexpr int ShortestLongestWord = 4;

std::optional<int> WholeNumber(std::string_view text)
{
    int number = 0;
    return CustomUtils::StringUtils::TryParseInt(text, number) ? std::optional(number) : std::nullopt;
}

std::vector<std::string> WordsOf(std::string_view column)
{
    auto words = SplitWords(column);
    for (auto& word : words)
        word = std::string(CustomUtils::StringUtils::Trimmed(word));
    // SplitWords cuts at " - " exactly, so a piece of spaces alone becomes empty only after
    // trimming and is dropped here.
    std::erase(words, "");
    return words;
}

} // namespace

std::vector<std::string> Lines(std::string text)
{
    std::erase(text, '\r');
    while (text.ends_with('\n'))
        text.pop_back();
    const auto lines = CutAt(text, "\n");
    return {lines.begin(), lines.end()};
}

Result<WordLevelData> ParseLine(std::string_view line)
{
    auto columns = CutAt(line, ",");
    // Asked before the resize, which pads a short line with empty columns and would hide the
    // missing one.
    const bool hasWordColumn = columns.size() > NormalWords;
    columns.resize(ColumnNames.size());

    const auto place = WholeNumber(columns[LevelOfChapter]);
    const auto number = WholeNumber(columns[LevelNumber]);
    if (!place || !number)
        return Error{fmt::format("\"{}\" is not a whole number", ColumnNames[place ? LevelNumber : LevelOfChapter])};
    if (!hasWordColumn)
        return Error{fmt::format("\"{}\" is missing", ColumnNames[NormalWords])};

    WordLevelData level{.LevelOfChapter = *place,
                        .NumericLevel = *number,
                        .Words = WordsOf(columns[NormalWords]),
                        .BonusWords = WordsOf(columns[BonusWords]),
                        .OneCoinWords = WordsOf(columns[OneCoinWords]),
                        .FiveCoinWords = WordsOf(columns[FiveCoinWords])};
    int longest = 0;
    for (const auto& word : level.Words)
        longest = std::max(longest, static_cast<int>(word.size()));
    if (longest >= ShortestLongestWord)
        level.LongestWord = longest;
    return level;
}

std::string FormatLine(const WordLevelData& level)
{
    auto line = fmt::format("{},{},{},{},{},{}", level.LevelOfChapter, level.NumericLevel, JoinWords(level.Words),
                            JoinWords(level.BonusWords), JoinWords(level.OneCoinWords), JoinWords(level.FiveCoinWords));
    // Empty columns at the end are cut off: "1,1,CAT,,," becomes "1,1,CAT".
    line.erase(line.find_last_not_of(',') + 1);
    return line;
}

void LogBadLine(std::string_view line, std::string_view reason)
{
    Log::Error(fmt::format("LvlReader-ErrParseNumericLvl {}", reason));
    Log::Error(line);
}

std::vector<int> ChapterEnds(const std::vector<std::string>& lines)
{
    std::vector<int> ends{0};
    int previous = 0;
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const auto level = ParseLine(lines[index]);
        if (!level) {
            LogBadLine(lines[index], fmt::format("line {}: {}", index, level.Message()));
            continue;
        }
        // A place lower than the one before starts a new chapter. Places 1, 2, 3, 1, 2 on levels 1
        // to 5 push 3 at level 4, and the line count adds 5 at the end, which gives 0, 3, 5.
        if (level->LevelOfChapter < previous)
            ends.push_back(level->NumericLevel - 1);
        previous = level->LevelOfChapter;
    }
    ends.push_back(std::max(static_cast<int>(lines.size()) - 1, 0));
    return ends;
}

} // namespace quorvel::WordList
