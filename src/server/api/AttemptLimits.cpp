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

namespace quorvel::server {
namespace {

using std::chrono::milliseconds;

std::string PairKey(std::string_view account, std::string_view who)
{
    std::string key(account);
    key += '\n';
    key += who;
    return key;
}

/// The one guesser that stands for every stranger once the account's day of strangers' guesses is spent.
constexpr std::string_view Strangers = "strangers";

} // namespace

milliseconds GuessLimits::DelayAfter(int wrong, int free) const
{
    if (wrong < free)
        return milliseconds(0);
    const int doublings = std::min(wrong - free, 30);
    return std::min(rule.longest, rule.first * (std::int64_t{1} << doublings));
}

void GuessLimits::Forget(Clock::time_point now)
{
    // Now and then, so that a flood of addresses cannot grow the maps without end.
    if (pairs.size() > 100'000)
        std::erase_if(pairs, [&](const auto& entry) { return now - entry.second.last > std::chrono::hours(24); });
    if (accounts.size() > 100'000) {
        std::erase_if(accounts,
                      [&](const auto& entry) { return now - entry.second.dayStarted > std::chrono::hours(24); });
    }
}

GuessLimits::Pair& GuessLimits::PairOf(std::string_view account, std::string_view who, bool owner,
                                       Clock::time_point now)
{
    Account& state = accounts[std::string(account)];
    if (now - state.dayStarted >= std::chrono::hours(24)) {
        state.dayStarted = now;
        state.strangers = 0;
    }
    const bool overBudget = !owner && state.strangers >= rule.strangersPerDay;
    return pairs[PairKey(account, overBudget ? Strangers : who)];
}

milliseconds GuessLimits::Wait(std::string_view account, std::string_view who, bool owner)
{
    if (lifted)
        return milliseconds(0);
    const auto now = Clock::now();
    const std::scoped_lock lock(mutex);
    Forget(now);
    Pair& pair = PairOf(account, who, owner, now);
    if (pair.until > now)
        return std::max(milliseconds(1), std::chrono::ceil<milliseconds>(pair.until - now));
    if (!owner)
        ++accounts[std::string(account)].strangers;
    return milliseconds(0);
}

void GuessLimits::Failed(std::string_view account, std::string_view who, bool owner)
{
    if (lifted)
        return;
    const auto now = Clock::now();
    const std::scoped_lock lock(mutex);
    Account& state = accounts[std::string(account)];
    // Guesses are counted before they are tried: the one that spent the day's budget starts the shared wait, so that
    // no stranger guesses past the budget before waiting.
    const bool shared = !owner && state.strangers >= rule.strangersPerDay;
    Pair& pair = pairs[PairKey(account, shared ? Strangers : who)];
    ++pair.wrong;
    pair.last = now;
    pair.until = now + DelayAfter(pair.wrong, shared ? 1 : rule.free);
}

void GuessLimits::Succeeded(std::string_view account, std::string_view who)
{
    if (lifted)
        return;
    const std::scoped_lock lock(mutex);
    pairs.erase(PairKey(account, who));
}

} // namespace quorvel::server
