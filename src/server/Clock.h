#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace quorvel::server {

/// The server's calendar, which is the game's: event dates, statistics' months, the residents' progress. Time-outs,
/// pings, token expiry and rate limits count real time instead (std::chrono::steady_clock; the limits and the
/// leaderboards' idle months, the clock that ServerOptions::realClock gives).
class Clock {
public:
    virtual ~Clock() = default;
    /// Milliseconds since 1970, UTC.
    virtual std::int64_t Now() const = 0;
};

class SystemClock final : public Clock {
public:
    std::int64_t Now() const override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

/// The real time that the limits and the leaderboards' idle months count: the steady clock's, unless whoever starts
/// the server keeps it.
using RealClock = std::function<std::chrono::steady_clock::time_point()>;

/// Milliseconds at the start of the day (UTC), or none when there is no such day.
inline std::optional<std::int64_t> DayStart(int year, unsigned month, unsigned day)
{
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    if (!date.ok())
        return std::nullopt;
    return duration_cast<milliseconds>(sys_days(date).time_since_epoch()).count();
}

/// A clock that whoever starts the server moves: the driver's virtual clock, or a test's.
class SetClock final : public Clock {
public:
    explicit SetClock(std::int64_t start = 0) : now(start) {}
    std::int64_t Now() const override { return now.load(std::memory_order_acquire); }
    void Set(std::int64_t milliseconds) { now.store(milliseconds, std::memory_order_release); }

private:
    std::atomic<std::int64_t> now;
};

} // namespace quorvel::server
