#pragma once

#include "game/levels/WordLevelData.h"
#include "tools/layout/LayoutChoice.h"
#include "tools/layout/MatrixBoxs.h"

#include <string>
#include <vector>

namespace quorvel {

/// Where the words hung on a spine may meet it.
enum class SpineCrossing { AnyLetter, FirstOrLastLetter };

/// Lays a level's words out as a crossword: a first word, the seed; a pass that hangs the others on letters already
/// placed; and a row of its own for each word left over.
///
/// A layout is not checked here: see VerifyMatrixData. A seed or leftover word that runs off the matrix throws
/// std::out_of_range, and so do the cell tests for a cell on its edge.
class LayoutGenerator {
public:
    /// Its words must be prepared: see SortLevelDataIncrease.
    WordLevelData levelData;
    /// Words of the level that must cross nothing. They go straight to the leftover rows.
    std::vector<std::string> heldBack;

    MatrixBoxs matrixBoxs;
    /// The words that the last layout did not cross.
    std::vector<std::string> listWordsInLevel;
    int totalNumberFounded = 0;

    /// The cell of the seed's first letter.
    static constexpr int currentMatrixBoxsX = 10;
    static constexpr int currentMatrixBoxsY = 10;

    static WordLevelData& SortLevelDataIncrease(WordLevelData& level) { return PrepareWords(level); }
    /// 0, with an error logged, for a word that is not in the level.
    int IndexWordInListWordsOfLevel(const std::string& word) const;

    /// A whole layout, on an emptied matrix.
    void GenerateLevel(int indexCheck, bool isVertical);
    /// GenerateLevel, and how it turned out.
    ConditionCheckBestWay GetAllListWayCanGenerate(int indexCheck, bool isVertical);
    /// A whole layout in which words are first hung directly on the seed, never on two neighbouring letters.
    void GenerateFromSpine(int indexSpine, bool isVertical, SpineCrossing crossing);

    /// The crossing pass. It ends early when it reaches the edge of the matrix.
    void AutoGenerateAllCaseLeft();
    /// The leftover rows: the first one two rows under the lowest letter, the others directly under it.
    void GenerateWordsLeft();
    int LowestRowMatrixHasValue() const { return matrixBoxs.GetLowestRowInMatrix(); }

    /// There is room on both sides of the cell's word.
    bool IsItemCanGenerateCrossWord(const ItemBox& cell) const;
    /// A crossing word could begin or end in the cell.
    bool IsOneSideItemCanGenerateCrossWord(const ItemBox& cell) const;
    bool IsUpSideItemCanGenerateWord(const ItemBox& cell) const { return IsSideFree(cell, Down * -1); }
    bool IsDownSideItemCanGenerateWord(const ItemBox& cell) const { return IsSideFree(cell, Down); }
    bool IsLeftSideItemCanGenerateWord(const ItemBox& cell) const { return IsSideFree(cell, Across * -1); }
    bool IsRightSideItemCanGenerateWord(const ItemBox& cell) const { return IsSideFree(cell, Across); }

    /// The positions at which the word has the cell's letter.
    static std::vector<int> IsWordCrossed(const ItemBox& cell, const std::string& word);

    // Each places one word through a cell of the matrix, the longest that fits, and says whether it did.
    bool GenerateWordCrossItem(ItemBox& cell) { return CrossWithAnyWord(cell, false); }
    bool GenerateWordCrossOneItemSide(ItemBox& cell);
    bool GenerateWordCrossItemVertical(const std::string& word, ItemBox& cell, int indexCross);
    bool GenerateWordCrossItemHorizontal(const std::string& word, ItemBox& cell, int indexCross);

private:
    /// A distance on the matrix.
    struct Step {
        int x = 0;
        int y = 0;

        constexpr Step operator*(int times) const { return {x * times, y * times}; }
        constexpr Step operator+(Step other) const { return {x + other.x, y + other.y}; }
        /// The other axis.
        constexpr Step Turned() const { return {y, x}; }
        constexpr WordDirection Direction() const { return x ? WordDirection::Vertical : WordDirection::Horizontal; }
    };
    static const Step Down;
    static const Step Across;

    bool IsEmptyAt(const ItemBox& cell, Step offset) const;
    bool IsRowOfThreeEmpty(const ItemBox& cell, Step side) const;
    bool IsSideFree(const ItemBox& cell, Step side) const;

    void PlaceSeed(int indexWord, Step step);
    void Finish();
    bool HangOnSpine(ItemBox& cell, Step step, SpineCrossing crossing);
    bool CrossAt(ItemBox& cell);
    bool CrossWithAnyWord(ItemBox& cell, bool atEndsOnly);
    bool TryCross(const std::string& word, const ItemBox& cell, int indexCross, Step step);
    bool Fits(const std::string& word, const ItemBox& cell, int indexCross, Step step) const;
    void Place(std::string word, const ItemBox& cell, int indexCross, Step step);
    void Write(const std::string& word, int x, int y, Step step);
};

inline constexpr LayoutGenerator::Step LayoutGenerator::Down{1, 0};
inline constexpr LayoutGenerator::Step LayoutGenerator::Across{0, 1};

} // namespace quorvel
