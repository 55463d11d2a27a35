#pragma once

#include "platform/Backend.h"
#include "platform/Reachability.h"
#include "wire/Transport.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>

namespace quorvel {

/// The backend of quorvel-server, through a transport: a socket to a server elsewhere, or the world in the process.
///
/// Requests are numbered and sent at once; answers come back on the transport's thread and are handed to the main
/// thread, where each reaches its caller in the next frame. A request that is not answered in time fails with
/// ConnectionFailed, and so does a read whose connection is lost. After a reconnect the session is taken up again
/// before anything else is sent, then each unanswered write is sent again with its write id: the server answers one
/// that it had applied as it did the first time.
class ServerBackend final : public Backend {
public:
    struct Options {
        /// Real time, however fast the game's clock runs.
        std::chrono::milliseconds timeout{15'000};
        /// Unreachable: every request fails at once, as with no network.
        std::shared_ptr<Reachability> reachability = std::make_shared<Reachability>();
        /// Called on the main thread before each request is sent: the world in the process sets its clock here.
        std::function<void()> beforeSend;
        /// How long a login that the server refused as too many attempts leaves the server unreached, in real time.
        std::chrono::milliseconds loginRefusal{30'000};
    };

    ServerBackend(std::unique_ptr<wire::Transport> transport, Options options);
    ~ServerBackend() override;
    ServerBackend(const ServerBackend&) = delete;
    ServerBackend& operator=(const ServerBackend&) = delete;

    bool IsLoggedIn() const override { return !session.empty(); }
    std::string PlayerId() const override { return player; }
    /// False from the loss of the link until it is back; true while the first connection is being made.
    bool IsConnected() const;
    /// Whether the last connection failed because the server's certificate was not trusted: the network is there,
    /// and every request says why it fails.
    bool CertificateRefused() const;
    /// The last login was refused as one of too many from where it came, a moment ago: the game is as good as
    /// offline, says so as it does then, and logs in again once the moment has passed.
    bool LoginRefused() const;
    /// What the game counts as its network when this backend is all it reaches: a link that is up with a login that
    /// was not just refused, or a certificate refused, so that the sign-in can say why it fails.
    bool Reaches() const;
    std::string LastingFault() const override;
    void AwaitAnswers() override;
    bool FinishSending(std::chrono::milliseconds within) override;

    /// Hears the events of one channel, on the main thread, in the order the server sent them; one hearer a channel.
    void OnEvents(const std::string& channel, std::function<void(const Json& body)> hear);
    /// Told on the main thread when the link is back after a loss, once the session has been taken up again: what
    /// the server kept for the old connection (its listeners) is gone.
    void OnReconnected(std::function<void()> reconnected);

protected:
    void Send(const Lifetime& owner, std::string_view operation, wire::Effect effect, Json body,
              RawReply reply) override;

private:
    struct Shared;
    struct Pending {
        Ref<const Lifetime> owner;
        std::string operation;
        RawReply reply;
    };

    /// On the main thread, for each frame that the transport brought, or a fault of request `id`.
    void Receive(const wire::Answer& answer);
    void Fail(std::uint64_t id, const wire::Fault& fault);
    void NoteLogin(const std::string& operation, const Json& body);
    void Hear(const wire::Event& event);
    void Reconnected();
    /// The server ended the session (a sign-out, its expiry): the client logs in again before it may ask more.
    void EndSession();

    /// Owns what the backend posts to its own next frame.
    Lifetime alive;
    std::unique_ptr<wire::Transport> transport;
    Options options;
    std::shared_ptr<Shared> shared;
    /// Fails the requests that are not answered in time.
    std::thread watchdog;
    std::map<std::uint64_t, Pending> pending;
    std::map<std::string, std::function<void(const Json&)>> hearers;
    std::function<void()> reconnected;
    std::uint64_t lastId = 0;
    std::string session;
    std::string player;
    std::chrono::steady_clock::time_point loginRefusedUntil;
    /// Not the game's stream: write ids must not change what a seeded run plays.
    std::mt19937_64 writeIds{std::random_device{}()};
};

} // namespace quorvel
