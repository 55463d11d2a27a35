#pragma once

#include "engine/core/DateTime.h"
#include "game/ports/Port.h"

#include <string>

namespace quorvel {

struct ShopItemData;

/// What the screens ask of the shop and its offers. Off, nothing is on sale.
struct ShopPort {
    virtual ~ShopPort() = default;

    /// Closes the shop as its own button would.
    virtual void Hide() {}

    virtual bool IsAvaiable(const ShopItemData& product) const { return false; }
    virtual bool IsLoopBundleV2Active(const ShopItemData& product, int index) const { return false; }
    virtual bool IsWelcomeAndMilestoneBundleActive(const ShopItemData& product, const std::string& name) const
    {
        return false;
    }
    virtual bool IsHolidayOfferActive(const ShopItemData& product) const { return false; }
    virtual bool IsRemoveAdsSale299(const ShopItemData& product) const { return false; }
    /// The earliest moment for an offer that never started.
    virtual DateTime TimeStartBundle(const ShopItemData& product) const { return {}; }
};

} // namespace quorvel
