#include "support/driver/LiveEvents.h"

#include "events/race/WordRaceManager.h"
#include "support/driver/Sight.h"

#include <chrono>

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
    // The race's board gives up on the server after five seconds of the game's clock, which the driver runs several
    // times faster than a loaded server answers. A board that gave up is closed and opened again, as a player would.
    const auto deadline = std::chrono::steady_clock::now() + within;
    const auto shown = [] { return Sight().Shows("Congratulations!"); };
    while (true) {
        player.TapReally("Word race", within);
        WaitReally(
            player, [&] { return shown() || Sight().Shows("Please connect"); },
            "the race's board neither shows nor gives up", within);
        if (shown())
            return;
        if (std::chrono::steady_clock::now() > deadline)
            throw DriverFailure("no label shows \"Congratulations!\"");
        player.Tap("OK");
        player.GetDevice().Wait(1);
        if (shown())
            return;
        if (Sight().Find("Close"))
            player.Tap("Close");
    }
}

} // namespace quorvel
