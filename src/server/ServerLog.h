#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quorvel::server {

/// Where the server's lines go: the terminal of quorvel-server, or the game's log for the world in its process. Called
/// from any of the server's threads. No line holds a token, a password or a device id.
class ServerLog {
public:
    using Sink = std::function<void(std::string_view line)>;

    ServerLog() = default;
    explicit ServerLog(Sink sink) : sink(std::move(sink)) {}

    void Info(std::string_view line) const { Write("", line); }
    void Warning(std::string_view line) const { Write("warning: ", line); }
    void Error(std::string_view line) const { Write("error: ", line); }

private:
    void Write(std::string_view level, std::string_view line) const
    {
        if (sink)
            sink(std::string(level) + std::string(line));
    }

    Sink sink;
};

} // namespace quorvel::server
