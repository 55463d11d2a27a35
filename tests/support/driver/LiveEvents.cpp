#include "support/driver/LiveEvents.h"

#include "events/race/WordRaceManager.h"
#include "monetization/store/LiveOpsMonetizationManager.h"
#include "support/driver/Sight.h"
#include "ui/framework/UIWrapper.h"

#include <fmt/format.h>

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
    // A tap can come while the button is still held by its claim hint, and the race's board gives up on the server
    // after five seconds of the game's clock, which the driver runs several times faster than a loaded server answers.
    // Either way the player taps again, as a person would.
    const auto deadline = std::chrono::steady_clock::now() + within;
    const auto shown = [] { return Sight().Shows("Congratulations!"); };
    const auto gaveUp = [] { return Sight().Shows("Please connect"); };
    const auto opened = [] {
        return UIWrapper::IsUIOpening(UIType::UIWordRace) || UIWrapper::IsUIOpening(UIType::UIWordRaceComplete);
    };
    const auto fail = [&] {
        const Ref<WordRaceManager> race = WordRaceManager::Instance();
        throw DriverFailure(fmt::format("no label shows \"Congratulations!\"; the race is in state {}, and the player "
                                        "sees:\n{}",
                                        race ? int(race->GetState()) : -1, Sight().Describe()));
    };
    while (true) {
        if (std::chrono::steady_clock::now() > deadline)
            fail();
        player.TapReally("Word race", within);
        try {
            WaitReally(
                player, [&] { return shown() || gaveUp() || opened(); }, "the tap was lost", std::chrono::seconds(5));
            WaitReally(
                player, [&] { return shown() || gaveUp(); }, "the board neither shows nor gives up", within);
        } catch (const DriverFailure&) {
            if (opened())
                fail();
            continue;
        }
        if (shown())
            return;
        player.Tap("OK");
        player.GetDevice().Wait(1);
        if (shown())
            return;
        if (Sight().Find("Close"))
            player.Tap("Close");
    }
}

void WaitForTheHolidayPictures(Player& player)
{
    const Ref<LiveOpsMonetizationManager> config = LiveOpsMonetizationManager::Instance();
    WaitReally(
        player,
        [&] {
            const auto today = config->FindTodayOffer();
            return today && config->IsHolidayOfferAssetReady(*today);
        },
        "the day's holiday and its pictures are in");
}

} // namespace quorvel
