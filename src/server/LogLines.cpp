/*
 * Formats log lines as key=value text and holds back repeats. Log writes a message the first time
 * and then only counts equal ones of the same level; the count goes out when a later Log or
 * WriteDue finds HoldFor over, or at once on Flush. One mutex guards the followed lines and is
 * held while they are written, which keeps the output in order.
 */
#include "server/LogLines.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>

namespace quorvel::server {

// At level info, "[a1] Saved" ends as level=info request=a1 msg="Saved".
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
        // An id that is empty or would need quoting stays in the message, brackets and all.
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
    if (level < least.load(std::memory_order_relaxed))
        return;
    const std::scoped_lock lock(mutex);
    const auto at = now();
    // Must run before the search. If a message came three times within HoldFor, the next one after
    // it first sends out repeated=2 and then, finding the entry restarted, is itself only counted.
    WriteCountsLocked(at, false);
    const auto same = std::ranges::find_if(
        followed, [&](const Followed& line) { return line.level == level && line.message == message; });
    if (same != followed.end()) {
        // Still within its minute, since a line whose minute is over was let go above.
        ++same->held;
        return;
    }
    write(LogfmtLine(at, level, message));
    // Makes room by dropping the line written longest ago, sending its count out first so that its
    // repeats are still reported.
    if (followed.size() == MostFollowed) {
        const auto oldest = std::ranges::min_element(followed, {}, &Followed::written);
        if (oldest->held > 0)
            write(LogfmtLine(at, oldest->level, oldest->message, oldest->held));
        followed.erase(oldest);
    }
    followed.push_back({.level = level, .message = std::string(message), .written = at});
}

void LogLines::Flush()
{
    const std::scoped_lock lock(mutex);
    WriteCountsLocked(now(), true);
}

void LogLines::WriteDue()
{
    const std::scoped_lock lock(mutex);
    WriteCountsLocked(now(), false);
}

void LogLines::WriteCountsLocked(std::chrono::system_clock::time_point at, bool all)
{
    for (auto line = followed.begin(); line != followed.end();) {
        if (!all && at - line->written < HoldFor) {
            ++line;
            continue;
        }
        const bool held = line->held > 0;
        if (held) {
            // The count stands for the minute gone; the next minute is held back again from here.
            write(LogfmtLine(at, line->level, line->message, line->held));
            line->held = 0;
            line->written = at;
        }
        // An entry with a count stays for another HoldFor; one without is forgotten, so its
        // message is next written in full. Flush forgets them all.
        line = held && !all ? line + 1 : followed.erase(line);
    }
}

} // namespace quorvel::server
