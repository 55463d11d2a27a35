#include "server/LogLines.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

namespace quorvel::server {

std::string LogfmtLine(std::chrono::system_clock::time_point time, LogLevel level, std::string_view message,
                       std::uint64_t repeated)
{
    const auto milliseconds = std::chrono::time_point_cast<std::chrono::milliseconds>(time);
    const auto seconds = std::chrono::time_point_cast<std::chrono::seconds>(milliseconds);
    std::string line =
        fmt::format("time={:%Y-%m-%dT%H:%M:%S}.{:03}Z level={} msg=\"", seconds, (milliseconds - seconds).count(),
                    level == LogLevel::Error     ? "error"
                    : level == LogLevel::Warning ? "warning"
                                                 : "info");
    // A line about one request begins with the request's id in brackets, which becomes a field of its own.
    if (message.starts_with('[')) {
        const std::size_t end = message.find("] ");
        const std::string_view id = end == std::string_view::npos ? std::string_view{} : message.substr(1, end - 1);
        if (!id.empty() && id.find_first_of(" \"=\\") == std::string_view::npos) {
            line.resize(line.size() - std::string_view(" msg=\"").size());
            line += fmt::format(" request={} msg=\"", id);
            message.remove_prefix(end + 2);
        }
    }
    for (const char c : message) {
        if (c == '"' || c == '\\')
            line += '\\';
        if (c == '\n')
            line += "\\n";
        else if (c != '\r')
            line += c;
    }
    line += '"';
    if (repeated > 0)
        line += fmt::format(" repeated={}", repeated);
    return line;
}

void LogLines::Log(LogLevel level, std::string_view message)
{
    const std::scoped_lock lock(mutex);
    const auto at = now();
    if (level == lastLevel && message == last && at - lastWritten < HoldFor) {
        ++held;
        return;
    }
    FlushLocked(at);
    write(LogfmtLine(at, level, message));
    lastLevel = level;
    last = message;
    lastWritten = at;
}

void LogLines::Flush()
{
    const std::scoped_lock lock(mutex);
    FlushLocked(now());
}

void LogLines::FlushLocked(std::chrono::system_clock::time_point at)
{
    if (held == 0)
        return;
    write(LogfmtLine(at, lastLevel, last, held));
    held = 0;
    lastWritten = at;
}

} // namespace quorvel::server
