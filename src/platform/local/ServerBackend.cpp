#include "platform/local/ServerBackend.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "wire/Accounts.h"

#include <fmt/format.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace quorvel {
namespace {

using Deadline = std::chrono::steady_clock::time_point;

/// The request that takes up the session again after a reconnect. The game's own requests count from 1.
constexpr std::uint64_t ResumeId = 0;

wire::Fault ConnectionFault(std::string message)
{
    return wire::Errors::Make(wire::Errors::ConnectionFailed, std::move(message));
}

bool IsLogin(std::string_view operation)
{
    return operation == wire::Operation<wire::LoginWithDevice>::Name ||
           operation == wire::Operation<wire::LoginWithAccount>::Name ||
           operation == wire::Operation<wire::Resume>::Name;
}

} // namespace

/// What the transport's thread and the time-out watch share with the main thread.
struct ServerBackend::Shared {
    /// Resuming is up, while the session's Resume and the held frames go out: what is sent meanwhile is held behind
    /// them, so that nothing reaches the server before its session is taken up again, nor before an older write.
    enum class Link { Connecting, Resuming, Up, Down };

    std::mutex mutex;
    std::condition_variable changed;
    Link link = Link::Connecting;
    /// Sent, or held for the first connection, and not yet answered.
    std::map<std::uint64_t, Deadline> outstanding;
    /// Each with its request's id: a request that times out before the connection is up is never sent.
    std::vector<std::pair<std::uint64_t, std::string>> held;
    /// The frames of the writes that are outstanding, by id. A lost connection fails the reads; the writes wait,
    /// within their time-outs, and go again with their write ids once it is back, so that one the server did apply
    /// is answered as it was, never applied twice, and never told to its caller as failed.
    std::map<std::uint64_t, std::string> writes;
    /// To take up again after a reconnect.
    std::string session;
    /// Why the last connection failed, when the server's certificate was refused; empty otherwise.
    std::string refusal;
    bool stopping = false;

    /// Read and cleared on the main thread only: what was posted from another thread finds it gone.
    ServerBackend* backend = nullptr;

    /// Hands an answer, or request `id`'s fault, to the main thread.
    static void Post(const std::shared_ptr<Shared>& shared, wire::Answer answer)
    {
        PostFromAnyThread([shared, answer = std::move(answer)] {
            if (shared->backend)
                shared->backend->Receive(answer);
        });
    }
};

