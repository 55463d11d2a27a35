/*
 * Places the weekly event's blocks and runs both tournaments' tokens through one shared path.
 * Solo() and Team() bundle a port, a reference to that tournament's own flag and a delay, so the
 * methods behind them need not know which tournament they serve. InitTokens has to succeed once
 * before ShowToken shows anything.
 */
#include "game/board/events/BoardTokens.h"

#include "game/board/ResultDisplay.h"
#include "game/play/GameCore.h"
#include "game/ports/TeamTournamentPort.h"
#include "game/ports/TournamentPort.h"

namespace quorvel {
namespace {

constexpr int BlockPercent = 35;

bool CanTakeBlock(const Ref<BoxComponent>& tile)
{
    return !tile->IsStarred() && !tile->HasBlock() && !tile->HasButterFly && !tile->IsWordCrossed;
}

} // namespace

void BoardTokens::SetupBlock()
{
    // Rounds down: 30 cells allow 10 blocks, 2 cells none.
    int blocksLeft = board.GetTotalCell() * BlockPercent / 100;
    // A word takes one block at most, so short boards may end below the quota.
    for (int w = board.WordCount() - 1; w >= 0 && blocksLeft > 0; --w) {
        const auto tiles = board.TilesOf(w);
        if (const auto free = std::ranges::find_if(tiles, CanTakeBlock); free != tiles.end()) {
            (*free)->EnableWEBlock();
            --blocksLeft;
        }
    }
}

BoardTokens::Tournament BoardTokens::Solo()
{
    return {.event = Port<TournamentPort>(), .isInit = isInitTournament, .delay = 1};
}

BoardTokens::Tournament BoardTokens::Team()
{
    return {.event = Port<TeamTournamentPort>(), .isInit = isInitTeamTournament, .delay = 0.65f};
}

void BoardTokens::InitTokens(Tournament tournament)
{
    if (tournament.isInit || !tournament.event.IsActive() || GameCore::Instance()->IsReplayLevel())
        return;
    tournament.event.CreateTokenPool(*board.Parts().ParentTrans);
    // The flag is a reference, so this reaches the member although the struct is a copy.
    tournament.isInit = true;
}

bool BoardTokens::CollectTokens(Tournament tournament, const std::vector<std::string>& words)
{
    if (GameCore::Instance()->IsReplayLevel())
        return false;
    InitTokens(tournament);
    bool isShown = false;
    for (const std::string& word : words)
        isShown |= ShowToken(tournament, board.FindWordIndex(word));
    return isShown;
}

bool BoardTokens::ShowToken(Tournament tournament, int w)
{
    // An unknown word has index -1 and no tiles; it must stop here, because GetWordCenter throws
    // for it.
    if (!tournament.isInit || board.TilesOf(w).empty())
        return false;
    tournament.event.CollectToken(board.GetWordCenter(w), board.GetScale(w), 1, tournament.delay);
    return true;
}

} // namespace quorvel
