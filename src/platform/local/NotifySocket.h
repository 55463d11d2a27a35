#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

/// How a timer's program reaches the game that runs on the same data folder: a datagram socket beside the folder's
/// lock, which only the owner of the private folder can reach. A message is "due ID" (show it, the game is running)
/// or "open ID" (the player clicked it).
class NotifySocket {
public:
    static constexpr const char* FileName = "notify.socket";

    struct Message {
        enum class Kind { Due, Open };
        Kind kind;
        int id;
    };

    /// Listens; the game holds the folder's lock, so a socket file left by an earlier run is its own to replace. Does
    /// nothing, with a warning, when the path is too long for a socket or it cannot bind.
    explicit NotifySocket(const std::filesystem::path& dataDir);
    ~NotifySocket();
    NotifySocket(const NotifySocket&) = delete;
    NotifySocket& operator=(const NotifySocket&) = delete;

    /// What has arrived, without waiting; anything malformed is dropped.
    std::vector<Message> Take();

    /// False when no game listens on that folder.
    static bool Send(const std::filesystem::path& dataDir, Message message);
    static std::optional<Message> Parse(std::string_view text);

private:
    std::filesystem::path path;
    int descriptor = -1;
};

} // namespace quorvel
