/*
 * Grows a crossword on the matrix from one seed word. PlaceSeed empties the matrix and refills
 * `listWordsInLevel` with the words still to cross; the crossing passes take words out of that
 * list as they place them, and Finish puts what remains on rows of their own. Letters are written
 * by Write, while Place also keeps the list and `totalNumberFounded` in step with the matrix.
 * Steps are (row, column) offsets, so the same routines serve both directions.
 */
#include "tools/layout/LayoutGenerator.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace quorvel {

namespace {

int Length(const std::string& word)
{
    return static_cast<int>(word.size());
}

} // namespace

int LayoutGenerator::IndexWordInListWordsOfLevel(const std::string& word) const
{
    const auto found = std::ranges::find(levelData.Words, word);
    if (found != levelData.Words.end())
        return static_cast<int>(found - levelData.Words.begin());
    Log::Error("not found in list");
    return 0;
}

void LayoutGenerator::GenerateLevel(int indexCheck, bool isVertical)
{
    PlaceSeed(indexCheck, isVertical ? Down : Across);
    Finish();
}

ConditionCheckBestWay LayoutGenerator::GetAllListWayCanGenerate(int indexCheck, bool isVertical)
{
    GenerateLevel(indexCheck, isVertical);
    const auto bounds = matrixBoxs.Bounds();
    return {.indexCheck = indexCheck,
            .totalCrossedWord = static_cast<int>(std::ranges::count_if(matrixBoxs.Cells(), &ItemBox::isCrossed)),
            .totalWordFound = totalNumberFounded,
            .widthBoxGenerated = bounds.rows,
            .heighBoxGenerated = bounds.columns,
            .isVertical = isVertical};
}

void LayoutGenerator::GenerateFromSpine(int indexSpine, bool isVertical, SpineCrossing crossing)
{
    const Step along = isVertical ? Down : Across;
    PlaceSeed(indexSpine, along);
    // Skipping a letter after a hit keeps the hung words from touching: after a word on letter 0,
    // letter 2 is tried next.
    for (int letter = 0; letter < Length(levelData.Words[indexSpine]);) {
        auto& cell = matrixBoxs.At(currentMatrixBoxsX + along.x * letter, currentMatrixBoxsY + along.y * letter);
        letter += HangOnSpine(cell, along.Turned(), crossing) ? 2 : 1;
    }
    Finish();
}

void LayoutGenerator::AutoGenerateAllCaseLeft()
{
    try {
        // Each placed word brings new letters to cross, so the sweep repeats until a full pass
        // places nothing.
        for (bool progress = true; progress && !listWordsInLevel.empty();) {
            progress = false;
            for (auto& cell : matrixBoxs.Cells()) {
                if (!cell.IsEmpty() && !cell.isCrossed && CrossAt(cell))
                    progress = true;
            }
        }
    } catch (const std::out_of_range&) {
        // The layout has reached the edge. What is placed stays, and the rest goes to the leftover rows.
    }
}

void LayoutGenerator::GenerateWordsLeft()
{
    // With the lowest letter on row 12, `row` starts at 13 and the increment in the loop puts the
    // first word on row 14, leaving row 13 blank.
    int row = LowestRowMatrixHasValue() + 1;
    for (const auto& word : listWordsInLevel) {
        if (++row >= matrixBoxs.Width()) {
            Log::Error(fmt::format("over data level: {}", levelData.NumericLevel));
            return;
        }
        // Written directly rather than through Place, so the word stays in `listWordsInLevel` and
        // out of `totalNumberFounded`. Erasing it would also upset this loop over the list.
        Write(word, row, currentMatrixBoxsY, Across);
    }
}

bool LayoutGenerator::IsItemCanGenerateCrossWord(const ItemBox& cell) const
{
    const Step side = cell.DirectionWordOfItemBox == WordDirection::Vertical ? Across : Down;
    return IsRowOfThreeEmpty(cell, side * -1) && IsRowOfThreeEmpty(cell, side);
}

