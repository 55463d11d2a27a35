#pragma once

#include "engine/core/Lifetime.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

/// A product as the store sells it.
struct StoreProduct {
    /// The store's product id.
    std::string Id;
    bool Consumable = true;
    /// For the store's own sheet.
    std::string Title;
    std::string Price;
};

/// A purchase that the store has taken payment for.
struct StoreReceipt {
    std::string ProductId;
    std::string OrderId;
    /// In US cents.
    long long Cost = 0;
    /// The store's receipt text: {"Payload": text of {"json": text of {"orderId": ...}}, ...}.
    std::string Receipt;
};

enum class StoreFailure {
    None,
    /// The player closed the store's sheet.
    Cancelled,
    /// A product that is bought once is owned.
    AlreadyOwned,
    /// The store cannot sell now: no store, no network, another purchase under way.
    Unavailable,
    /// The store refused or failed.
    Failed,
};

struct StoreResult {
    std::optional<StoreReceipt> receipt;
    StoreFailure failure = StoreFailure::None;
    /// Why there is no receipt, for the log.
    std::string message;
};

/// The app store. Every answer comes once, on the main thread, in a later frame, and never once its owner is gone. The
/// default has no store: it sells nothing and every purchase and restore fails.
class Store {
public:
    using Delivered = std::function<void(const StoreReceipt&)>;

    virtual ~Store() = default;

    virtual bool IsAvailable() const { return false; }
    /// The products that may be bought, each once; registering again replaces them.
    virtual void Register(std::vector<StoreProduct> products) {}
    /// Asks the player through the store's own sheet, and takes the payment.
    virtual void Purchase(const Lifetime& owner, const std::string& productId,
                          std::function<void(const StoreResult&)> done);
    /// The non-consumables that the player owns, wherever they were bought; nothing when the store cannot say.
    virtual void Restore(const Lifetime& owner, std::function<void(std::optional<std::vector<StoreReceipt>>)> done);
    /// Purchases that were paid for but whose delivery an earlier run did not finish: each handed to `deliver`.
    virtual void ResumePending(const Lifetime& owner, Delivered deliver) {}
    /// The game has granted the purchase. Call it in the frame that makes the grant, so that one checkpoint holds the
    /// grant and the store's own record of it.
    virtual void Finish(const StoreReceipt& receipt) {}
};

} // namespace quorvel
