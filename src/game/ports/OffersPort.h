#pragma once

#include "game/ports/Port.h"

namespace quorvel {

/// The timed offers of the shop.
struct OffersPort {
    virtual ~OffersPort() = default;

    virtual void LoadMonetizationConfigCloud(bool isCloud) {}
    /// In cents, over the last 30 days.
    virtual int CalculateSpendingUsdInt100() const { return 0; }
};

} // namespace quorvel
