#pragma once

#include "server/ServerLog.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace quorvel::server {

/// One line of logfmt: `time=2027-01-05T10:00:00.123Z level=warning msg="..."`, the time in UTC, the message quoted
/// with its quotes, backslashes and line breaks escaped, and `repeated=N` when the line stands for N more like it.
std::string LogfmtLine(std::chrono::system_clock::time_point time, LogLevel level, std::string_view message,
                       std::uint64_t repeated = 0);

/// The lines of quorvel-server, in logfmt. A line that comes again and again, as a warning does while the database is
/// away, is written once; the count of those held back follows with the next different line, or with the same line
/// once a minute has gone by.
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

    static constexpr std::chrono::minutes HoldFor{1};

private:
    void FlushLocked(std::chrono::system_clock::time_point at);

    Write write;
    Now now;
    std::mutex mutex;
    LogLevel lastLevel = LogLevel::Info;
    std::string last;
    std::chrono::system_clock::time_point lastWritten;
    std::uint64_t held = 0;
};

} // namespace quorvel::server
