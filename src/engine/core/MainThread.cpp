/*
 * Queues actions until RunPostedActions calls them. Those with an owner wait in per-run lists
 * without a lock, while those from other threads go through a static list behind a mutex. A run
 * takes both batches out before it calls anything, so what an action posts waits for a later run.
 * Owned actions go first, and an exception from one does not stop the rest.
 */
#include "engine/core/MainThread.h"

#include "engine/core/Faults.h"
#include "engine/core/PerRun.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <vector>

namespace quorvel {
namespace {

struct Delayed {
    double due;
    Ref<const Lifetime> owner;
    Action action;
};

struct Posted {
    std::vector<std::pair<Ref<const Lifetime>, Action>> actions;
    std::vector<Delayed> later;
};

/// Filled from any thread. A plain static, not a per-run one, because other threads reach it; emptied at teardown.
struct CrossThread {
    std::mutex mutex;
    std::vector<Action> actions;
    Action wake;
    bool clearsAtTeardown = false;
};

CrossThread& Incoming()
{
    static CrossThread incoming;
    return incoming;
}

} // namespace

void PostFromAnyThread(Action action)
{
    CrossThread& incoming = Incoming();
    const std::scoped_lock lock(incoming.mutex);
    incoming.actions.push_back(std::move(action));
    // Called with the lock held, so the wake callback must not post or call HasPostedActions
    // itself.
    if (incoming.wake)
        incoming.wake();
}

void SetWakeOnPost(Action wake)
{
    CrossThread& incoming = Incoming();
    const std::scoped_lock lock(incoming.mutex);
    incoming.wake = std::move(wake);
}

bool HasPostedActions()
{
    if (!PerRun<Posted>().actions.empty())
        return true;
    CrossThread& incoming = Incoming();
    const std::scoped_lock lock(incoming.mutex);
    return !incoming.actions.empty();
}

void PostToNextFrame(const Lifetime& owner, Action action)
{
    PerRun<Posted>().actions.emplace_back(owner, std::move(action));
}

void PostAfterRealSeconds(const Lifetime& owner, double seconds, Action action)
{
    // Stores the moment, not the wait: 2.5 seconds posted at 10 are due at 12.5.
    PerRun<Posted>().later.push_back({Time::RealElapsed() + seconds, owner, std::move(action)});
}

double SecondsUntilPostsDue()
{
    // Stays infinite when nothing is delayed. An overdue action counts as 0, not as a negative
    // wait.
    double soonest = std::numeric_limits<double>::infinity();
    for (const Delayed& delayed : PerRun<Posted>().later)
        soonest = std::min(soonest, std::max(0., delayed.due - Time::RealElapsed()));
    return soonest;
}

void RunPostedActions()
{
    // The delayed actions that are due join those of this frame, in the order they were posted.
    Posted& posted = PerRun<Posted>();
    const double now = Time::RealElapsed();
    for (auto delayed = posted.later.begin(); delayed != posted.later.end();) {
        if (delayed->due > now) {
            ++delayed;
            continue;
        }
        posted.actions.emplace_back(std::move(delayed->owner), std::move(delayed->action));
        // Erasing gives the next element, so only the branch above steps forward.
        delayed = posted.later.erase(delayed);
    }

    std::vector<Action> fromOtherThreads;
    {
        CrossThread& incoming = Incoming();
        const std::scoped_lock lock(incoming.mutex);
        // Swapped out under the lock but run after its release, so that these actions can post
        // again without a deadlock.
        fromOtherThreads.swap(incoming.actions);
        // Registers the cleanup only when the flag was still false. The cleanup resets it, so the
        // first call after a teardown registers again.
        if (!std::exchange(incoming.clearsAtTeardown, true)) {
            AtTeardown([] {
                const std::scoped_lock lock(Incoming().mutex);
                Incoming().actions.clear();
                Incoming().clearsAtTeardown = false;
            });
        }
    }
    for (const auto& [owner, action] : std::exchange(PerRun<Posted>().actions, {})) {
        // The owner is tested right before its action, because an earlier action may have
        // destroyed it.
        if (owner && action)
            Faults::Contain(action);
    }
    for (const Action& action : fromOtherThreads)
        Faults::Contain(action);
}

} // namespace quorvel
