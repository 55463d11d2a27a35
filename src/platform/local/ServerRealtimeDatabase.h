#pragma once

#include "platform/RealtimeDatabase.h"
#include "platform/local/ServerBackend.h"

#include <cstdint>
#include <map>
#include <memory>

namespace quorvel {

/// The realtime tree of quorvel-server, over the backend's one connection: requests as the backend's, and the
/// listeners' changes as its events on the channel "realtime". Each listener keeps its own copy of its view and turns
/// the server's changes into value and child events. A listener that the server refuses, or that it ends with an
/// error, hears the error once and is detached. When the link comes back after a loss, every listener attaches
/// again, and hears only what changed meanwhile; then OnReconnected is raised.
class ServerRealtimeDatabase final : public RealtimeDatabase {
public:
    explicit ServerRealtimeDatabase(std::shared_ptr<ServerBackend> backend);
    ~ServerRealtimeDatabase() override;
    ServerRealtimeDatabase(const ServerRealtimeDatabase&) = delete;
    ServerRealtimeDatabase& operator=(const ServerRealtimeDatabase&) = delete;

    void ReadOnce(const Lifetime& owner, const std::string& path, Reply reply) override;
    void ReadOnce(const Lifetime& owner, const std::string& path, const Query& query, Reply reply) override;
    void Set(const Lifetime& owner, const std::string& path, Json value, Done done) override;
    void Update(const Lifetime& owner, const std::string& path, Json::Object children, Done done) override;
    void Push(const Lifetime& owner, const std::string& path, Json value, Pushed pushed) override;
    void RunTransaction(const Lifetime& owner, const std::string& path, Change change, Done done) override;
    [[nodiscard]] Listening Listen(const Lifetime& owner, const std::string& path, const std::optional<Query>& query,
                                   Handlers handlers) override;

    /// The most times a transaction reads and tries again before it gives up.
    static constexpr int TransactionAttempts = 25;

private:
    struct Listener {
        Ref<const Lifetime> owner;
        std::string path;
        std::optional<Query> query;
        Handlers handlers;
        wire::realtime::View view;
        /// Whether anything has come since it first attached: the value handler hears the first view whatever it
        /// holds, and later ones only when they differ.
        bool heard = false;
        /// The parts come so far of a change that the server sent in several frames.
        std::optional<wire::RealtimeViewChange> gathering;
    };

    void Attach(std::uint64_t id);
    void Detach(std::uint64_t id);
    void Hear(const Json& body);
    void Fail(std::uint64_t id, const std::string& message);
    void Try(const Lifetime& owner, std::string path, Change change, Done done, Json current, int attempt);

    /// Owns what the database asks of the backend for itself: attaching and detaching.
    Lifetime alive;
    std::shared_ptr<ServerBackend> backend;
    std::map<std::uint64_t, Listener> listeners;
    std::uint64_t lastId = 0;
};

} // namespace quorvel
