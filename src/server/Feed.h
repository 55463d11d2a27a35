#pragma once

#include "server/ServerLog.h"
#include "server/db/ChangeSignal.h"
#include "server/db/Changes.h"

#include <chrono>
#include <compare>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quorvel::server {

/// Which changes a subscriber hears.
struct FeedQuery {
    /// "statistic", "session_ended", ...
    std::string kind;
    /// The changes of one subject; of every subject of the kind when empty.
    std::string subject;

    auto operator<=>(const FeedQuery&) const = default;
};

/// This instance's reading of the change table, in sequence order, on a thread of its own. Every instance on the
/// database reads every change once, in commit order. It wakes when the table grows (on PostgreSQL, by any instance;
/// on SQLite, by this one's writer) and, to be sure, every few seconds; a wake only says "read": what changed is what
/// the table holds. A write is answered only once the feed has passed its change, so that the writer's next read, and
/// its own listeners, see it first.
class Feed {
public:
    /// A part of the server that follows every change, such as the leaderboards' index: called on the feed's thread,
    /// in sequence order, before any write that made the change is answered.
    using Follower = std::function<void(const db::Change& change)>;
    /// A subscriber's hand: called on the feed's thread, under no lock that a writer takes, it must only hand the
    /// change on to the subscriber's own thread or strand, and return.
    using Deliver = std::function<void(const std::shared_ptr<const db::Change>& change)>;

    /// Hears its query's changes until it is let go.
    class Subscription {
    public:
        Subscription() = default;
        ~Subscription() { Cancel(); }
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;

        /// Nothing more is delivered once it returns, except a delivery already under way.
        void Cancel();
        explicit operator bool() const { return feed != nullptr; }

    private:
        friend class Feed;
        Subscription(Feed* feed, FeedQuery query, std::uint64_t id) : feed(feed), query(std::move(query)), id(id) {}
        Feed* feed = nullptr;
        FeedQuery query;
        std::uint64_t id = 0;
    };

    /// It outlives every subscription made through it.
    Feed(db::Database& database, std::unique_ptr<db::ChangeSignal> signal, ServerLog log);
    ~Feed();
    Feed(const Feed&) = delete;
    Feed& operator=(const Feed&) = delete;

    /// Adds a follower. Before Start only.
    void Follow(Follower follower) { followers.push_back(std::move(follower)); }
    /// Reads nothing, and so hands nothing on, while `unsure` says so: while the instance does not know that its lease
    /// still holds, what the table holds may belong to a world restored under it. Before Start only.
    void HoldWhile(std::function<bool()> unsure) { this->unsure = std::move(unsure); }

    /// Starts at the table's end (what came before is in the tables themselves) and starts the feed's thread.
    Status Start();
    /// Stops the thread; CatchUp then fails at once. Subscriptions may still be let go after it.
    void Stop();

    /// From any thread, at any time. Subscribers of one query share one view of it.
    Subscription Subscribe(FeedQuery query, Deliver deliver);

    /// Wakes the feed and returns once it has passed `seq`; fails when that takes longer than a few seconds, or the
    /// feed has stopped.
    Status CatchUp(std::int64_t seq);

    std::int64_t Position() const;
    /// The queries that have at least one subscriber.
    std::size_t Views() const;

    /// How long the feed sleeps at most with nothing to wake it.
    static constexpr std::chrono::seconds SafetyRead{5};
    /// How long a hole in the sequence is waited for before it is taken as a number that no commit will fill.
    static constexpr std::chrono::seconds GapPatience{1};
    static constexpr std::chrono::seconds CatchUpTime{10};

private:
    /// The subscribers of one query, copied on each change so that the feed's thread hands on without the lock.
    struct View {
        std::map<std::uint64_t, Deliver> subscribers;
        std::shared_ptr<const std::vector<Deliver>> snapshot;

        /// Makes the snapshot anew after a subscriber came or went.
        void Copy();
    };

    std::function<bool()> unsure;

    void Run();
    /// Reads and hands on what is new; returns whether it stopped at a hole in the sequence.
    Result<bool> ReadNew();
    void HandOn(const std::shared_ptr<const db::Change>& change);
    void Unsubscribe(const FeedQuery& query, std::uint64_t id);
    std::shared_ptr<const std::vector<Deliver>> SubscribersOf(const FeedQuery& query) const;

    db::Database& database;
    std::unique_ptr<db::ChangeSignal> signal;
    ServerLog log;
    std::vector<Follower> followers;
    std::thread thread;

    /// What CatchUp waits on: the position, and whether the feed runs.
    mutable std::mutex positionMutex;
    std::condition_variable passed;
    std::int64_t position = 0;
    bool running = false;
    bool stopped = false;

    /// The views, taken by subscribers and by the feed's thread, never by a writer.
    mutable std::mutex viewMutex;
    std::map<FeedQuery, View> views;
    std::uint64_t lastSubscription = 0;

    /// Only the feed's thread touches these.
    std::int64_t read = 0;
    std::optional<std::chrono::steady_clock::time_point> gapSince;
};

} // namespace quorvel::server
