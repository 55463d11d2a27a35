#include "server/api/AttemptLimits.h"

#include <algorithm>

namespace quorvel::server {

bool AttemptLimits::Allow(std::string_view key)
{
    if (lifted)
        return true;
    const auto now = std::chrono::steady_clock::now();
    const std::scoped_lock lock(mutex);
    // Full buckets are forgotten now and then, so that a flood of addresses cannot grow the map without end.
    if (buckets.size() > 100'000) {
        std::erase_if(buckets, [&](const auto& entry) {
            return entry.second.tokens + double((now - entry.second.filled) / rule.refill) >= rule.burst;
        });
    }
    auto [found, made] = buckets.try_emplace(std::string(key), Bucket{.tokens = rule.burst, .filled = now});
    Bucket& bucket = found->second;
    const double earned = std::chrono::duration<double>(now - bucket.filled) / rule.refill;
    bucket.tokens = std::min(rule.burst, bucket.tokens + earned);
    bucket.filled = now;
    if (bucket.tokens < 1)
        return false;
    bucket.tokens -= 1;
    return true;
}

} // namespace quorvel::server
