/*
 * Passes bytes between a client and a server socket while parsing each direction into whole
 * WebSocket pieces, so that a connection can be closed exactly before one chosen answer. A
 * matching request seen on the client side sets the id to watch for, and the server side compares
 * its answers with that id. Each direction is a chain of one read, then one write, then the next
 * read, with every handler on one thread. Calls from other threads reach the shared state by
 * posting to that thread and waiting for it.
 */
#include "server/SocketRelay.h"

#include "wire/Frames.h"

#include <array>
#include <future>

namespace quorvel::server {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

/// Reads one direction of a WebSocket connection: first the HTTP head of the handshake, then its frames.
class MessageReader {
public:
    /// What may be passed on whole: the head, or one frame, with the message that it ends, if it ends one.
    struct Piece {
        std::string bytes;
        std::optional<std::string> message;
    };

    /// Takes the bytes read, and gives back each piece they complete; the rest waits for more.
    std::vector<Piece> Take(std::string_view more)
    {
        bytes += more;
        std::vector<Piece> pieces;
        for (;;) {
            if (inHead) {
                // The search covers all that is held, not just the newest bytes, so an end of head
                // that is split between two reads is still found.
                const std::size_t end = bytes.find("\r\n\r\n");
                if (end == std::string::npos)
                    return pieces;
                pieces.push_back({.bytes = bytes.substr(0, end + 4)});
                bytes.erase(0, end + 4);
                inHead = false;
                continue;
            }
            std::optional<Piece> frame = Frame();
            if (!frame)
                return pieces;
            pieces.push_back(*std::move(frame));
        }
    }

private:
    std::optional<Piece> Frame()
    {
        if (bytes.size() < 2)
            return std::nullopt;
        const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
        const bool last = (byte(0) & 0x80) != 0;
        const int opcode = byte(0) & 0x0F;
        const bool masked = (byte(1) & 0x80) != 0;
        std::uint64_t length = byte(1) & 0x7F;
        std::size_t at = 2;
        // A 7-bit length of 126 says that the real length is in the next 2 bytes, and 127 in the
        // next 8, highest byte first: 0x01 0x2C gives 1 * 256 + 44 = 300.
        const std::size_t lengthBytes = length == 126 ? 2 : length == 127 ? 8 : 0;
        if (bytes.size() < at + lengthBytes)
            return std::nullopt;
        if (lengthBytes > 0) {
            length = 0;
            for (std::size_t next = 0; next < lengthBytes; ++next)
                length = (length << 8) | byte(at + next);
            at += lengthBytes;
        }
        const std::size_t maskAt = at;
        at += masked ? 4 : 0;
        // The length is compared with what remains after the header, because adding a 64-bit
        // length taken from the wire to the offset could wrap around.
        if (bytes.size() < at || bytes.size() - at < length)
            return std::nullopt;
        std::string payload = bytes.substr(at, length);
        // Only this copy is unmasked, for reading; the piece keeps the bytes as they came, mask
        // included, since those are passed on.
        if (masked)
            for (std::size_t next = 0; next < payload.size(); ++next)
                payload[next] = static_cast<char>(payload[next] ^ bytes[maskAt + next % 4]);
        Piece piece{.bytes = bytes.substr(0, at + length)};
        bytes.erase(0, at + length);
        // Control frames (close, ping, pong) may come between the parts of a message.
        if (opcode < 8) {
            message += payload;
            if (last)
                piece.message = std::exchange(message, {});
        }
        return piece;
    }

    std::string bytes;
    std::string message;
    bool inHead = true;
};

} // namespace

struct SocketRelay::Pair {
    explicit Pair(asio::io_context& io) : client(io), server(io) {}

    tcp::socket client;
    tcp::socket server;
    MessageReader fromClient;
    MessageReader fromServer;
    bool closed = false;
};

SocketRelay::SocketRelay(std::uint16_t serverPort)
    : acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)), serverPort(serverPort)
{
    port = acceptor.local_endpoint().port();
    // The first accept is started before the thread, as run() returns at once when it has no work.
    Accept();
    thread = std::thread([this] { io.run(); });
}

