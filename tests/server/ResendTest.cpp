#include "engine/core/MainThread.h"
#include "platform/local/ServerBackend.h"
#include "server/Context.h"
#include "server/ServerFixture.h"
#include "server/db/Changes.h"
#include "wire/PlayerData.h"

#include <atomic>
#include <thread>

namespace quorvel::server {
namespace {

/// The game's side of a connection to the test's server, in the process, that can lose the connection just after the
/// server has committed a write and before its answer is read: the answer is dropped with the connection, and a new
/// one comes up at once.
class CuttingTransport final : public wire::Transport {
public:
    explicit CuttingTransport(Server& server) : server(server) {}
    ~CuttingTransport() override { Close(); }

    void Open(Listener opened) override
    {
        listener = std::move(opened);
        Connect();
    }

    void Send(std::string frame) override
    {
        std::shared_ptr<Connection> to;
        {
            const std::scoped_lock lock(mutex);
            if (const Result<wire::Request> request = wire::DecodeRequest(frame); request && request->Operation == cut)
                doomed = request->Id;
            to = connection;
        }
        to->Receive(std::move(frame));
    }

    void Close() override
    {
        if (reconnecting.joinable())
            reconnecting.join();
        std::shared_ptr<Connection> last;
        {
            // Not under the lock that its answers take.
            const std::scoped_lock lock(mutex);
            last = connection;
        }
        if (last)
            last->Close();
    }

    /// The first answer to this operation is lost with its connection.
    void CutTheAnswerOf(std::string operation)
    {
        const std::scoped_lock lock(mutex);
        cut = std::move(operation);
    }
    int Connections() const { return connections; }

private:
    void Connect()
    {
        std::shared_ptr<Connection> made = server.Connect("127.0.0.1", [this](std::string frame) { Deliver(frame); });
        {
            const std::scoped_lock lock(mutex);
            connection = std::move(made);
        }
        ++connections;
        listener.onConnected();
    }

    void Deliver(const std::string& frame)
    {
        {
            const std::scoped_lock lock(mutex);
            const Result<wire::ServerFrame> decoded = wire::DecodeServerFrame(frame);
            const bool lost = doomed && decoded && decoded->Answer && decoded->Answer->Id == *doomed;
            if (lost) {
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
        listener.onFrame(frame);
    }

    Server& server;
    Listener listener;
    std::mutex mutex;
    std::shared_ptr<Connection> connection;
    std::string cut;
    std::optional<std::uint64_t> doomed;
    std::atomic<int> connections = 0;
    std::thread reconnecting;
};

using ResendTest = ServerTest;
QUORVEL_ON_BOTH_KINDS(ResendTest);

TEST_P(ResendTest, AWriteWhoseAnswerIsLostWithTheConnectionIsAppliedOnceAndHeardOnce)
{
    auto owned = std::make_unique<CuttingTransport>(*server);
    CuttingTransport& transport = *owned;
    ServerBackend backend(std::move(owned), {.timeout = std::chrono::seconds(10)});
    const Lifetime owner;
    const auto settle = [&] {
        backend.AwaitAnswers();
        RunPostedActions();
    };

    std::optional<BackendAnswer<wire::Login>> login;
    backend.Call(owner, wire::LoginWithDevice{.DeviceId = "0123456789abcdef0123456789abcdef"},
                 [&](const BackendAnswer<wire::Login>& answer) { login = answer; });
    settle();
    ASSERT_TRUE(login && login->value) << (login ? login->fault.Message : "no answer");
    const std::string player = login->value->PlayerId;

    transport.CutTheAnswerOf("UpdateStatistics");
    int heard = 0;
    int failed = 0;
    backend.Call(owner, wire::UpdateStatistics{.Statistics = {{"WorldWide", 42}}},
                 [&](const BackendAnswer<wire::Nothing>& answer) { ++(answer.value ? heard : failed); });
    settle();
    RunPostedActions();
    EXPECT_EQ(transport.Connections(), 2) << "the connection was lost and came back";
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(failed, 0) << "a write that the server applied is never told to its caller as failed";

    std::size_t applied = 0;
    ASSERT_TRUE(server->GetContext().database->Read([&](db::Transaction& transaction) -> Status {
        const Result<std::vector<db::Change>> changes = db::ChangesAfter(transaction, 0, 1000);
        if (!changes)
            return Error{changes.Message()};
        for (const db::Change& change : *changes)
            applied += change.kind == "statistic" && change.subject == player;
        return {};
    }));
    EXPECT_EQ(applied, 1U) << "the write sent again with its id changed nothing again";
}

} // namespace
} // namespace quorvel::server
