/*
 * Takes a purchase from the player's confirmation to a receipt, with a list of unfinished
 * purchases that outlives the process. A confirmed purchase enters the list, waits until a
 * checkpoint has written it, and is then sent to the backend. A receipt fills in the entry's order
 * id, by which the game later finishes it and so removes it; until then, resuming sends the entry
 * again under the same purchase id. One flag admits a single new purchase at a time and also holds
 * back resuming.
 */
#include "platform/local/SandboxStore.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/data/Record.h"
#include "engine/storage/Saves.h"
#include "platform/Platform.h"
#include "wire/Purchases.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace quorvel {

QUORVEL_RECORD(SandboxStore::Pending, PurchaseId, ProductId, OrderId)

namespace {

constexpr auto PendingFile = "StorePurchases.json";

struct StoredPurchases {
    std::vector<SandboxStore::Pending> Pending;
};
QUORVEL_RECORD(StoredPurchases, Pending)

/// Runs `action` in the first frame in which the checkpoint is written.
void AfterWritten(const Lifetime& owner, Saves::Ticket checkpoint, Action action)
{
    if (Saves::IsWritten(checkpoint)) {
        action();
        return;
    }
    // The wait repeats itself once a frame, and ends without running the action when the owner is
    // gone. When the checkpoint is already written, the action runs inside the call instead.
    Ref<const Lifetime> alive(owner);
    PostToNextFrame(owner, [alive, checkpoint, action = std::move(action)] {
        if (alive)
            AfterWritten(*alive, checkpoint, action);
    });
}

StoreReceipt ToReceipt(const wire::PurchaseReceipt& receipt)
{
    return {
        .ProductId = receipt.ProductId, .OrderId = receipt.OrderId, .Cost = receipt.Cost, .Receipt = receipt.Receipt};
}

} // namespace

SandboxStore::SandboxStore()
{
    Load();
    // Confirmed and Forget change the list in memory and request a checkpoint; this step is what
    // puts the list in the file.
    Saves::AddStep(alive, [this] { Save(); });
}

void SandboxStore::Load()
{
    Saves::Read(PendingFile, [&](std::string_view bytes) {
        Result<StoredPurchases> stored = FromJson<StoredPurchases>(bytes);
        // Text that does not decode leaves the list as it was.
        if (!stored)
            return false;
        pending = std::move(stored->Pending);
        return true;
    });
}

void SandboxStore::Save() const
{
    // Nobody who has never bought anything gets a file, but an existing one is overwritten with an
    // empty list, or finished purchases would come back at the next start.
    if (pending.empty() && !Saves::Exists(PendingFile))
        return;
    if (const Status written = Saves::Write(PendingFile, ToJson(StoredPurchases{pending})); !written)
        Log::Warning("The store's purchases could not be kept: " + written.Message());
}

void SandboxStore::Purchase(const Lifetime& owner, const std::string& productId, Done done)
{
    // Refusals are posted, so the caller never hears done from within its own call to Purchase.
    const auto fail = [&](StoreFailure failure, std::string message) {
        PostToNextFrame(
            owner, [done, failure, message = std::move(message)] { done({.failure = failure, .message = message}); });
    };
    const auto product = std::ranges::find(products, productId, &StoreProduct::Id);
    if (product == products.end())
        return fail(StoreFailure::Failed, productId + " is not on sale");
    if (busy)
        return fail(StoreFailure::Unavailable, "Another purchase is under way");
    if (!sheet)
        return fail(StoreFailure::Unavailable, "The store's sheet cannot be shown");
    // Set before the sheet is called, since the sheet may answer at once and the answer clears it.
    busy = true;
    Ref<const Lifetime> caller(owner);
    // The product is copied because Register may replace the list while the sheet is open.
    sheet(*product, [this, caller, product = *product, done = std::move(done)](bool confirmed) {
        // If the owner went away while the sheet was open, even a confirmed purchase ends here,
        // before anything is kept or sent.
        if (!caller) {
            busy = false;
            return;
        }
        if (!confirmed) {
            busy = false;
            PostToNextFrame(*caller, [done] {
                done({.failure = StoreFailure::Cancelled, .message = "The player cancelled the purchase"});
            });
            return;
        }
        Confirmed(*caller, product, done);
    });
}