SocketRelay::~SocketRelay()
{
    // The thread's run() ends only when no operation is pending. Closing the acceptor and both
    // sockets of each live pair makes the pending ones complete with an error, and without that
    // the join would wait forever.
    asio::post(io, [this] {
        acceptor.close();
        for (const std::weak_ptr<Pair>& held : pairs)
            if (const std::shared_ptr<Pair> pair = held.lock())
                Cut(pair);
    });
    thread.join();
}

void SocketRelay::CutTheAnswerOf(std::string operation)
{
    std::promise<void> done;
    asio::post(io, [&] {
        cut = std::move(operation);
        done.set_value();
    });
    done.get_future().wait();
}

std::vector<std::string> SocketRelay::WriteIds()
{
    std::promise<std::vector<std::string>> done;
    asio::post(io, [&] { done.set_value(writeIds); });
    return done.get_future().get();
}

void SocketRelay::Accept()
{
    auto pair = std::make_shared<Pair>(io);
    acceptor.async_accept(pair->client, [this, pair](boost::system::error_code error) {
        if (error)
            return;
        ++connections;
        // Held weakly: the handlers own the pair, so it goes when its last operation has
        // completed.
        pairs.push_back(pair);
        pair->server.async_connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), serverPort),
                                   [this, pair](boost::system::error_code failed) {
                                       if (failed)
                                           return Cut(pair);
                                       Pump(pair, true);
                                       Pump(pair, false);
                                   });
        Accept();
    });
}

void SocketRelay::Pump(const std::shared_ptr<Pair>& pair, bool fromClient)
{
    tcp::socket& from = fromClient ? pair->client : pair->server;
    // Shared with the handler, because the read fills it after this function has returned.
    auto buffer = std::make_shared<std::array<char, 16384>>();
    from.async_read_some(
        asio::buffer(*buffer), [this, pair, fromClient, buffer](boost::system::error_code error, std::size_t read) {
            if (error || pair->closed)
                return Cut(pair);
            MessageReader& reader = fromClient ? pair->fromClient : pair->fromServer;
            auto passed = std::make_shared<std::string>();
            bool cutting = false;
            for (MessageReader::Piece& piece : reader.Take(std::string_view(buffer->data(), read))) {
                if (piece.message && !cut.empty()) {
                    if (fromClient) {
                        const Result<wire::Request> request = wire::DecodeRequest(*piece.message);
                        if (request && request->Operation == cut) {
                            writeIds.push_back(request->WriteId);
                            // Write ids are noted for every matching request, but none is doomed
                            // after the first cut, so a request sent again gets its answer.
                            if (cuts == 0)
                                doomed = request->Id;
                        }
                    } else if (doomed) {
                        const Result<wire::ServerFrame> answer = wire::DecodeServerFrame(*piece.message);
                        if (answer && answer->Answer && answer->Answer->Id == *doomed) {
                            // What came before the answer goes on; the answer, and all after it, go with the
                            // connection.
                            doomed.reset();
                            ++cuts;
                            cutting = true;
                            break;
                        }
                    }
                }
                *passed += piece.bytes;
            }
            tcp::socket& to = fromClient ? pair->server : pair->client;
            // The next read starts only when this write is done, so two writes never overlap on
            // one socket and the bytes keep their order. A read that completed no piece writes
            // nothing and reads on.
            asio::async_write(to, asio::buffer(*passed),
                              [this, pair, fromClient, passed, cutting](boost::system::error_code failed, std::size_t) {
                                  if (failed || cutting)
                                      return Cut(pair);
                                  Pump(pair, fromClient);
                              });
        });
}

void SocketRelay::Cut(const std::shared_ptr<Pair>& pair)
{
    // Both directions of a pair can end here, and the second finds nothing left to do.
    if (pair->closed)
        return;
    pair->closed = true;
    boost::system::error_code ignored;
    pair->client.close(ignored);
    pair->server.close(ignored);
}

} // namespace quorvel::server
