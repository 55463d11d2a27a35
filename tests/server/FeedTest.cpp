/*
 * Tests the feed, which hands database changes to subscribers, and the leases that show which
 * server instances are alive. Further instances and database handles inside the test process play
 * the other servers. Feed tests subscribe, write through a client, and then either wait for the
 * changes or check that they came before the answer. Lease tests go by real time, and they rewrite
 * lease rows directly where waiting for an expiry would take too long. Those about locks, sessions
 * and a blocked committer run on Postgres alone.
 */
#include "server/Feed.h"

#include "engine/storage/Resources.h"
#include "server/Context.h"
#include "server/ServerFixture.h"
#include "server/db/Leases.h"
#include "wire/PlayerData.h"

#include <algorithm>
#include <future>
#include <set>
#include <thread>

namespace quorvel::server {
namespace {

/// What a subscriber heard, from the feed's thread.
struct Heard {
    // Guards changes, which the feed's thread appends to while the test's thread counts.
    std::mutex mutex;
    std::condition_variable came;
    std::vector<db::Change> changes;

    // The returned function holds this object by pointer, so a Heard must outlive its
    // subscription. The tests declare it first, which makes it go last.
    Feed::Deliver Hand()
    {
        return [this](const std::shared_ptr<const db::Change>& change) {
            {
                const std::scoped_lock lock(mutex);
                changes.push_back(*change);
            }
            came.notify_all();
        };
    }

    /// Waits for `count` changes in all, for less time than the feed's safety read, so that only a wake delivers them.
    bool WaitFor(std::size_t count)
    {
        std::unique_lock lock(mutex);
        // Gives false when the time runs out with fewer changes. As it counts from the beginning,
        // it returns at once when enough have already come.
        return came.wait_for(lock, Feed::SafetyRead / 2, [&] { return changes.size() >= count; });
    }

    std::size_t Count()
    {
        const std::scoped_lock lock(mutex);
        return changes.size();
    }
};

class FeedTest : public ServerTest {
protected:
    static void Post(TestClient& client, int value)
    {
        ASSERT_TRUE(client.Call(wire::UpdateStatistics{.Statistics = {{"WorldWide", value}}}));
    }

