#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quorvel::server {

/// A bucket for each key that holds `burst` attempts and refills one every `refill`.
struct AttemptRule {
    double burst = 20;
    std::chrono::milliseconds refill{3000};
};

/// How often logins and new accounts may be tried, per address and per account, in real time.
class AttemptLimits {
public:
    using Rule = AttemptRule;

    explicit AttemptLimits(Rule rule = {}) : rule(rule) {}

    /// Takes one attempt from the key's bucket; false when it is empty. Always true while lifted.
    bool Allow(std::string_view key);

    /// For load tests on loopback, where every client shares one address.
    void Lift() { lifted = true; }

private:
    struct Bucket {
        double tokens = 0;
        std::chrono::steady_clock::time_point filled;
    };

    const Rule rule;
    bool lifted = false;
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
};

} // namespace quorvel::server
