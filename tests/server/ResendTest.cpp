#include "engine/core/MainThread.h"
#include "platform/local/ServerBackend.h"
#include "server/Context.h"
#include "server/LinkTransport.h"
#include "server/ServerFixture.h"
#include "server/db/Changes.h"
#include "wire/PlayerData.h"

#include <atomic>
#include <future>
#include <thread>

namespace quorvel::server {
namespace {

class ResendTest : public ServerTest {
protected:
    /// How many statistics writes of the player the database's changes hold.
    std::size_t StatisticWrites(const std::string& player)
    {
        std::size_t applied = 0;
        EXPECT_TRUE(server->GetContext().database->Read([&](db::Transaction& transaction) -> Status {
            const Result<std::vector<db::Change>> changes = db::ChangesAfter(transaction, 0, 1000);
            if (!changes)
                return Error{changes.Message()};
            for (const db::Change& change : *changes)
                applied += change.kind == "statistic" && change.subject == player;
            return {};
        }));
        return applied;
    }
};
QUORVEL_ON_BOTH_KINDS(ResendTest);

TEST_P(ResendTest, AWriteWhoseAnswerIsLostWithTheConnectionIsAppliedOnceAndHeardOnce)
{
    auto owned = std::make_unique<LinkTransport>(*server);
    LinkTransport& transport = *owned;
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

    EXPECT_EQ(StatisticWrites(player), 1U) << "the write sent again with its id changed nothing again";
}

TEST_P(ResendTest, TheSameWriteSentTwiceAtOnceIsAppliedOnceAndBothHearItsAnswer)
{
    const std::string device = "00112233445566778899aabbccddeeff";
    auto first = Connect();
    auto second = Connect();
    const std::string player = first->LoginWithDevice(device);
    ASSERT_EQ(second->LoginWithDevice(device), player);
    constexpr int Rounds = 20;
    int answered = 0;
    for (int round = 0; round < Rounds; ++round) {
        const std::string id = "twice-" + std::to_string(round);
        const wire::UpdateStatistics write{.Statistics = {{"WorldWide", 40 + round}}};
        auto other = std::async(std::launch::async, [&] { return static_cast<bool>(second->Call(write, id)); });
        answered += static_cast<bool>(first->Call(write, id));
        answered += other.get();
    }
    EXPECT_EQ(answered, 2 * Rounds) << "the one that came second hears what the first was answered";

    EXPECT_EQ(StatisticWrites(player), static_cast<std::size_t>(Rounds)) << "each write was applied once";
}

} // namespace
} // namespace quorvel::server