    /// When the server's own lease runs out, as its database has it; 0 when it has none.
    std::int64_t LeaseExpiry() const
    {
        // Leases run on real time, not on the pinned clock. A lapsed lease is not in the list, so
        // it gives 0 just as a missing one does; a failed read also gives 0, but records a
        // failure.
        const Result<std::vector<db::Lease>> leases = db::LiveInstances(*server->GetContext().database, RealNow());
        EXPECT_TRUE(leases) << leases.Message();
        for (const db::Lease& lease : leases.ValueOr({}))
            if (lease.instance == server->Instance())
                return lease.expires;
        return 0;
    }
};

QUORVEL_ON_BOTH_KINDS(FeedTest);

TEST_P(FeedTest, SubscribersOnAnotherInstanceHearEachChangeInOrderUntilTheyLetGo)
{
    const std::unique_ptr<Server> other = StartInstance();
    ASSERT_TRUE(other);
    // The subscriptions are made on the second instance while the client writes through the first,
    // so each change has to cross from one to the other.
    Feed& feed = *other->GetContext().feed;
    const auto writer = Connect();
    const std::string player = writer->LoginWithDevice();

    Heard all;
    Heard alsoAll;
    Heard own;
    Heard nobody;
    // An empty subject hears the statistics of all players; the third subscription hears this
    // player's only.
    Feed::Subscription first = feed.Subscribe({"statistic", ""}, all.Hand());
    Feed::Subscription second = feed.Subscribe({"statistic", ""}, alsoAll.Hand());
    Feed::Subscription third = feed.Subscribe({"statistic", player}, own.Hand());
    Feed::Subscription fourth = feed.Subscribe({"statistic", "someone else"}, nobody.Hand());
    // Four subscriptions but three different queries, as the first two are the same.
    EXPECT_EQ(feed.Views(), 3U) << "subscribers of one query share its view";

    for (int value : {10, 20, 30})
        Post(*writer, value);
    ASSERT_TRUE(all.WaitFor(3)) << "the other instance was not woken by the writes";
    ASSERT_TRUE(alsoAll.WaitFor(3));
    ASSERT_TRUE(own.WaitFor(3));
    EXPECT_EQ(nobody.Count(), 0U);
    std::vector<std::int64_t> seqs;
    // Read without the lock: three writes were made and three changes have come, so the feed's
    // thread has nothing more to append.
    for (const db::Change& change : all.changes) {
        EXPECT_EQ(change.subject, player);
        seqs.push_back(change.seq);
    }
    EXPECT_TRUE(std::is_sorted(seqs.begin(), seqs.end()));
    EXPECT_NE(all.changes.back().body.find("30"), std::string::npos) << all.changes.back().body;

    // Let go at run time: the view goes with its last subscriber, and nothing more arrives.
    first.Cancel();
    // Assigning an empty subscription lets go just as Cancel does. What remains is the second's
    // view and the third's, hence 2.
    fourth = {};
    EXPECT_EQ(feed.Views(), 2U);
    second.Cancel();
    third.Cancel();
    EXPECT_EQ(feed.Views(), 0U);
    Post(*writer, 40);
    // Brings this feed up to the writer's position, past the fourth write. Without it the counts
    // could still be 3 merely because the change had not arrived yet.
    ASSERT_TRUE(feed.CatchUp(server->GetContext().feed->Position()));
    EXPECT_EQ(all.Count(), 3U);
    EXPECT_EQ(own.Count(), 3U);
}

TEST_P(FeedTest, AWriteIsAnsweredOnceItsOwnFeedHasHandedItOn)
{
    Heard heard;
    const Feed::Subscription subscription = server->GetContext().feed->Subscribe({"statistic", ""}, heard.Hand());
    const auto writer = Connect();
    writer->LoginWithDevice();
    Post(*writer, 5);
    // Counted without waiting, on purpose: the answer to Post is already here, so a change that
    // had yet to be handed on would show as 0.
    EXPECT_EQ(heard.Count(), 1U) << "the writer's own listeners hear a change before its answer";
}

TEST_P(FeedTest, AConnectionsListenerHearsItsOwnWriteBeforeTheAnswerAndNothingAfterItCloses)
{
    std::mutex mutex;
    std::vector<std::string> frames;
    auto client = std::make_unique<TestClient>();
    TestClient* raw = client.get();
    // The server's frames are recorded in the order in which they are sent, before the client sees
    // them. The frame is copied first because Deliver takes it by move.
    const std::shared_ptr<Connection> connection = server->Connect("127.0.0.1", [&, raw](std::string frame) {
        {
            const std::scoped_lock lock(mutex);
            frames.push_back(frame);
        }
        raw->Deliver(std::move(frame));
    });
    client->Attach({.send = [connection](std::string frame) { connection->Receive(std::move(frame)); },
                    .close = [connection] { connection->Close(); }});
    const std::string player = client->LoginWithDevice();
    // The listener turns a change into an event for the client, which travels on the same
    // connection as the answers; that is what makes their order visible in frames.
    connection->Subscribe({"statistic", player}, [](const db::Change& change) -> std::optional<wire::Event> {
        return wire::Event{.Channel = "board", .Body = *Json::Parse(change.body)};
    });
    Post(*client, 70);
    // Picks out the pushed events, whose Answer is null, from the answers to calls.
    const auto events = [&] {
        const std::scoped_lock lock(mutex);
        std::vector<std::string> heard;
        for (const std::string& frame : frames)
            if (frame.starts_with("{\"Answer\":null"))
                heard.push_back(frame);
        return heard;
    };
    {
        const std::scoped_lock lock(mutex);
        // The login's answer, the event and the write's answer, in this order.
        ASSERT_EQ(frames.size(), 3U);
        EXPECT_NE(frames[1].find("\"Channel\":\"board\""), std::string::npos) << frames[1];
        EXPECT_NE(frames[1].find("70"), std::string::npos) << frames[1];
        EXPECT_TRUE(frames[2].starts_with("{\"Answer\":{")) << "the event comes before the write's answer";
    }
    connection->Close();
    const auto other = Connect();
    other->LoginWithDevice();
    ASSERT_TRUE(other->Call(wire::UpdateStatistics{.Statistics = {{"Tournament", 1}}}));
    EXPECT_EQ(events().size(), 1U) << "nothing after the connection closed";
    // The test still holds the connection, so it is Close, not its destruction, that must drop the
    // subscription.
    EXPECT_EQ(server->GetContext().feed->Views(), 0U);
}

TEST_P(FeedTest, EachInstanceHoldsALeaseUntilItStopsOrLapses)
{
    std::unique_ptr<Server> other = StartInstance();
    ASSERT_TRUE(other);
    // Takes the time to ask about, so that the lapse can be checked by asking about a later moment
    // instead of waiting for it.
    const auto live = [&](std::int64_t at) {
        std::vector<std::string> instances;
        const Result<std::vector<db::Lease>> leases = db::LiveInstances(*server->GetContext().database, at);
        EXPECT_TRUE(leases) << leases.Message();
        for (const db::Lease& lease : leases.ValueOr({}))
            instances.push_back(lease.instance);
        // The leases come in no promised order, so both sides are sorted before they are compared.
        std::sort(instances.begin(), instances.end());
        return instances;
    };
    std::vector<std::string> both{server->Instance(), other->Instance()};
    std::sort(both.begin(), both.end());
    EXPECT_NE(both[0], both[1]);
    EXPECT_EQ(live(RealNow()), both);
    // An instance that stops renewing (frozen, or killed) is no longer live once its lease has run out.
    EXPECT_TRUE(live(RealNow() + db::LeaseLife.count() + 1000).empty());

    // Destroys the second server. Asking about the present moment shows that its lease was given
    // up at once and did not just run out.
    other.reset();
    EXPECT_EQ(live(RealNow()), std::vector<std::string>{server->Instance()}) << "a clean stop gives the lease up";
}

TEST_P(FeedTest, AnInstanceWhoseLeaseLapsedInsideATransactionHasItsSessionsEndedByTheOthers)
{
    if (Kind() != db::Kind::Postgres)
        GTEST_SKIP() << "SQLite has one process";
    db::Database& alive = *server->GetContext().database;
    const auto write = [&](const std::string& sql, std::initializer_list<db::Value> values) {
        return alive.Write([&](db::Transaction& transaction) -> Status {
            const Result<db::Rows> ran = transaction.Run(sql, values);
            return ran ? Status{} : Error{ran.Message()};
        });
    };
    // A row to hold locked, and the lease of the instance that holds it, live for now.
    ASSERT_TRUE(write("INSERT INTO leases (instance, address, started, expires) VALUES (?, '', 0, ?), (?, '', 0, ?)",
                      {"row", RealNow() - 1000, "frozen", RealNow() + 60'000}));
    // The session name is made from the instance's name, which ties these database sessions to the
    // lease row called "frozen".
    Result<std::unique_ptr<db::Database>> frozen = db::Open(DatabaseAddress(), {.name = db::SessionName("frozen")});
    ASSERT_TRUE(frozen) << frozen.Message();

    // The frozen instance stops inside its transaction, the row locked.
    std::promise<void> locked;
    std::promise<void> thaw;
    std::future<Status> held = std::async(std::launch::async, [&] {
        return (*frozen)->WriteAlone("frozen", [&](db::Transaction& transaction) -> Status {
            const Result<db::Rows> updated =
                transaction.Run("UPDATE leases SET address = 'frozen' WHERE instance = 'row'");
            if (!updated)
                return Error{updated.Message()};
            // Signalled only after the update, when the row lock is held. If the update fails, no
            // signal comes and the wait below gives up after 10 s.
            locked.set_value();
            // The limit lets the thread finish even if the test returns early: the future from
            // std::async waits for its thread when it is destroyed.
            thaw.get_future().wait_for(std::chrono::seconds(30));
            // A second statement on the same session shows whether it still exists. The wait
            // before it swallows no error, so a session ended meanwhile is noticed here.
            return transaction.Run("SELECT 1") ? Status{} : Error{"the session was ended"};
        });
    });
    ASSERT_EQ(locked.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // The lease lapses only now, with the lock already held, as when an instance freezes in the
    // middle of its work.
    ASSERT_TRUE(write("UPDATE leases SET expires = ? WHERE instance = 'frozen'", {RealNow() - 1}));

    // The live instance's write waits behind the lock until the live instance ends the lapsed one's session.
    std::future<Status> waiting = std::async(
        std::launch::async, [&] { return write("UPDATE leases SET address = 'alive' WHERE instance = 'row'", {}); });
    // Allows five of the intervals at which lapsed leases are looked for. Without the session
    // being ended, the write would stay behind the row lock for as long as the holder sleeps.
    const bool through = waiting.wait_for(db::LapsedLook * 5) == std::future_status::ready;
    // Released before the check, so that both threads can finish when it fails.
    thaw.set_value();
    ASSERT_TRUE(through) << "the write still waits behind the lapsed instance's lock";
    const Status written = waiting.get();
    EXPECT_TRUE(written) << written.Message();
    // Together with the address read below this shows that the update was rolled back: the row
    // says "alive", not "frozen".
    EXPECT_FALSE(held.get()) << "the lapsed instance's transaction cannot commit";

    std::string address;
    ASSERT_TRUE(alive.Read([&](db::Transaction& transaction) -> Status {
        const Result<db::Rows> rows = transaction.Run("SELECT address FROM leases WHERE instance = 'row'");
        if (!rows || rows->empty())
            return Error{"no row"};
        address = rows->front().Text(0);
        return {};
    }));
    EXPECT_EQ(address, "alive");
}

TEST_P(FeedTest, AnInstanceThawedWithItsLeaseLapsedKeepsItsOwnSessions)
{
    if (Kind() != db::Kind::Postgres)
        GTEST_SKIP() << "SQLite has one process";
    db::Database& alive = *server->GetContext().database;
    // A handle under the server's own session name, so that its sessions look like the instance's
    // own to whoever goes by the name.
    Result<std::unique_ptr<db::Database>> own =
        db::Open(DatabaseAddress(), {.name = db::SessionName(server->Instance())});
    ASSERT_TRUE(own) << own.Message();
    // The instance's sessions, its own reads' included, by their server processes.
    const auto sessions = [&] {
        std::set<std::int64_t> pids;
        EXPECT_TRUE(alive.Read([&](db::Transaction& transaction) -> Status {
            // Postgres lists its server processes in pg_stat_activity. A session that was ended
            // and opened again has a new pid, so it cannot pass for the old one.
            const Result<db::Rows> rows = transaction.Run("SELECT pid FROM pg_stat_activity WHERE application_name = ?",
                                                          {db::SessionName(server->Instance())});
            if (!rows)
                return Error{rows.Message()};
            for (const db::Row& row : *rows)
                pids.insert(row.Int(0));
            return {};
        }));
        return pids;
    };

    // As the instance finds it on thawing, until it renews it, for longer than it takes to look: its own lease lapsed,
    // one of its transactions open.
    std::promise<void> opened;
    std::future<Status> transaction = std::async(std::launch::async, [&] {
        return (*own)->WriteAlone("own", [&](db::Transaction& transaction) -> Status {
            if (!transaction.Run("SELECT 1"))
                return Error{"no first statement"};
            opened.set_value();
            // Keeps the transaction open for three look intervals, so that the instance looks for
            // lapsed leases while it is open.
            std::this_thread::sleep_for(db::LapsedLook * 3);
            return transaction.Run("SELECT 1") ? Status{} : Error{"the instance ended its own session"};
        });
    });
    ASSERT_EQ(opened.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const std::set<std::int64_t> before = sessions();
    for (const auto until = std::chrono::steady_clock::now() + db::LapsedLook * 3;
         std::chrono::steady_clock::now() < until;) {
        // Repeated every 50 ms because the running server renews its lease in between; written
        // once, the lapse could be over before the next look.
        ASSERT_TRUE(alive.Write([&](db::Transaction& transaction) -> Status {
            const Result<db::Rows> ran = transaction.Run("UPDATE leases SET expires = ? WHERE instance = ?",
                                                         {RealNow() - 1, server->Instance()});
            return ran ? Status{} : Error{ran.Message()};
        }));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const Status kept = transaction.get();
    EXPECT_TRUE(kept) << kept.Message();
    const std::set<std::int64_t> after = sessions();
    // Both sets are sorted, as includes requires. New sessions may have been added meanwhile, but
    // each one from before must still be there.
    EXPECT_TRUE(std::ranges::includes(after, before)) << "the instance ended sessions of its own";
}

TEST_P(FeedTest, AnInstanceWhoseWritesWaitKeepsItsLeaseAndSaysTheDatabaseAnswers)
{
    if (Kind() != db::Kind::Postgres)
        GTEST_SKIP() << "SQLite's lease is written by its one writer";
    const std::int64_t before = LeaseExpiry();
    // The committer held past two renewals, as by a batch that waits for another instance's locks.
    std::promise<void> holding;
    std::future<Status> held = std::async(std::launch::async, [&] {
        // Occupies the server's own writer, since the function given to Write sleeps inside its
        // transaction.
        return server->GetContext().database->Write([&](db::Transaction&) -> Status {
            holding.set_value();
            std::this_thread::sleep_for(db::LeaseRenewal * 2 + std::chrono::seconds(1));
            return {};
        });
    });
    ASSERT_EQ(holding.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    bool answered = true;
    std::int64_t meanwhile = 0;
    // One renewal plus 1.5 s of slack. The committer is held for two renewals plus 1 s, so the
    // expiry is read while it still waits.
    const auto renewed = std::chrono::steady_clock::now() + db::LeaseRenewal + std::chrono::milliseconds(1500);
    // What /readyz asks: an answer from the database within 2 s.
    while (held.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        // One missed answer settles the result, and the short circuit then stops asking.
        answered = answered && server->DatabaseAnswered(std::chrono::milliseconds(2000));
        // Read once, at the first pass after the due time; 0 stands for not read yet. A read
        // suffices here and does not have to wait for the occupied writer.
        if (!meanwhile && std::chrono::steady_clock::now() >= renewed)
            meanwhile = LeaseExpiry();
    }
    EXPECT_TRUE(held.get());
    EXPECT_TRUE(answered) << "the instance said the database did not answer while its committer waited";
    // Compared with the expiry from before the wait: only a renewal made past the occupied writer
    // can have moved it on.
    EXPECT_GT(meanwhile, before) << "the lease was not renewed while the committer waited";
}

TEST_F(FeedTest, TheOnlyInstanceOfItsDatabaseWritesItsLeaseRarely)
{
    StartServer({.alone = true});
    const std::int64_t taken = LeaseExpiry();
    // Among others, a lease has run out by one LeaseLife from now, as the lease test above checks.
    // Here at least two must remain, or rare renewals would let it lapse.
    EXPECT_GE(taken, RealNow() + 2 * db::LeaseLife.count()) << "its lease outlasts a rare renewal";
    // Past the renewal of an instance among others, and the housekeeper's next look after it.
    std::this_thread::sleep_for(db::LeaseRenewal + std::chrono::milliseconds(1500));
    // Equality is enough, since a renewal would have set a later expiry.
    EXPECT_EQ(LeaseExpiry(), taken) << "the lease was written again";
}

TEST_P(FeedTest, CatchingUpFailsOnceTheFeedHasStopped)
{
    Feed& feed = *server->GetContext().feed;
    // The feed already stands at its own position, so this succeeds and shows that the failure
    // below comes from the stop.
    ASSERT_TRUE(feed.CatchUp(feed.Position()));
    feed.Stop();
    // One past the last position, which a stopped feed cannot reach; the call has to fail instead
    // of waiting for it.
    EXPECT_FALSE(feed.CatchUp(feed.Position() + 1));
}

} // namespace
} // namespace quorvel::server