bool LayoutGenerator::IsOneSideItemCanGenerateCrossWord(const ItemBox& cell) const
{
    switch (cell.DirectionWordOfItemBox) {
    case WordDirection::Vertical: return IsLeftSideItemCanGenerateWord(cell) || IsRightSideItemCanGenerateWord(cell);
    case WordDirection::Horizontal: return IsUpSideItemCanGenerateWord(cell) || IsDownSideItemCanGenerateWord(cell);
    default: return false;
    }
}

std::vector<int> LayoutGenerator::IsWordCrossed(const ItemBox& cell, const std::string& word)
{
    std::vector<int> positions;
    for (int position = 0; position < Length(word); ++position) {
        if (word[position] == cell.value)
            positions.push_back(position);
    }
    return positions;
}

bool LayoutGenerator::GenerateWordCrossOneItemSide(ItemBox& cell)
{
    // With room on one side only, the word has to begin or end in this cell, so only its first or
    // last letter may match.
    return IsOneSideItemCanGenerateCrossWord(cell) && CrossWithAnyWord(cell, true);
}

bool LayoutGenerator::GenerateWordCrossItemVertical(const std::string& word, ItemBox& cell, int indexCross)
{
    return TryCross(word, cell, indexCross, Down);
}

bool LayoutGenerator::GenerateWordCrossItemHorizontal(const std::string& word, ItemBox& cell, int indexCross)
{
    return TryCross(word, cell, indexCross, Across);
}

bool LayoutGenerator::IsEmptyAt(const ItemBox& cell, Step offset) const
{
    return matrixBoxs.At(cell.x + offset.x, cell.y + offset.y).IsEmpty();
}

bool LayoutGenerator::IsRowOfThreeEmpty(const ItemBox& cell, Step side) const
{
    // For a cell at (10, 10) and the side Down, this tests (11, 9), (11, 10) and (11, 11).
    const Step along = side.x ? Across : Down;
    return IsEmptyAt(cell, side + along * -1) && IsEmptyAt(cell, side) && IsEmptyAt(cell, side + along);
}

bool LayoutGenerator::IsSideFree(const ItemBox& cell, Step side) const
{
    return IsRowOfThreeEmpty(cell, side) && IsEmptyAt(cell, side * -1);
}

void LayoutGenerator::PlaceSeed(int indexWord, Step step)
{
    const auto& seed = levelData.Words.at(indexWord);
    listWordsInLevel = levelData.Words;
    listWordsInLevel.erase(listWordsInLevel.begin() + indexWord);
    for (const auto& word : heldBack)
        std::erase(listWordsInLevel, word);

    matrixBoxs.InitMatrixBox();
    Write(seed, currentMatrixBoxsX, currentMatrixBoxsY, step);
    totalNumberFounded = 1;
}

void LayoutGenerator::Finish()
{
    AutoGenerateAllCaseLeft();
    // Held-back words return only after the crossing pass, so that pass cannot pick them.
    listWordsInLevel.insert(listWordsInLevel.end(), heldBack.begin(), heldBack.end());
    if (!listWordsInLevel.empty())
        GenerateWordsLeft();
}

bool LayoutGenerator::HangOnSpine(ItemBox& cell, Step step, SpineCrossing crossing)
{
    // Nothing is tested for room: only the spine is there, and the words hung on it are a line apart.
    const auto hasLetter = [&](const std::string& word) { return word.find(cell.value) != word.npos; };
    const auto endsInLetter = [&](const std::string& word) {
        return word.starts_with(cell.value) || word.ends_with(cell.value);
    };
    if (crossing == SpineCrossing::AnyLetter) {
        const auto word = std::find_if(listWordsInLevel.rbegin(), listWordsInLevel.rend(), hasLetter);
        if (word != listWordsInLevel.rend())
            Place(*word, cell, static_cast<int>(word->find(cell.value)), step);
    } else if (const auto word = std::ranges::find_if(listWordsInLevel, endsInLetter); word != listWordsInLevel.end()) {
        Place(*word, cell, word->starts_with(cell.value) ? 0 : Length(*word) - 1, step);
    }
    // The seed's cells start uncrossed and each is visited once, so the flag tells whether a word
    // was hung here just now.
    return cell.isCrossed;
}

