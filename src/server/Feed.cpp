/*
 * Reads the change table on one thread and passes each change to the followers, then to the
 * subscribers of its query, and only then moves the position that CatchUp waits on. Run sleeps on
 * the signal between rounds, and ReadNew does one round, batch by batch. positionMutex guards the
 * position and the run flags, viewMutex the subscribers, and neither is held while a change is
 * handed on. The followers are read without a lock, so they must be in place before Start.
 */
#include "server/Feed.h"

#include "server/WorkPool.h"

#include <fmt/format.h>

namespace quorvel::server {

namespace {
/// The changes read at a time.
constexpr int Batch = 500;
/// How soon a hole in the sequence is looked at again.
constexpr std::chrono::milliseconds GapRead{5};
} // namespace

Feed::Subscription::Subscription(Subscription&& other) noexcept
    : feed(std::exchange(other.feed, nullptr)), query(std::move(other.query)), id(other.id)
{}

Feed::Subscription& Feed::Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        Cancel();
        feed = std::exchange(other.feed, nullptr);
        query = std::move(other.query);
        id = other.id;
    }
    return *this;
}

void Feed::Subscription::Cancel()
{
    // Emptying the pointer first makes a second Cancel, or the destructor of a moved-from
    // subscription, do nothing.
    if (Feed* owner = std::exchange(feed, nullptr))
        owner->Unsubscribe(query, id);
}

Feed::Feed(db::Database& database, std::unique_ptr<db::ChangeSignal> signal, ServerLog log)
    : database(database), signal(std::move(signal)), log(std::move(log))
{}

Feed::~Feed()
{
    Stop();
}

Status Feed::Start()
{
    std::int64_t last = 0;
    const Status found = database.Read([&](db::Transaction& transaction) -> Status {
        const Result<std::int64_t> head = db::LastChange(transaction);
        if (!head)
            return Error{head.Message()};
        last = *head;
        return {};
    });
    if (!found)
        return found;
    {
        const std::scoped_lock lock(positionMutex);
        position = last;
        running = true;
    }
    // Set without a lock because the thread that owns it does not exist yet; once it runs, only
    // that thread may touch it.
    read = last;
    thread = std::thread([this] { Run(); });
    return {};
}

void Feed::Stop()
{
    {
        // Changed under the lock so that a CatchUp between testing its condition and falling
        // asleep cannot miss the wake-up.
        const std::scoped_lock lock(positionMutex);
        stopped = true;
        running = false;
    }
    passed.notify_all();
    signal->Stop();
    if (thread.joinable())
        thread.join();
}

void Feed::Run()
{
    for (;;) {
        {
            const std::scoped_lock lock(positionMutex);
            if (stopped)
                return;
        }
        if (unsure && unsure()) {
            signal->Wait(std::chrono::milliseconds(100));
            continue;
        }
        const Result<bool> hole = ReadNew();
        if (!hole)
            log.Warning("The change table could not be read: " + hole.Message());
        signal->Wait(hole && *hole ? std::chrono::milliseconds(GapRead) : std::chrono::milliseconds(SafetyRead));
    }
}

