#pragma once

#include "engine/data/Record.h"

#include <string>
#include <vector>

namespace quorvel {

/// One cell of a board. `i` and `iw` are positions in the level's words as PrepareWords sorts them.
struct BoxInfo {
    /// The letter, in either case, or one blank.
    std::string v = " ";
    /// The word that the cell belongs to.
    int i = 0;
    /// Whether a second word crosses here.
    bool ic = false;
    /// That second word.
    int iw = 0;

    bool IsEmpty() const { return v == " "; }
    bool operator==(const BoxInfo&) const = default;
};
QUORVEL_RECORD(BoxInfo, v, i, ic, iw)

/// One board. Mind the names: `w` counts the rows and `h` the columns. An unused slot of a file has no cells.
struct Level {
    int w = 0;
    int h = 0;
    /// Row by row, empty cells included.
    std::vector<BoxInfo> b;

    const BoxInfo& At(int row, int column) const { return b.at(row * h + column); }
    bool operator==(const Level&) const = default;
};
QUORVEL_RECORD(Level, w, h, b)

/// A board file. These "chapters" count from 0 and hold a hundred levels each; they are not the player's chapters.
struct Chapter {
    static constexpr int Capacity = 100;

    std::vector<Level> ListLevelsInChapter;
};
QUORVEL_RECORD(Chapter, ListLevelsInChapter)

} // namespace quorvel
