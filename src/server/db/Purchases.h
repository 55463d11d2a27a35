#pragma once

#include "server/db/Sql.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The purchases that players made in the sandbox store.

namespace quorvel::server::db {

struct Purchase {
    std::string player;
    /// The client's id of the purchase, unique per player.
    std::string purchaseId;
    std::string orderId;
    std::string product;
    std::int64_t cost = 0;
    bool consumable = true;
    std::int64_t purchased = 0;
};

/// The player's purchase of that id, or nothing.
Result<std::optional<Purchase>> FindPurchase(Transaction& transaction, std::string_view player,
                                             std::string_view purchaseId);
/// Records it; false when the player already has a purchase of that id, which stays as it was.
Result<bool> AddPurchase(Transaction& transaction, const Purchase& purchase);
/// In one statement: the player's purchase of that id, if there is one, and their non-consumable purchases, the
/// oldest first.
Result<std::vector<Purchase>> FindPurchaseAndNonConsumables(Transaction& transaction, std::string_view player,
                                                            std::string_view purchaseId);
/// The player's non-consumable purchases, the oldest first.
Result<std::vector<Purchase>> ReadNonConsumables(Transaction& transaction, std::string_view player);

} // namespace quorvel::server::db
