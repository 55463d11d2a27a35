#pragma once

#include "platform/Store.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace quorvel {

/// The desktop's store: nothing is charged. The player confirms each purchase on the store's own sheet; the game's
/// server then records it and issues its receipt, and restores the non-consumables of the signed-in player, so that
/// they follow the account to another machine.
///
/// A confirmed purchase is kept in the data folder, and sent only once that is written, under an id of its own, until
/// the game has granted it: a purchase cut short by a kill is sent again at the next start and delivered then, and
/// the server records it once whatever the number of sends.
class SandboxStore final : public Store {
public:
    /// Shows the sheet for `product`, and calls `answer` once: true when the player confirmed.
    using Sheet = std::function<void(const StoreProduct& product, std::function<void(bool confirmed)> answer)>;

    SandboxStore();

    /// Whoever draws the sheet sets it; without one, nothing can be bought.
    void SetSheet(Sheet drawSheet) { sheet = std::move(drawSheet); }
    /// For tests: the next confirmed purchases fail with this message, before anything is recorded.
    void FailNextPurchase(std::string message) { injectedFailure = std::move(message); }

    bool IsAvailable() const override { return true; }
    void Register(std::vector<StoreProduct> newProducts) override { products = std::move(newProducts); }
    void Purchase(const Lifetime& owner, const std::string& productId,
                  std::function<void(const StoreResult&)> done) override;
    void Restore(const Lifetime& owner, std::function<void(std::optional<std::vector<StoreReceipt>>)> done) override;
    void ResumePending(const Lifetime& owner, Delivered deliver) override;
    void Finish(const StoreReceipt& receipt) override;

    struct Pending {
        std::string PurchaseId;
        std::string ProductId;
        /// Known once the server has answered.
        std::string OrderId;
    };

private:
    using Done = std::function<void(const StoreResult&)>;

    void Load();
    void Save() const;
    void Confirmed(const Lifetime& owner, const StoreProduct& product, Done done);
    void Send(const Pending& pending, const Lifetime& owner, Done done);
    void Forget(const std::string& purchaseId);

    std::vector<StoreProduct> products;
    std::vector<Pending> pending;
    Sheet sheet;
    std::string injectedFailure;
    /// A purchase is between its sheet and its answer.
    bool busy = false;
    std::mt19937_64 ids{std::random_device{}()};
    Lifetime alive;
};

} // namespace quorvel
