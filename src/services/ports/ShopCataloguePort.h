#pragma once

#include "game/ports/Port.h"
#include "game/profile/ShopItemData.h"

#include <vector>

namespace quorvel {

/// What the analytics table asks of the shop's catalogue, to follow how long a bought pack lasts. Off, there are no
/// packs, so no purchase opens a record.
struct ShopCataloguePort {
    virtual ~ShopCataloguePort() = default;

    virtual std::vector<ShopItemData> GetPackages() const { return {}; }
    /// A product that removes the ads and grants nothing to use up.
    virtual bool IsJustRemoveAds(const ShopItemData& product) const { return false; }
};

} // namespace quorvel