void SandboxStore::Confirmed(const Lifetime& owner, const StoreProduct& product, Done done)
{
    if (!injectedFailure.empty()) {
        busy = false;
        // The exchange empties the message, so it fails one confirmed purchase and the next goes
        // through unless it is set again.
        PostToNextFrame(owner, [done, message = std::exchange(injectedFailure, {})] {
            done({.failure = StoreFailure::Failed, .message = message});
        });
        return;
    }
    // Each 64-bit draw is padded to 16 hex digits, so 255 becomes 00000000000000ff and the id
    // always has 32 digits. The order id stays empty until the server answers.
    const Pending purchase{.PurchaseId = fmt::format("{:016x}{:016x}", ids(), ids()), .ProductId = product.Id};
    pending.push_back(purchase);
    Saves::RequestCheckpoint();
    // Sent only once it is kept, so that a purchase the server knows of is never one that the game has forgotten.
    Ref<const Lifetime> caller(owner);
    // The wait belongs to the store, not to the caller, so that it still runs and clears the flag
    // when the caller is gone. The purchase then stays in the list unsent, for ResumePending to
    // pick up.
    AfterWritten(alive, Saves::Current(), [this, purchase, caller, done = std::move(done)] {
        if (!caller) {
            busy = false;
            return;
        }
        // The flag is cleared first, so that done may itself start another purchase.
        Send(purchase, *caller, [this, done](const StoreResult& result) {
            busy = false;
            done(result);
        });
    });
}

// Serves first sends and repeats alike. The call is tied to the store's lifetime, so the list is
// brought up to date even when the caller has gone; only done depends on the caller.
void SandboxStore::Send(const Pending& purchase, const Lifetime& owner, Done done)
{
    Ref<const Lifetime> caller(owner);
    Platform().backend->Call(
        alive, wire::RecordPurchase{.PurchaseId = purchase.PurchaseId, .ProductId = purchase.ProductId},
        [this, caller, purchase, done = std::move(done)](const BackendAnswer<wire::PurchaseReceipt>& answer) {
            StoreResult result;
            if (answer) {
                result.receipt = ToReceipt(*answer);
                // The entry stays after a receipt, now with the order id that Finish looks for. If
                // the process ends before that, the next resend brings the order id again.
                for (Pending& kept : pending)
                    if (kept.PurchaseId == purchase.PurchaseId)
                        kept.OrderId = answer->OrderId;
            } else if (answer.fault.Code == wire::Errors::ConnectionFailed) {
                // The server may have recorded it: it stays, and is sent again at the next start.
                result = {.failure = StoreFailure::Unavailable, .message = answer.fault.Message};
            } else {
                // Any fault but a failed connection is taken as final: the entry goes and is not
                // sent again.
                Forget(purchase.PurchaseId);
                result = {.failure = answer.fault.Code == wire::Errors::ItemAlreadyOwned ? StoreFailure::AlreadyOwned
                                                                                         : StoreFailure::Failed,
                          .message = answer.fault.Message};
            }
            if (caller)
                done(result);
        });
}

void SandboxStore::Restore(const Lifetime& owner, std::function<void(std::optional<std::vector<StoreReceipt>>)> done)
{
    Ref<const Lifetime> caller(owner);
    Platform().backend->Call(alive, wire::ListPurchases{},
                             [caller, done = std::move(done)](const BackendAnswer<wire::Purchases>& answer) {
                                 if (!caller)
                                     return;
                                 // A failed call gives nullopt, whereas a player who owns nothing
                                 // gets an empty list.
                                 if (!answer)
                                     return done(std::nullopt);
                                 std::vector<StoreReceipt> owned;
                                 for (const wire::PurchaseReceipt& receipt : answer->NonConsumables)
                                     owned.push_back(ToReceipt(receipt));
                                 done(owned);
                             });
}

void SandboxStore::ResumePending(const Lifetime& owner, Delivered deliver)
{
    // The list may already hold the purchase under way, which Confirmed sends itself once it is
    // written.
    if (busy)
        return;
    // The loop walks a copy, since an answer can erase entries through Forget or Finish, and
    // erasing during the loop would invalidate its iterators.
    for (const Pending& purchase : std::vector(pending)) {
        Send(purchase, owner, [this, deliver, id = purchase.PurchaseId](const StoreResult& result) {
            // Sent twice, it is delivered once: the first delivery finishes it.
            if (result.receipt && std::ranges::find(pending, id, &Pending::PurchaseId) != pending.end())
                deliver(*result.receipt);
        });
    }
}

void SandboxStore::Finish(const StoreReceipt& receipt)
{
    // The lookup is by order id, so a receipt whose order is not in the list, such as one finished
    // before, changes nothing.
    const auto found = std::ranges::find(pending, receipt.OrderId, &Pending::OrderId);
    if (found == pending.end())
        return;
    Forget(found->PurchaseId);
}

void SandboxStore::Forget(const std::string& purchaseId)
{
    std::erase_if(pending, [&](const Pending& kept) { return kept.PurchaseId == purchaseId; });
    // The entry leaves memory at once but the file only with the checkpoint; a kill in between
    // leaves it to be loaded and resumed again.
    Saves::RequestCheckpoint();
}

} // namespace quorvel
