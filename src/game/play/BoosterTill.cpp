/*
 * Settles the price of one booster from the player's profile. The constructor picks a fixed row
 * that ties the item to its coin price, its count of free ones and the names used in reports, and
 * the other methods read from that row. A till keeps no state beyond two references, so it can be
 * made on the spot for a single call. Pay checks no balance itself, so CanPay must hold just
 * before it.
 */
#include "game/play/BoosterTill.h"

#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/CoinCounterPort.h"
#include "game/ports/GameplayScreenPort.h"
#include "game/profile/UserProfile.h"
#include "utils/tracking/GameSettingsTracking.h"

namespace quorvel {

namespace Tracking = GameSettingsTracking;

struct BoosterTill::Offer {
    ItemType item;
    int price;
    // Yields a reference into the profile, so Pay can lower the count in place.
    int& (UserProfile::*freeOnes)();
    const char* name;
    const char* shopTrigger;
};

const BoosterTill::Offer& BoosterTill::OfferOf(ItemType booster)
{
    // In the order of ItemType.
    static constexpr auto Offers = std::to_array<Offer>({
        {ItemType::HINT, GameSettings::HINT_PRICE, &UserProfile::NumberHintFree, Tracking::Hint, "Out Of Hint"},
        {ItemType::BULLEYES, GameSettings::BULLEYES_PRICE, &UserProfile::NumberBulleyesFree, Tracking::Bullseye,
         "Out Of Bulleyes"},
        {ItemType::FIRECRACK, GameSettings::FIRECRACK_PRICE, &UserProfile::NumberFirecrackFree, Tracking::Firecracker,
         "Out Of Firecrack"},
    });
    // The enum value is the index, so a reordered row would charge for the wrong booster. An item
    // beyond the table makes at() throw.
    return Offers.at(static_cast<std::size_t>(booster));
}

BoosterTill::BoosterTill(GameCore& core, ItemType booster) : core(core), offer(OfferOf(booster)) {}

bool BoosterTill::CanPay() const
{
    // One free booster is enough whatever the coins, and coins equal to the price also pass.
    return std::invoke(offer.freeOnes, core.Profile()) > 0 || core.Profile().Coin() >= offer.price;
}

bool BoosterTill::CanPayOrOpenShop() const
{
    if (CanPay())
        return true;
    constexpr int CoinsTab = 1;
    Port<CoinCounterPort>().OpenShop(offer.shopTrigger, CoinsTab, true);
    // False keeps the time already counted, so a resumed timer goes on from there.
    core.StopAdsBreakTimer(false);
    return false;
}

void BoosterTill::Pay() const
{
    const int level = core.GetLevelTracking();
    if (int& freeOnes = std::invoke(offer.freeOnes, core.Profile()); freeOnes > 0) {
        --freeOnes;
        Port<GameplayScreenPort>().UpdateBoosterInfo(offer.item);
        GameE().ConsumeItem(offer.item, 1);
    } else {
        // A bought booster is reported as one gained, and then as one spent by the line that both
        // branches share.
        core.Profile().AddCoin(-offer.price, Tracking::BuyBooster, Tracking::BuyBooster, level, -1, true);
        GameE().VirtualCurrencyEarn(Tracking::ActionPhase, offer.name, 1, level, -1);
    }
    GameE().VirtualCurrencySpend(offer.name, 1, Tracking::TriggerBooster, level);
}

} // namespace quorvel
