#pragma once

#include "game/levels/Chapter.h"

namespace quorvel {

/// A hand-made board. A word's index is its place in the order of adding.
struct Crossword {
    Crossword(int rows, int columns) : Grid{rows, columns, std::vector<BoxInfo>(rows * columns)} {}

    Crossword& Across(const std::string& word, int row, int column) { return Add(word, row * Grid.h + column, 1); }
    Crossword& Down(const std::string& word, int row, int column) { return Add(word, row * Grid.h + column, Grid.h); }

    ///     P L A N E T
    ///     A . N . A .
    ///     L . T . T .
    ///     . . . . . .
    ///     . T E N . .
    static Crossword Planet()
    {
        Crossword planet(5, 6);
        return planet.Down("ANT", 0, 2).Down("EAT", 0, 4).Down("PAL", 0, 0).Across("TEN", 4, 1).Across("PLANET", 0, 0);
    }
    enum PlanetWord { Ant, Eat, Pal, Ten, ThePlanet };

    Level Grid;
    std::vector<std::string> Words;

private:
    Crossword& Add(const std::string& word, int cell, int stride)
    {
        const auto index = static_cast<int>(Words.size());
        Words.push_back(word);
        for (const char letter : word) {
            BoxInfo& info = Grid.b.at(std::exchange(cell, cell + stride));
            info = info.IsEmpty() ? BoxInfo{{letter}, index} : BoxInfo{info.v, info.i, true, index};
        }
        return *this;
    }
};

} // namespace quorvel
