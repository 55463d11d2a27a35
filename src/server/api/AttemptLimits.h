#pragma once

#include "engine/core/Result.h"
#include "server/Clock.h"
#include "server/db/Sql.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quorvel::server {

/// What the limits count an address by: an IPv4 address itself (also written as IPv6), an IPv6 address by its /64,
/// which one subscriber holds whole; anything else as it is.
std::string AddressKeyOf(std::string_view address);

/// A bucket for each key that holds `burst` attempts and refills one every `refill`.
struct AttemptRule {
    double burst = 20;
    std::chrono::milliseconds refill{3000};
};

/// How often something may be tried, per key (an address, an account, a player), in real time.
class AttemptLimits {
public:
    using Rule = AttemptRule;

    explicit AttemptLimits(Rule rule = {}, RealClock clock = {}) : rule(rule), clock(std::move(clock)) {}

    /// Takes `cost` attempts from the key's bucket; false, taking none, when it holds fewer. Always true while lifted.
    bool Allow(std::string_view key, double cost = 1);

    /// For load tests on loopback, where every client shares one address.
    void Lift() { lifted = true; }

private:
    struct Bucket {
        double tokens = 0;
        std::chrono::steady_clock::time_point filled;
    };

    const Rule rule;
    const RealClock clock;
    bool lifted = false;
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
};

} // namespace quorvel::server

namespace quorvel::server {

/// How sign-in guesses are limited.
struct GuessRule {
    /// Guesses that one address (or one player's device) may get wrong before it waits.
    int free = 5;
    /// The first wait, which doubles with each wrong guess after it, up to `longest`.
    std::chrono::milliseconds first{1000};
    std::chrono::milliseconds longest{std::chrono::minutes(15)};
    /// Guesses a day that reach an account from addresses that never signed in to it; past that they share one wait.
    int strangersPerDay = 100;
};

/// Sign-in guesses, per account and per whoever guesses: an address, or the player of the device that asks. Each pair
/// counts its own wrong guesses, so that no one else's guesses make the owner wait; those from strangers (addresses
/// that never signed in to the account) are also bounded for the account as a whole. A refusal is never lasting: it
/// says how long to wait. The counts are kept in the database, in real time, so that every instance on it meets the
/// one budget and the one wait, and a restart forgives nothing; who signed in before is kept there too
/// (db::IsKnownGuesser).
class GuessLimits {
public:
    using Rule = GuessRule;

    explicit GuessLimits(db::Database& database, Rule rule = {}) : database(database), rule(rule) {}

    /// How long `guesser` (the hash of an address or a device's player) must wait before its next guess at
    /// `account`; zero when it may guess now. A guess let through is counted as wrong before it is tried, so that
    /// guesses at once, on any instance, meet the same count; a right one is then forgiven. `owner` is true for the
    /// account's own player, or an address that signed in to it before.
    Result<std::chrono::milliseconds> Take(std::string_view account, std::string_view guesser, bool owner);
    /// The guess was right: `guesser` owes nothing. In the transaction that notes the sign-in.
    Status Forgive(db::Transaction& transaction, std::string_view account, std::string_view guesser) const;

    /// For load tests on loopback, where every client shares one address: nothing is counted or kept.
    void Lift() { lifted = true; }
    bool Lifted() const { return lifted; }

private:
    std::chrono::milliseconds DelayAfter(std::int64_t wrong, int free) const;

    db::Database& database;
    const Rule rule;
    const RealClock clock;
    bool lifted = false;
};

} // namespace quorvel::server