ServerBackend::ServerBackend(std::unique_ptr<wire::Transport> transport, Options options)
    : transport(std::move(transport)), options(std::move(options)), shared(std::make_shared<Shared>())
{
    shared->backend = this;
    watchdog = std::thread([shared = shared] {
        std::unique_lock lock(shared->mutex);
        while (!shared->stopping) {
            if (shared->outstanding.empty()) {
                shared->changed.wait(lock);
                continue;
            }
            Deadline earliest = Deadline::max();
            for (const auto& [id, deadline] : shared->outstanding)
                earliest = std::min(earliest, deadline);
            if (shared->changed.wait_until(lock, earliest) != std::cv_status::timeout)
                continue;
            const auto now = std::chrono::steady_clock::now();
            std::erase_if(shared->outstanding, [&](const auto& entry) {
                if (entry.second > now)
                    return false;
                std::erase_if(shared->held, [&](const auto& frame) { return frame.first == entry.first; });
                shared->writes.erase(entry.first);
                Shared::Post(shared,
                             {.Id = entry.first, .Error = ConnectionFault("The server did not answer in time")});
                return true;
            });
            shared->changed.notify_all();
        }
    });

    this->transport->Open({
        .onFrame =
            [shared = shared](std::string frame) {
                Result<wire::ServerFrame> decoded = wire::DecodeServerFrame(frame);
                // An event that cannot be read is told to its listener as an error, never lost without a word.
                if (!decoded)
                    if (std::optional<wire::Event> unread = wire::UnreadEvent(frame, decoded.Message()))
                        decoded = wire::ServerFrame{.Event = *std::move(unread)};
                if (decoded && decoded->Event) {
                    PostFromAnyThread([shared, event = *std::move(decoded->Event)] {
                        if (shared->backend)
                            shared->backend->Hear(event);
                    });
                    return;
                }
                if (!decoded || !decoded->Answer)
                    return;
                {
                    // Posted before it stops being outstanding, so that a frame that has awaited it finds it.
                    const std::scoped_lock lock(shared->mutex);
                    if (decoded->Answer->Id != ResumeId && shared->outstanding.erase(decoded->Answer->Id) == 0)
                        return;
                    shared->writes.erase(decoded->Answer->Id);
                    Shared::Post(shared, *std::move(decoded)->Answer);
                }
                shared->changed.notify_all();
            },
        .onConnected =
            [shared = shared, transport = this->transport.get()] {
                std::vector<std::string> frames;
                bool again = false;
                {
                    const std::scoped_lock lock(shared->mutex);
                    again = shared->link == Shared::Link::Down;
                    shared->link = Shared::Link::Resuming;
                    shared->refusal.clear();
                    if (!shared->session.empty()) {
                        frames.push_back(wire::Encode(wire::Request{
                            .Id = ResumeId,
                            .Operation = std::string(wire::Operation<wire::Resume>::Name),
                            .Body = *Json::Parse(ToJson(wire::Resume{.SessionToken = shared->session}))}));
                    }
                }
                // The transport is called with the lock released, since it may answer a frame before its Send
                // returns (the world in the process does when it could not start). What the game sends meanwhile
                // joins the held frames and goes out behind them: the link is up, and the game's thread sends for
                // itself, only once none is left.
                for (;;) {
                    for (std::string& frame : frames)
                        transport->Send(std::move(frame));
                    frames.clear();
                    const std::scoped_lock lock(shared->mutex);
                    if (shared->link != Shared::Link::Resuming)
                        break;
                    if (shared->held.empty()) {
                        shared->link = Shared::Link::Up;
                        break;
                    }
                    for (auto& [id, frame] : shared->held)
                        frames.push_back(std::move(frame));
                    shared->held.clear();
                }
                if (again)
                    PostFromAnyThread([shared] {
                        if (shared->backend)
                            shared->backend->Reconnected();
                    });
            },
        .onDisconnected =
            [shared = shared](const std::string& why) {
                {
                    const std::scoped_lock lock(shared->mutex);
                    shared->link = Shared::Link::Down;
                    // A refused certificate is no passing fault: it is logged once, and every request tells it.
                    const bool refused = why.starts_with(wire::Errors::CertificateRefused);
                    if (refused && why != shared->refusal)
                        Log::Error(why + ". Trust the server's certificate authority with --ca-file FILE.");
                    shared->refusal = refused ? why : std::string();
                    std::erase_if(shared->outstanding, [&](const auto& entry) {
                        // A write waits for the connection to come back, unless it never can.
                        if (!refused && shared->writes.contains(entry.first))
                            return false;
                        shared->writes.erase(entry.first);
                        Shared::Post(shared, {.Id = entry.first,
                                              .Error = ConnectionFault(
                                                  refused ? why : "The connection to the server was lost")});
                        return true;
                    });
                    // In the order they were first sent, after the session is taken up again.
                    shared->held.assign(shared->writes.begin(), shared->writes.end());
                }
                shared->changed.notify_all();
            },
    });
}

ServerBackend::~ServerBackend()
{
    shared->backend = nullptr;
    transport->Close();
    {
        const std::scoped_lock lock(shared->mutex);
        shared->stopping = true;
    }
    shared->changed.notify_all();
    watchdog.join();
}

void ServerBackend::Send(const Lifetime& owner, std::string_view operation, wire::Effect effect, Json body,
                         RawReply reply)
{
    const std::uint64_t id = ++lastId;
    pending[id] = {.owner = owner, .operation = std::string(operation), .reply = std::move(reply)};
    const auto failNow = [&](std::string message) {
        PostToNextFrame(alive, [shared = shared, id, message = std::move(message)] {
            if (shared->backend)
                shared->backend->Fail(id, ConnectionFault(message));
        });
    };
    std::string refusal;
    {
        const std::scoped_lock lock(shared->mutex);
        refusal = shared->refusal;
    }
    // The game takes a server it cannot reach for no network; a refused certificate says why.
    if (!refusal.empty())
        return failNow(refusal);
    if (!options.reachability->IsReachable())
        return failNow("There is no network");

    Run(options.beforeSend);
    std::string frame = wire::Encode(wire::Request{
        .Id = id,
        .Operation = std::string(operation),
        .WriteId = effect == wire::Effect::Writes ? fmt::format("{:016x}{:016x}", writeIds(), writeIds()) : "",
        .Body = std::move(body)});
    {
        const std::scoped_lock lock(shared->mutex);
        if (shared->link == Shared::Link::Down)
            return failNow("There is no connection to the server");
        shared->outstanding[id] = std::chrono::steady_clock::now() + options.timeout;
        if (effect == wire::Effect::Writes)
            shared->writes[id] = frame;
        if (shared->link == Shared::Link::Connecting || shared->link == Shared::Link::Resuming) {
            shared->held.emplace_back(id, std::move(frame));
            frame.clear();
        }
    }
    shared->changed.notify_all();
    if (!frame.empty())
        transport->Send(std::move(frame));
}

