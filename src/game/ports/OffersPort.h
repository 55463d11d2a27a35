#pragma once

#include "game/ports/Port.h"

namespace quorvel {

struct ShopItemData;

/// The timed offers of the shop.
struct OffersPort {
    virtual ~OffersPort() = default;

    virtual void LoadMonetizationConfigCloud(bool isCloud) {}
    /// The effects of a bought product on the offers themselves.
    virtual void OnPurchase(const ShopItemData& product) {}
    /// In cents, over the last 30 days.
    virtual int CalculateSpendingUsdInt100() const { return 0; }
};

} // namespace quorvel
