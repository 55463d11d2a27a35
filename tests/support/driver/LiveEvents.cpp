#include "support/driver/LiveEvents.h"

#include "events/race/WordRaceManager.h"

namespace quorvel {

void CloseTheRaceIntroduction(Player& player, std::chrono::seconds within)
{
    player.ExpectReally("Start race", within);
    player.Tap("Close");
}

void JoinTheRace(Player& player, std::chrono::seconds within)
{
    CloseTheRaceIntroduction(player, within);
    WordRaceManager::Instance()->StartNewRace({});
    WaitReally(
        player, [] { return WordRaceManager::Instance()->HasJoinedRace(); }, "the player joins", within);
}

void OpenTheRaceResult(Player& player, std::chrono::seconds within)
{
    player.Tap("Word race");
    player.ExpectReally("Congratulations!", within);
}

} // namespace quorvel