void ServerBackend::OnEvents(const std::string& channel, std::function<void(const Json& body)> hear)
{
    hearers[channel] = std::move(hear);
}

void ServerBackend::OnReconnected(std::function<void()> reconnected)
{
    this->reconnected = std::move(reconnected);
}

void ServerBackend::Hear(const wire::Event& event)
{
    const auto found = hearers.find(event.Channel);
    if (found != hearers.end() && found->second)
        found->second(event.Body);
}

void ServerBackend::Reconnected()
{
    if (reconnected)
        reconnected();
}

bool ServerBackend::CertificateRefused() const
{
    const std::scoped_lock lock(shared->mutex);
    return !shared->refusal.empty();
}

std::string ServerBackend::LastingFault() const
{
    const std::scoped_lock lock(shared->mutex);
    return shared->refusal;
}

bool ServerBackend::LoginRefused() const
{
    return std::chrono::steady_clock::now() < loginRefusedUntil;
}

bool ServerBackend::Reaches() const
{
    return (IsConnected() && !LoginRefused()) || CertificateRefused();
}

bool ServerBackend::IsConnected() const
{
    const std::scoped_lock lock(shared->mutex);
    return shared->link != Shared::Link::Down;
}

void ServerBackend::AwaitAnswers()
{
    std::unique_lock lock(shared->mutex);
    shared->changed.wait(lock, [&] { return shared->outstanding.empty() || shared->stopping; });
}

bool ServerBackend::FinishSending(std::chrono::milliseconds within)
{
    std::unique_lock lock(shared->mutex);
    return shared->changed.wait_for(lock, within, [&] { return shared->outstanding.empty() || shared->stopping; }) &&
           shared->outstanding.empty();
}

void ServerBackend::Receive(const wire::Answer& answer)
{
    if (answer.Id == ResumeId) {
        if (answer.Error && answer.Error->Code == wire::Errors::NotLoggedIn)
            EndSession();
        return;
    }
    if (answer.Error)
        return Fail(answer.Id, *answer.Error);
    const auto found = pending.find(answer.Id);
    if (found == pending.end())
        return;
    Pending request = std::move(found->second);
    pending.erase(found);
    if (IsLogin(request.operation))
        NoteLogin(request.operation, answer.Body);
    else if (request.operation == wire::Operation<wire::SignOut>::Name)
        EndSession();
    if (request.owner && request.reply)
        request.reply(answer.Body, {});
}

void ServerBackend::Fail(std::uint64_t id, const wire::Fault& fault)
{
    const auto found = pending.find(id);
    if (found == pending.end())
        return;
    Pending request = std::move(found->second);
    pending.erase(found);
    if (fault.Code == wire::Errors::NotLoggedIn)
        EndSession();
    if (fault.Code == wire::Errors::TooManyAttempts && IsLogin(request.operation))
        loginRefusedUntil = std::chrono::steady_clock::now() + options.loginRefusal;
    if (request.owner && request.reply)
        request.reply(Error{fault.Message}, fault);
}

void ServerBackend::EndSession()
{
    session.clear();
    player.clear();
    const std::scoped_lock lock(shared->mutex);
    shared->session.clear();
}

void ServerBackend::NoteLogin(const std::string&, const Json& body)
{
    const Result<wire::Login> login = FromJsonValue<wire::Login>(body);
    if (!login)
        return;
    session = login->SessionToken;
    player = login->PlayerId;
    loginRefusedUntil = {};
    const std::scoped_lock lock(shared->mutex);
    shared->session = session;
}

} // namespace quorvel