Result<bool> Feed::ReadNew()
{
    for (;;) {
        std::vector<db::Change> changes;
        const Status got = database.Read([&](db::Transaction& transaction) -> Status {
            Result<std::vector<db::Change>> found = db::ChangesAfter(transaction, read, Batch);
            if (!found)
                return Error{found.Message()};
            changes = *std::move(found);
            return {};
        });
        if (!got)
            return Error{got.Message()};
        bool hole = false;
        std::size_t taken = 0;
        for (db::Change& change : changes) {
            // With read at 7 and 9 next in the batch, 8 is missing: the round ends and 9 is held
            // back until 8 turns up or a second has gone by since the hole was first seen, when
            // the warning names 8 to 8.
            if (change.seq != read + 1) {
                // A number that a commit not yet seen holds, or one that no commit will fill: it is read again for a
                // while before the feed goes past it.
                const auto now = std::chrono::steady_clock::now();
                if (!gapSince)
                    gapSince = now;
                if (now - *gapSince < GapPatience) {
                    hole = true;
                    break;
                }
                log.Warning(fmt::format("The change table has no change {} to {}; going on past them", read + 1,
                                        change.seq - 1));
            }
            gapSince.reset();
            read = change.seq;
            HandOn(std::make_shared<const db::Change>(std::move(change)));
            ++taken;
        }
        // Published after the hand-on, so that when CatchUp returns the followers have already
        // taken its change in. Changes ahead of a hole count too.
        if (taken > 0) {
            {
                const std::scoped_lock lock(positionMutex);
                position = read;
            }
            passed.notify_all();
        }
        // A full batch may have more behind it, so the table is read again at once.
        if (hole || changes.size() < std::size_t(Batch))
            return hole;
    }
}

void Feed::HandOn(const std::shared_ptr<const db::Change>& change)
{
    for (const Follower& follower : followers)
        follower(*change);
    // A change with a subject goes to that subject's subscribers, then to those of the whole kind.
    // One without a subject stops after the first pass, or the latter would hear it twice.
    for (const std::string& subject : {change->subject, std::string()}) {
        if (const auto subscribers = SubscribersOf({change->kind, subject}))
            for (const Deliver& deliver : *subscribers)
                deliver(change);
        if (change->subject.empty())
            break;
    }
}

std::shared_ptr<const std::vector<Feed::Deliver>> Feed::SubscribersOf(const FeedQuery& query) const
{
    const std::scoped_lock lock(viewMutex);
    const auto found = views.find(query);
    return found == views.end() ? nullptr : found->second.snapshot;
}

void Feed::View::Copy()
{
    // Builds a new vector instead of editing the old one, which the feed's thread may still be
    // walking through. The caller holds viewMutex.
    auto copy = std::make_shared<std::vector<Deliver>>();
    copy->reserve(subscribers.size());
    for (const auto& [ignored, each] : subscribers)
        copy->push_back(each);
    snapshot = std::move(copy);
}

Feed::Subscription Feed::Subscribe(FeedQuery query, Deliver deliver)
{
    const std::scoped_lock lock(viewMutex);
    const std::uint64_t id = ++lastSubscription;
    View& view = views[query];
    view.subscribers.emplace(id, std::move(deliver));
    view.Copy();
    return Subscription(this, std::move(query), id);
}

void Feed::Unsubscribe(const FeedQuery& query, std::uint64_t id)
{
    const std::scoped_lock lock(viewMutex);
    const auto found = views.find(query);
    if (found == views.end())
        return;
    View& view = found->second;
    view.subscribers.erase(id);
    if (view.subscribers.empty()) {
        views.erase(found);
        return;
    }
    view.Copy();
}

// Must not be called from a follower or a deliver function: the position moves on that same
// thread, which would wait for itself until the time-out.
Status Feed::CatchUp(std::int64_t seq)
{
    signal->Ring();
    {
        const std::scoped_lock lock(positionMutex);
        if (position >= seq)
            return {};
    }
    const WorkPool::Blocking blocking;
    std::unique_lock lock(positionMutex);
    if (!passed.wait_for(lock, CatchUpTime, [&] { return position >= seq || !running; }))
        return Error{fmt::format("The feed did not reach change {} in time; it is at {}", seq, position)};
    // Reached when running is false and the position is short of the change, which is also the
    // case before Start.
    if (position < seq)
        return Error{"The feed has stopped"};
    return {};
}

std::int64_t Feed::Position() const
{
    const std::scoped_lock lock(positionMutex);
    return position;
}

std::size_t Feed::Views() const
{
    const std::scoped_lock lock(viewMutex);
    return views.size();
}

} // namespace quorvel::server
