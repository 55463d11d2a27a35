/*
 * Reads a matrix along its rows and then its columns and decides whether the letters form the
 * given words, each once. Scan gathers neighbouring letters into a run, checks that each shares a
 * word with the one before, and hands the run to IsRunSound when an empty cell ends it. Runs that
 * are words are collected in found and totalWordsInLevel over both passes, and VerifyData compares
 * these with the list at the end.
 */
#include "tools/layout/VerifyMatrixData.h"

#include "engine/core/Log.h"
#include "game/levels/WordText.h"

#include <algorithm>

namespace quorvel {

namespace {

bool Require(bool condition, std::string_view complaint)
{
    if (!condition)
        Log::Error(complaint);
    return condition;
}

/// Two neighbouring letters must have a word in common.
bool ContinuesWord(const ItemBox& previous, const ItemBox& cell)
{
    if (cell.indexWord == previous.indexWord)
        return true;
    // After a letter that belongs to word 2 alone, a letter of word 5 is accepted only if it is
    // crossed and its second word is 2.
    if (!previous.isCrossed) {
        return Require(cell.isCrossed, "[INFO] false prev index != current index!") &&
               Require(cell.indexWordCross == previous.indexWord,
                       "[INFO] false  prev index != current indexWordCross!!");
    }
    if (cell.indexWord == previous.indexWordCross)
        return true;
    // The letter before belongs to two words here, so either of them may be this cell's second
    // word.
    return Require(cell.isCrossed, "[INFO] false pre cross index != current index!") &&
           Require(cell.indexWordCross == previous.indexWordCross || cell.indexWordCross == previous.indexWord,
                   "[INFO] false pre cross index != current indexWordCross!");
}

} // namespace

bool VerifyMatrixData::VerifyData(const MatrixBoxs& matrix, const Words& words)
{
    totalWordsInLevel = 0;
    found.clear();
    // Both passes run before their results are joined, so a complaint about the rows does not keep
    // the columns from being checked and logged.
    const bool rowsAreSound = VerifyDataHorizontal(matrix, words);
    const bool columnsAreSound = VerifyMapVertical(matrix, words);

    // The count alone would let a word that stands twice make up for a missing one.
    const auto standsOnce = [&](const std::string& word) {
        return std::ranges::count(found, UpperCaseWord(word)) == 1;
    };
    // A list that repeats a word cannot pass: two runs of it fail standsOnce, and a single run
    // misses the total.
    return rowsAreSound && columnsAreSound && totalWordsInLevel == std::ssize(words) &&
           std::ranges::all_of(words, standsOnce);
}

bool VerifyMatrixData::isDependenceWord(const MatrixBoxs& matrix, int i, int j)
{
    return i >= 0 && j >= 0 && !matrix.HasLetter(i - 1, j) && !matrix.HasLetter(i + 1, j) &&
           !matrix.HasLetter(i, j - 1) && !matrix.HasLetter(i, j + 1);
}

bool VerifyMatrixData::IsWordInLevel(const std::string& run, const Words& words)
{
    // Only the listed words are brought to upper case, so the matrix itself has to hold upper-case
    // letters to match.
    const auto isRun = [&](const std::string& word) { return UpperCaseWord(word) == run; };
    if (!Require(std::ranges::any_of(words, isRun), "IsWordInLevel false!"))
        return false;
    ++totalWordsInLevel;
    found.push_back(run);
    return true;
}

bool VerifyMatrixData::Scan(const MatrixBoxs& matrix, const Words& words, bool isHorizontal)
{
    const int lines = isHorizontal ? matrix.Width() : matrix.Height();
    const int length = isHorizontal ? matrix.Height() : matrix.Width();
    for (int line = 0; line < lines; ++line) {
        std::string run;
        const ItemBox* previous = nullptr;
        for (int position = 0; position < length; ++position) {
            const auto& cell = isHorizontal ? matrix.At(line, position) : matrix.At(position, line);
            if (!cell.IsEmpty()) {
                // previous is set only while a run is open, so letters on either side of a gap are
                // not compared.
                if (previous && !ContinuesWord(*previous, cell))
                    return false;
                run += cell.value;
                previous = &cell;
            } else if (previous) {
                if (!IsRunSound(matrix, run, *previous, words))
                    return false;
                run.clear();
                previous = nullptr;
            }
        }
    }
    return true;
}

bool VerifyMatrixData::IsRunSound(const MatrixBoxs& matrix, const std::string& run, const ItemBox& last,
                                  const Words& words)
{
    // A letter of a word across is a run of one in the column pass unless something stands above
    // or below it. It needs a neighbour in some direction and is not counted as a word.
    if (run.size() == 1)
        return Require(!isDependenceWord(matrix, last.x, last.y), "[INFO] false isDependenceWord!");
    return Require(IsWordInLevel(run, words), "[INFO] false currentWord!");
}

} // namespace quorvel
