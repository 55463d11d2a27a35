#pragma once

#include "game/board/BoardGrid.h"

namespace quorvel {

/// The hidden letters that moles could stand on.
struct MoleCandidates {
    std::vector<LetterInfo> plain;
    std::vector<LetterInfo> starred;
};

/// A cell for each mole, drawn at random; fewer when the candidates run out. Starred cells are a last resort, and
/// the `last` cells are avoided while there are twice as many cells as moles.
std::vector<LetterInfo> ChooseMoleCells(MoleCandidates candidates, const std::vector<LetterInfo>& last, int moles);

/// From two thirds of a level's words on, the next new type is gold.
bool IsGoldMoleDue(int wordsFound, int wordsInLevel);

} // namespace quorvel
