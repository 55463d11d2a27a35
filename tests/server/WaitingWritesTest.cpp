#include "server/ServerFixture.h"
#include "wire/PlayerData.h"

#include <fmt/format.h>

#include <future>

namespace quorvel::server {
namespace {

using namespace std::chrono_literals;

/// The device of a writer, the same at each start.
std::string DeviceOf(int writer)
{
    return fmt::format("{:032x}", writer + 1);
}

/// Holds the committer after a batch, while the test says so, and counts the writes asked for and the batches made.
class HeldCommits final : public db::Database {
public:
    explicit HeldCommits(std::unique_ptr<db::Database> inner) : inner(std::move(inner)) {}

    db::Kind GetKind() const override { return inner->GetKind(); }
    Status Write(const db::Work& work, std::int64_t* lastChange) override
    {
        {
            const std::scoped_lock lock(mutex);
            ++asked;
        }
        changed.notify_all();
        return inner->Write(work, lastChange);
    }
    Status WriteAlone(std::string_view job, const db::Work& work) override { return inner->WriteAlone(job, work); }
    Status Read(const db::Work& work) override { return inner->Read(work); }
    Status ReadSingle(const db::Work& work) override { return inner->ReadSingle(work); }
    Status Backup(const std::string& toFile) override { return inner->Backup(toFile); }
    void FenceBy(db::Fence fence) override { inner->FenceBy(std::move(fence)); }
    void ObserveConnectionWaits(db::ConnectionObserver observer) override
    {
        inner->ObserveConnectionWaits(std::move(observer));
    }
    void ObserveCommits(db::CommitObserver observer) override
    {
        inner->ObserveCommits([this, observer = std::move(observer)](
                                  std::size_t writes, std::chrono::nanoseconds waited, std::chrono::nanoseconds took) {
            observer(writes, waited, took);
            std::unique_lock lock(mutex);
            if (counting)
                batches.push_back(writes);
            changed.notify_all();
            // Bounded, so that a server that cannot go on fails the test rather than hanging it.
            changed.wait_for(lock, 20s, [&] { return !holding; });
        });
    }

    /// From now on each batch is counted, and the committer waits after it until Release.
    std::size_t Hold()
    {
        const std::scoped_lock lock(mutex);
        holding = counting = true;
        batches.clear();
        return asked;
    }
    /// Whether `count` writes in all have been asked for within a few seconds.
    bool Asked(std::size_t count)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 10s, [&] { return asked >= count; });
    }
    void Release()
    {
        {
            const std::scoped_lock lock(mutex);
            holding = false;
        }
        changed.notify_all();
    }
    std::vector<std::size_t> Batches()
    {
        const std::scoped_lock lock(mutex);
        return batches;
    }

private:
    std::unique_ptr<db::Database> inner;
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t asked = 0;
    bool holding = false;
    bool counting = false;
    std::vector<std::size_t> batches;
};

/// A server of one request thread, so that a write that held its thread while it waits would hold every request.
class WaitingWritesTest : public ServerTest {
protected:
    static constexpr int Writers = 8;

    ServerOptions Options() override
    {
        return {.workers = 1, .wrapDatabase = [this](std::unique_ptr<db::Database> opened) {
                    auto wrapped = std::make_unique<HeldCommits>(std::move(opened));
                    held = wrapped.get();
                    return std::unique_ptr<db::Database>(std::move(wrapped));
                }};
    }

    void Prepare() override
    {
        for (int writer = 0; writer < Writers; ++writer) {
            writers.push_back(Connect());
            writers.back()->LoginWithDevice(DeviceOf(writer));
        }
    }

    void TearDown() override
    {
        // A test that failed while the committer was held lets it go, so that the server can stop.
        if (held)
            held->Release();
        ServerTest::TearDown();
    }

    /// Each writer saves its own number, all at once, each on a thread of its own.
    std::vector<std::future<bool>> SaveAtOnce()
    {
        std::vector<std::future<bool>> saved;
        for (int writer = 0; writer < Writers; ++writer)
            saved.push_back(std::async(std::launch::async, [this, writer] {
                return bool(writers[std::size_t(writer)]->Call(
                    wire::UpdateUserData{.Data = {{"Number", std::to_string(writer)}}}));
            }));
        return saved;
    }

    HeldCommits* held = nullptr;
    std::vector<std::unique_ptr<TestClient>> writers;
};
QUORVEL_ON_BOTH_KINDS(WaitingWritesTest);

TEST_P(WaitingWritesTest, WritesThatWaitTogetherShareABatchAndAReadIsAnsweredMeanwhile)
{
    const auto reader = Connect();
    reader->LoginWithDevice();
    ASSERT_TRUE(reader->Call(wire::UpdateUserData{.Data = {{"Number", "42"}}}));

    const std::size_t before = held->Hold();
    std::vector<std::future<bool>> saved = SaveAtOnce();
    ASSERT_TRUE(held->Asked(before + Writers)) << "every write reached the database while the first one waits";
    const auto read = reader->Call(wire::GetUserData{.Keys = {"Number"}});
    ASSERT_TRUE(read) << "a read is answered while writes wait for their commit: " << read.fault->Message;
    EXPECT_EQ(read->Data.at("Number"), "42");
    // The writes that came while the first batch was held are queued for the next by now.
    std::this_thread::sleep_for(200ms);
    held->Release();
    for (std::future<bool>& each : saved)
        EXPECT_TRUE(each.get());

    const std::vector<std::size_t> batches = held->Batches();
    std::size_t writes = 0;
    for (const std::size_t each : batches)
        writes += each;
    EXPECT_GE(writes, std::size_t(Writers));
    EXPECT_LE(batches.size(), 3u) << "the writes that waited together were committed together, not one a batch";
}

TEST_P(WaitingWritesTest, StoppingWithWritesWaitingAnswersAndKeepsEachOfThem)
{
    const std::size_t before = held->Hold();
    std::vector<std::future<bool>> saved = SaveAtOnce();
    ASSERT_TRUE(held->Asked(before + Writers));
    auto stopped = std::async(std::launch::async, [&] { server->Stop(); });
    EXPECT_EQ(stopped.wait_for(100ms), std::future_status::timeout) << "the server stops once its writes are done";
    held->Release();
    ASSERT_EQ(stopped.wait_for(20s), std::future_status::ready);
    for (std::future<bool>& each : saved)
        EXPECT_TRUE(each.get()) << "each write that waited at the stop was answered, and succeeded";

    writers.clear();
    StartServer(Options());
    for (int writer = 0; writer < Writers; ++writer) {
        const auto again = Connect();
        again->LoginWithDevice(DeviceOf(writer));
        const auto read = again->Call(wire::GetUserData{.Keys = {"Number"}});
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Data.at("Number"), std::to_string(writer));
    }
}

} // namespace
} // namespace quorvel::server
