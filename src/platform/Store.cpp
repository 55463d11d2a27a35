/*
 * Answers a purchase or a restore with failure in the next frame. The callbacks are called without
 * a check, so they must not be empty.
 */
#include "platform/Store.h"

#include "engine/core/MainThread.h"

namespace quorvel {

void Store::Purchase(const Lifetime& owner, const std::string&, std::function<void(const StoreResult&)> done)
{
    PostToNextFrame(owner, [done = std::move(done)] {
        done({.failure = StoreFailure::Unavailable, .message = "There is no store"});
    });
}

void Store::Restore(const Lifetime& owner, std::function<void(std::optional<std::vector<StoreReceipt>>)> done)
{
    PostToNextFrame(owner, [done = std::move(done)] { done(std::nullopt); });
}

} // namespace quorvel
