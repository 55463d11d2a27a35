#include "server/api/AttemptLimits.h"

#include "server/Context.h"
#include "server/db/Accounts.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>

namespace quorvel::server {

std::string AddressKeyOf(std::string_view address)
{
    const std::string text(address);
    in6_addr six{};
    if (inet_pton(AF_INET6, text.c_str(), &six) != 1)
        return text;
    if (IN6_IS_ADDR_V4MAPPED(&six)) {
        char four[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &six.s6_addr[12], four, sizeof four);
        return four;
    }
    std::memset(&six.s6_addr[8], 0, 8);
    char prefix[INET6_ADDRSTRLEN] = {};
    inet_ntop(AF_INET6, &six, prefix, sizeof prefix);
    return std::string(prefix) + "/64";
}

bool AttemptLimits::Allow(std::string_view key, double cost)
{
    if (lifted)
        return true;
    const auto now = clock ? clock() : std::chrono::steady_clock::now();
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
    if (bucket.tokens < cost)
        return false;
    bucket.tokens -= cost;
    return true;
}

} // namespace quorvel::server

namespace quorvel::server {
namespace {

using std::chrono::milliseconds;

/// The one guesser that stands for every stranger once the account's day of strangers' guesses is spent.
constexpr std::string_view Strangers = "strangers";

constexpr std::int64_t Day = std::int64_t{24} * 3600 * 1000;

} // namespace

milliseconds GuessLimits::DelayAfter(std::int64_t wrong, int free) const
{
    if (wrong < free)
        return milliseconds(0);
    const auto doublings = std::min<std::int64_t>(wrong - free, 30);
    return std::min(rule.longest, rule.first * (std::int64_t{1} << doublings));
}

Result<milliseconds> GuessLimits::Take(std::string_view account, std::string_view guesser, bool owner)
{
    if (lifted)
        return milliseconds(0);
    milliseconds wait{0};
    const Status taken = database.Write([&](db::Transaction& transaction) -> Status {
        const std::int64_t now = RealNow();
        // Every guess at the account holds its day first, so that the rest of this one sees every guess before it.
        const Result<std::int64_t> strangers = db::HoldGuessDay(transaction, account, now, now - Day);
        if (!strangers)
            return Error{strangers.Message()};
        const bool overBudget = !owner && *strangers >= rule.strangersPerDay;
        const std::string_view asked = overBudget ? Strangers : guesser;
        const Result<db::GuessWait> owed = db::FindGuessWait(transaction, account, asked);
        if (!owed)
            return Error{owed.Message()};
        if (owed->until > now) {
            wait = milliseconds(owed->until - now);
            return {};
        }
        wait = milliseconds(0);
        // The guess that spends the day's budget starts the strangers' shared wait, so that none guesses past the
        // budget before waiting.
        bool shared = overBudget;
        if (!owner && !overBudget) {
            if (Status counted = db::CountStrangersGuess(transaction, account); !counted)
                return counted;
            shared = *strangers + 1 >= rule.strangersPerDay;
        }
        db::GuessWait charged = *owed;
        if (shared && !overBudget) {
            const Result<db::GuessWait> sharedWait = db::FindGuessWait(transaction, account, Strangers);
            if (!sharedWait)
                return Error{sharedWait.Message()};
            charged = *sharedWait;
        }
        ++charged.wrong;
        charged.until = now + DelayAfter(charged.wrong, shared ? 1 : rule.free).count();
        return db::SaveGuessWait(transaction, account, shared ? Strangers : guesser, charged, now);
    });
    if (!taken)
        return Error{taken.Message()};
    return wait;
}

Status GuessLimits::Forgive(db::Transaction& transaction, std::string_view account, std::string_view guesser) const
{
    if (lifted)
        return {};
    return db::ForgiveGuesses(transaction, account, guesser);
}

} // namespace quorvel::server
