/*
 * Joins a client's listener to a server in the same process, passing frames by direct calls. Send
 * hands requests to the current connection and Deliver brings answers back. A test can break the
 * link, or have the answer of one chosen operation lost: Send notes that request's id, and Deliver
 * drops the matching answer and reconnects on a thread of its own.
 */
#include "server/LinkTransport.h"

#include "wire/Frames.h"

namespace quorvel::server {

void LinkTransport::Open(Listener opened)
{
    listener = std::move(opened);
    Connect();
}

void LinkTransport::Send(std::string frame)
{
    std::shared_ptr<Connection> to;
    {
        const std::scoped_lock lock(mutex);
        if (!cut.empty())
            if (const Result<wire::Request> request = wire::DecodeRequest(frame); request && request->Operation == cut)
                doomed = request->Id;
        // Copied under the lock and used outside it, since an answer that arrives during Receive
        // needs the same lock in Deliver.
        to = connection;
    }
    if (to)
        to->Receive(std::move(frame));
}

void LinkTransport::Close()
{
    // Waits first, because that thread may still set a new connection, which would otherwise
    // outlive this close.
    if (reconnecting.joinable())
        reconnecting.join();
    std::shared_ptr<Connection> last;
    {
        // Not under the lock that its answers take.
        const std::scoped_lock lock(mutex);
        last = std::exchange(connection, nullptr);
    }
    if (last)
        last->Close();
}

void LinkTransport::Break()
{
    Close();
    listener.onDisconnected("broken by the test");
}

void LinkTransport::Connect()
{
    std::shared_ptr<Connection> made = server.Connect("127.0.0.1", [this](std::string frame) { Deliver(frame); });
    {
        const std::scoped_lock lock(mutex);
        connection = std::move(made);
    }
    ++connections;
    listener.onConnected();
}

void LinkTransport::CutTheAnswerOf(std::string operation)
{
    const std::scoped_lock lock(mutex);
    cut = std::move(operation);
}

void LinkTransport::Deliver(const std::string& frame)
{
    {
        const std::scoped_lock lock(mutex);
        if (doomed) {
            const Result<wire::ServerFrame> decoded = wire::DecodeServerFrame(frame);
            if (decoded && decoded->Answer && decoded->Answer->Id == *doomed) {
                // Both are cleared, so one request loses its answer and a repeat of it gets
                // through.
                doomed.reset();
                cut.clear();
                // Not on the server's thread, which is still sending on the connection that goes.
                reconnecting = std::thread([this, gone = connection] {
                    gone->Close();
                    listener.onDisconnected("cut");
                    Connect();
                });
                return;
            }
        }
    }
    listener.onFrame(frame);
}

} // namespace quorvel::server