bool LayoutGenerator::CrossAt(ItemBox& cell)
{
    if (listWordsInLevel.empty())
        return false;
    // Room on both sides allows a crossing at any letter. Failing that, a word may still fit with
    // one of its ends in the cell.
    return (IsItemCanGenerateCrossWord(cell) && GenerateWordCrossItem(cell)) || GenerateWordCrossOneItemSide(cell);
}

bool LayoutGenerator::CrossWithAnyWord(ItemBox& cell, bool atEndsOnly)
{
    const auto direction = cell.DirectionWordOfItemBox;
    if (direction != WordDirection::Vertical && direction != WordDirection::Horizontal)
        return false;
    const Step step = direction == WordDirection::Vertical ? Across : Down;

    for (auto word = listWordsInLevel.rbegin(); word != listWordsInLevel.rend(); ++word) {
        for (const int position : IsWordCrossed(cell, *word)) {
            const bool isEnd = position == 0 || position == Length(*word) - 1;
            // Returning right after a hit matters: Place erases the word from the list, which
            // invalidates the iterator of the outer loop.
            if ((isEnd || !atEndsOnly) && TryCross(*word, cell, position, step))
                return true;
        }
    }
    return false;
}

// Fits does not compare the letter at `indexCross`, so the caller must pass a position where the
// word has the cell's letter, as IsWordCrossed returns.
bool LayoutGenerator::TryCross(const std::string& word, const ItemBox& cell, int indexCross, Step step)
{
    if (!Fits(word, cell, indexCross, step))
        return false;
    Place(word, cell, indexCross, step);
    return true;
}

bool LayoutGenerator::Fits(const std::string& word, const ItemBox& cell, int indexCross, Step step) const
{
    for (int letter = 0; letter < Length(word); ++letter) {
        const Step offset = step * (letter - indexCross);
        const auto& target = matrixBoxs.At(cell.x + offset.x, cell.y + offset.y);
        // A matching letter that is already there is shared and becomes a further crossing. Its
        // neighbours are not tested, since they may belong to the word it came from.
        if (letter == indexCross || target.value == word[letter])
            continue;
        // An empty cell must also have empty neighbours on both flanks, or the new letter would
        // touch another word sideways.
        if (!target.IsEmpty() || !IsEmptyAt(target, step.Turned() * -1) || !IsEmptyAt(target, step.Turned()))
            return false;
    }
    // The cells just before and after the word must hold no letter, or it would run on into
    // another. A 5-letter word with `indexCross` 2 tests the offsets -3 and 3.
    const Step before = step * (-indexCross - 1);
    const Step after = step * (Length(word) - indexCross);
    return !matrixBoxs.HasLetter(cell.x + before.x, cell.y + before.y) &&
           !matrixBoxs.HasLetter(cell.x + after.x, cell.y + after.y);
}

// The word is a copy because it usually comes from the list that it is about to leave.
void LayoutGenerator::Place(std::string word, const ItemBox& cell, int indexCross, Step step)
{
    // Backs up from the crossing to the first letter: crossing (10, 12) at letter 2 going down
    // starts at (8, 12).
    Write(word, cell.x - step.x * indexCross, cell.y - step.y * indexCross, step);
    ++totalNumberFounded;
    std::erase(listWordsInLevel, word);
}

void LayoutGenerator::Write(const std::string& word, int x, int y, Step step)
{
    // The index is into `levelData.Words`, which stays put while `listWordsInLevel` shrinks.
    const int index = IndexWordInListWordsOfLevel(word);
    for (int letter = 0; letter < Length(word); ++letter) {
        auto& cell = matrixBoxs.At(x + step.x * letter, y + step.y * letter);
        if (cell.IsEmpty()) {
            cell.value = word[letter];
            cell.indexWord = index;
            cell.DirectionWordOfItemBox = step.Direction();
        } else {
            // An occupied cell keeps its letter and its first word, and the new word becomes the
            // second. The letters are not compared here, so they must have been matched before.
            cell.isCrossed = cell.isMatchedCross = true;
            cell.indexWordCross = index;
            cell.DirectionWordOfItemBox = WordDirection::Crossed;
        }
    }
}

} // namespace quorvel
