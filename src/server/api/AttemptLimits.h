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
/// says how long to wait. Who signed in before is kept in the database (db::IsKnownGuesser), so that every instance
/// knows the owner; the counts are each instance's own.
class GuessLimits {
public:
    using Rule = GuessRule;

    explicit GuessLimits(Rule rule = {}) : rule(rule) {}

    /// How long `who` must wait before its next guess at `account`; zero when it may guess now, and the guess is
    /// counted. `owner` is true for the account's own player, or an address that signed in to it before.
    std::chrono::milliseconds Wait(std::string_view account, std::string_view who, bool owner);
    /// The guess was wrong.
    void Failed(std::string_view account, std::string_view who, bool owner);
    /// The guess was right: `who` owes nothing.
    void Succeeded(std::string_view account, std::string_view who);

    /// For load tests on loopback, where every client shares one address.
    void Lift() { lifted = true; }

private:
    using Clock = std::chrono::steady_clock;

    struct Pair {
        int wrong = 0;
        Clock::time_point until;
        Clock::time_point last;
    };
    struct Account {
        /// The strangers' guesses of this day, counted from `dayStarted`.
        int strangers = 0;
        Clock::time_point dayStarted;
    };

    Pair& PairOf(std::string_view account, std::string_view who, bool owner, Clock::time_point now);
    std::chrono::milliseconds DelayAfter(int wrong, int free) const;
    void Forget(Clock::time_point now);

    const Rule rule;
    bool lifted = false;
    mutable std::mutex mutex;
    std::unordered_map<std::string, Pair> pairs;
    std::unordered_map<std::string, Account> accounts;
};

} // namespace quorvel::server
