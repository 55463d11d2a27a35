#pragma once

#include "engine/data/Record.h"
#include "wire/Accounts.h"

#include <cstdint>
#include <string>
#include <vector>

// The purchases of the sandbox store. The server keeps each purchase under the player who made it, prices it from the
// catalogue that it reads from its own installed assets, and issues its receipt; the client's figures are never
// taken.

namespace quorvel::wire {

/// Limits of the purchase operations.
struct PurchaseLimits {
    static constexpr std::size_t IdBytes = 64;
};

/// The player confirmed a purchase. `PurchaseId` is made by the client once, when the purchase is confirmed, and
/// kept until it is delivered: a request sent again after a lost answer, or after the game was killed, records
/// nothing new and answers with the first receipt.
struct RecordPurchase {
    /// 32 hexadecimal digits.
    std::string PurchaseId;
    /// The store's product id: the catalogue SKU without its prefix.
    std::string ProductId;
};
QUORVEL_RECORD(RecordPurchase, PurchaseId, ProductId)

/// A purchase as the server recorded it.
struct PurchaseReceipt {
    std::string OrderId;
    std::string ProductId;
    /// In US cents, from the server's catalogue.
    std::int64_t Cost = 0;
    bool Consumable = true;
    /// When it was recorded, by the server's clock: milliseconds since 1970, UTC.
    std::int64_t PurchaseTime = 0;
    /// The receipt: {"Store": ..., "TransactionID": ..., "Payload": text of {"json": text of {"orderId": ...}}}.
    std::string Receipt;
};
QUORVEL_RECORD(PurchaseReceipt, OrderId, ProductId, Cost, Consumable, PurchaseTime, Receipt)

/// The caller's non-consumable purchases, to restore them.
struct ListPurchases {};
QUORVEL_RECORD(ListPurchases)

struct Purchases {
    /// The oldest first; one per product.
    std::vector<PurchaseReceipt> NonConsumables;
};
QUORVEL_RECORD(Purchases, NonConsumables)

} // namespace quorvel::wire

QUORVEL_OPERATION(RecordPurchase, PurchaseReceipt, Writes, Player)
QUORVEL_OPERATION(ListPurchases, Purchases, Reads, Player)
