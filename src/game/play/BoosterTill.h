#pragma once

#include "game/hubs/GameTypes.h"

namespace quorvel {

class GameCore;

/// Takes the price of a hint, a firecracker or a bullseye: a free one if the player has any, else coins.
class BoosterTill {
public:
    BoosterTill(GameCore& core, ItemType booster);

    bool CanPay() const;
    /// Opens the shop when the player cannot.
    bool CanPayOrOpenShop() const;
    void Pay() const;

private:
    struct Offer;
    static const Offer& OfferOf(ItemType booster);

    GameCore& core;
    const Offer& offer;
};

} // namespace quorvel
