#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What both the game and the server read of the product catalogue: its product ids, prices and which products are
// bought once. The game reads every other field of it itself.

namespace quorvel::wire {

/// Every SKU of the catalogue begins with it; the store's product id is the SKU without it.
inline constexpr std::string_view StorePrefix = "orvane.studio.game.";

/// The SKU with the first occurrence of the store prefix removed; unchanged without one.
std::string StripStorePrefix(std::string_view sku);

/// Products bought once, which the store restores: a SKU that contains any of these names.
inline constexpr std::string_view NonConsumableNames[] = {"removeads", "removeadsoffer", "removeads599",
                                                          "removeadssale", "adsoffer599"};
bool IsNonConsumable(std::string_view sku);

struct CatalogueEntry {
    /// The catalogue's key.
    std::string Name;
    /// The store's product id.
    std::string ProductId;
    /// In US cents.
    std::int64_t Cost = 0;
};

/// The catalogue's entries in its order, from its text: one JSON object of products by name.
Result<std::vector<CatalogueEntry>> ReadCatalogue(std::string_view text);

/// The first entry with that product id, or nothing.
std::optional<CatalogueEntry> FindProduct(const std::vector<CatalogueEntry>& catalogue, std::string_view productId);

} // namespace quorvel::wire
