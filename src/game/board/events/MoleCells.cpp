/*
 * Draws the moles' cells at random and tells when a gold one is due.
 */
#include "game/board/events/MoleCells.h"

#include "engine/core/Random.h"

namespace quorvel {

std::vector<LetterInfo> ChooseMoleCells(MoleCandidates candidates, const std::vector<LetterInfo>& last, int moles)
{
    std::vector<LetterInfo>& plain = candidates.plain;
    const auto isRoomy = [&] { return std::ssize(plain) >= 2 * std::ptrdiff_t{moles}; };
    if (!isRoomy())
        std::ranges::copy(std::exchange(candidates.starred, {}), std::back_inserter(plain));
    // Asked again, since starred cells may just have joined: 3 moles need 6 cells.
    if (isRoomy())
        std::erase_if(plain, [&](LetterInfo cell) { return std::ranges::count(last, cell) > 0; });

    Random().Shuffle(plain);
    Random().Shuffle(candidates.starred);
    // Behind the plain ones, so the cut below drops starred cells first.
    std::ranges::copy(candidates.starred, std::back_inserter(plain));
    plain.resize(std::clamp<std::ptrdiff_t>(moles, 0, std::ssize(plain)));
    return std::move(plain);
}

bool IsGoldMoleDue(int wordsFound, int wordsInLevel)
{
    // Of 10 words, 6.67 rounds to 7.
    return wordsFound >= RoundToInt(wordsInLevel / 3.0 * 2);
}

} // namespace quorvel
