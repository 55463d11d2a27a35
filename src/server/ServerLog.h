#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quorvel::server {

enum class LogLevel { Info, Warning, Error };

/// Where the server's lines go: the terminal or journal of quorvel-server, or the game's log for the world in its
/// process. Called from any of the server's threads. No line holds a token, a password or a device id. A line about
/// one request begins with the request's id in brackets: "[1f-3] UpdateUserData: ...", which the log's lines keep as a
/// field of their own.
class ServerLog {
public:
    /// Takes each line with its level before it: "warning: ...".
    using Sink = std::function<void(std::string_view line)>;
    /// Takes the level apart from the line.
    using LevelSink = std::function<void(LogLevel level, std::string_view line)>;

    ServerLog() = default;
    explicit ServerLog(Sink sink)
        : sink([sink = std::move(sink)](LogLevel level, std::string_view line) {
              sink(std::string(Prefix(level)) + std::string(line));
          })
    {}
    explicit ServerLog(LevelSink sink) : sink(std::move(sink)) {}

    void Info(std::string_view line) const { Write(LogLevel::Info, line); }
    void Warning(std::string_view line) const { Write(LogLevel::Warning, line); }
    void Error(std::string_view line) const { Write(LogLevel::Error, line); }

private:
    static std::string_view Prefix(LogLevel level)
    {
        switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        }
        return "";
    }

    void Write(LogLevel level, std::string_view line) const
    {
        if (sink)
            sink(level, line);
    }

    LevelSink sink;
};

} // namespace quorvel::server
