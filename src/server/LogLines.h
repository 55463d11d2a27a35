#pragma once

#include "server/ServerLog.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::server {

/// One line of logfmt: `time=2027-01-05T10:00:00.123Z level=warning msg="..."`, the time in UTC, the message quoted
/// with its quotes, backslashes and line breaks escaped, and `repeated=N` when the line stands for N more like it.
std::string LogfmtLine(std::chrono::system_clock::time_point time, LogLevel level, std::string_view message,
                       std::uint64_t repeated = 0);

/// The lines of quorvel-server, in logfmt. A line that comes again and again, as the warnings of several threads do
/// while the database is away, is written once a minute at most, whatever comes between: the count of those held back
/// in that minute follows as `repeated=N` with the first line, written once the minute is over (within a WriteDue of
/// it), or at the end.
class LogLines {
public:
    using Write = std::function<void(std::string_view line)>;
    using Now = std::function<std::chrono::system_clock::time_point()>;

    explicit LogLines(Write write, Now now = std::chrono::system_clock::now)
        : write(std::move(write)), now(std::move(now))
    {}
    ~LogLines() { Flush(); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    void Log(LogLevel level, std::string_view message);
    /// Writes the count of the lines held back, if any.
    void Flush();
    /// Writes the counts of the lines whose minute is over: called every few seconds, so that a count is written soon
    /// after its minute even when no other line comes.
    void WriteDue();
    /// Lines below `least` are not written from now on.
    void SetLevel(LogLevel least) { this->least.store(least, std::memory_order_relaxed); }

    static constexpr std::chrono::minutes HoldFor{1};
    /// The different lines followed at once; beyond them the one written longest ago is let go, its count written.
    static constexpr std::size_t MostFollowed = 32;

private:
    struct Followed {
        LogLevel level;
        std::string message;
        std::chrono::system_clock::time_point written;
        std::uint64_t held = 0;
    };

    /// Writes the counts of the lines whose minute is over at `at` (of all, when `all`) and lets go of those that
    /// hold nothing back any more.
    void WriteCountsLocked(std::chrono::system_clock::time_point at, bool all);

    Write write;
    Now now;
    std::atomic<LogLevel> least{LogLevel::Info};
    std::mutex mutex;
    std::vector<Followed> followed;
};

} // namespace quorvel::server
