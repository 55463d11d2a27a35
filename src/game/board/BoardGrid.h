#pragma once

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "game/levels/Chapter.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvel {

/// One letter of one word.
struct LetterInfo {
    int WordIndex = 0;
    int CharIndex = 0;

    bool operator==(const LetterInfo&) const = default;
};

/// One crossing cell, seen from both of its words.
struct CrossedLetterInfo {
    int WordIndex = 0;
    int CharIndex = 0;
    int CrossWordIndex = 0;
    int CrossCharIndex = 0;
};

/// A crossword's cells, words and crossings, with no scene in it.
struct BoardGrid {
    static constexpr int MaxCells = 99;
    // At scale 1.
    static constexpr float TileSize = 1.42f;
    static constexpr float TileGap = 0.075f;
    static constexpr float MaxScale = 2.2f;

    struct Cell {
        BoxInfo Info;
        /// From the middle of the grid, at scale 1.
        Vec2 Offset;
        int IndexInWord = 0;
        int IndexInWordCrossed = 0;
    };

    /// Fails unless the level's cells spell exactly these words, and there are no more than MaxCells.
    static Result<BoardGrid> Read(const Level& level, const std::vector<std::string>& words);

    /// The scale at which the tiles fill an area of that size, up to MaxScale.
    float GetScaleTileFixedScreen(Vec2 area) const;
    /// The same cell as its other word has it; nothing where no word crosses.
    std::optional<LetterInfo> OtherEnd(LetterInfo letter) const;

    int Rows = 0;
    int Columns = 0;
    /// Those with a letter, row by row, which is the order of every word's letters too.
    std::vector<Cell> Cells;
    std::vector<std::vector<BoxInfo>> WordsBoxInfos;
    std::vector<CrossedLetterInfo> CrossedLetterInfos;
};

} // namespace quorvel
