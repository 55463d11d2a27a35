#pragma once

#include "server/Context.h"
#include "server/Feed.h"
#include "server/Outcome.h"
#include "server/db/Tree.h"
#include "server/realtime/Store.h"
#include "wire/Realtime.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

// The tree's listeners on this instance. Listeners of one query share one view, which follows the change table
// through the feed: each change of a record below the view's node makes the view anew, and what entered, changed or
// left it goes to every listener of it as a RealtimeViewChange on the channel "realtime". A view is read whole when
// its first listener comes, and again when a window that was full loses a child, so that the next one enters.
//
// The feed only hands each change to the listeners' dispatcher, which reads it once and hands it to the views that
// it can change; a view's worker then works out and encodes what changed once for all of the view's listeners, and
// sends it. None of this holds a lock that a write waits on, nor the feed's thread. A view's answer larger than a frame
// goes out in several, which the client takes as one.
//
// A team's chat is read only by its members, and its listeners are held to that: when the facts that membership rests
// on change (the backend group loses members, or the team's record its members' list), the listeners of the team's
// messages whose players may no longer read them hear one error and end, before any later change reaches them.
//
// A team's presence (its record's "onlineMemberIds_v3/<player>") that a connection set is noted with the connection,
// and taken away again when the connection closes, or by the other instances once its instance's lease lapses.

namespace quorvel::server {
class Api;
class Connection;
} // namespace quorvel::server

namespace quorvel::server::realtime {

/// The channel of the tree's events.
inline constexpr std::string_view Channel = "realtime";

/// How many listeners one socket, and one player on this instance, may hold at once.
struct ListenerBounds {
    std::size_t perSocket = 64;
    std::size_t perPlayer = 256;
};

class Listeners : public std::enable_shared_from_this<Listeners> {
public:
    explicit Listeners(Context& context, ListenerBounds bounds = {});
    ~Listeners();
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    /// Attaches a listener of `connection`, and returns once its view's worker has sent it the whole view (or after a
    /// few seconds).
    /// `allowed` asks the rules, in the transaction that the view is read in, which must not have read anything yet.
    Outcome<wire::Nothing> Listen(const std::shared_ptr<Connection>& connection, std::uint64_t listenerId,
                                  std::string_view player, const Path& path, const std::optional<RealtimeQuery>& query,
                                  db::Transaction& transaction, const std::function<Refusal()>& allowed);
    /// Nothing more reaches the listener once it returns.
    void Unlisten(const Connection& connection, std::uint64_t listenerId);

    /// Returns once the listeners of `connection` have been sent every change up to `seq` that the feed has handed
    /// on, so that a writer hears of its own change before the write's answer; or after a few seconds.
    void Settle(std::uint64_t connection, std::int64_t seq);

    /// Notes (or forgets) the presence that the connection's write set in team records.
    Status NotePresence(const std::shared_ptr<Connection>& connection, std::string_view player,
                        db::Transaction& transaction, std::span<const RecordChange> changes);

    /// Takes away the presence that connections of lapsed instances set; done by the housekeeper now and then, and
    /// by tests.
    Status ClearLapsedPresence();
    /// Takes away the presence that one connection set, as when it closes.
    Status ClearPresence(const std::string& instance, std::uint64_t connection);

    /// The shared views held now.
    std::size_t Views() const;

private:
    using ListenerKey = std::pair<std::uint64_t, std::uint64_t>;
    struct Subscriber {
        std::weak_ptr<Connection> connection;
        std::uint64_t listenerId = 0;
        std::string player;
        /// For a listener of a team's messages: whether the team's record named the player among its members when
        /// it was last seen (taken as so at first, so that the first change that leaves the player out asks again).
        bool listed = true;
        /// Allowed by the rules, and so heard of by the view's worker; until then it hears nothing.
        bool admitted = false;
        /// Yet to hear the whole view, which its view's worker sends after the changes that it took before.
        bool fresh = true;
        /// Not yet sent the whole view: what the listen's answer waits for, so that the view comes first.
        bool welcoming = true;
    };
    /// A view is worked on by one worker at a time, outside the listeners' lock: the node, the window and `seq` are
    /// that worker's alone once the view is loaded. The rest is under the listeners' lock.
    struct View {
        Path path;
        std::optional<RealtimeQuery> query;
        /// The record that holds the node, for a view at or below a record; none for a view of a parent's children.
        std::optional<Path> record;
        std::string subject;
        /// What the listeners of a view with no query see: the node.
        Json node;
        /// What the listeners of a query see: its window, in its order.
        wire::realtime::Children window;
        /// The most children of the window; 0 for no limit.
        int limit = 0;
        /// The last change that the node holds; older ones are passed over.
        std::int64_t seq = 0;

        std::map<ListenerKey, Subscriber> subscribers;
        /// The changes handed to the view and not yet worked on, in commit order.
        std::deque<std::pair<std::int64_t, std::shared_ptr<const RecordChange>>> pending;
        /// Read once by its first listener; until then the worker leaves it be.
        bool loaded = false;
        /// Waiting for a worker, or with one.
        bool scheduled = false;
        /// Some subscriber is fresh.
        bool joining = false;
        /// Gone from the listeners: the worker lets it go.
        bool dropped = false;
        /// The last change handed to the view, and the last that its listeners have been sent.
        std::int64_t handed = 0;
        std::int64_t sent = 0;
        /// Held while the view's frames go out, so that a listener let go hears nothing after.
        std::mutex sending;
    };
    struct Subject {
        Feed::Subscription subscription;
        /// For the messages of a team: the changes of its backend group's members.
        Feed::Subscription members;
        /// The views by the record they follow, or "" for views of the parent's children: a change reaches only
        /// the views that it can change.
        std::map<std::string, std::set<std::string>> views;
    };
    static std::string RecordKey(const View& view) { return view.record ? view.record->Text() : std::string(); }

    /// On the feed's thread: only hands the change to the dispatcher.
    void Deliver(const std::shared_ptr<const db::Change>& change);
    /// The dispatcher's thread: reads each change once and hands it to the views that it can change.
    void Dispatch();
    /// The workers' threads: each works on one view at a time.
    void Work();
    /// What the change of one record changes in the view, which it now holds; nothing when its listeners see no change.
    std::optional<wire::RealtimeViewChange> Changed(View& view, const RecordChange& record);
    /// Takes the view's changes and sends what they changed, and the whole view to its fresh listeners.
    void Run(const std::shared_ptr<View>& view);
    /// Hears a change of a team's members (in its backend group or in its record) and asks the rules again for the
    /// listeners of the team's messages whose reading may rest on it.
    void Guard(const db::Change& change);
    struct Asked {
        ListenerKey listener;
        std::string player;
        Path path;
    };
    /// Asks the rules again whether each listener may read what it listens to, and ends those that may not, each
    /// with one error. Called without the lock, on the feed's thread, so that no later change reaches them first.
    void Recheck(const std::vector<Asked>& asked);
    /// Reads the view's node as the database has it now, with the last change it holds.
    Outcome<wire::Nothing> Load(View& view, db::Transaction& transaction);
    /// Once per connection: when it closes, its listeners go, and its presence.
    void Watch(const std::shared_ptr<Connection>& connection);
    void Closed(std::uint64_t connection, const std::string& instance);
    /// Drops the listener; gives the subscriptions to let go of, outside the lock, when its subject has no view left.
    Subject Drop(std::uint64_t connection, std::uint64_t listenerId);
    /// Lets the view go, under the lock; gives the subscriptions to let go of when its subject has no view left.
    Subject Forget(const std::string& key);
    void Schedule(const std::shared_ptr<View>& view);
    void Housekeep();
    Status Clear(db::Transaction& transaction, const std::vector<db::TreePresence>& presence);

    Context& context;
    const ListenerBounds bounds;
    mutable std::mutex mutex;
    std::map<std::string, std::shared_ptr<View>> views;
    std::map<std::string, Subject> subjects;
    std::map<ListenerKey, std::string> viewOf;
    std::map<std::string, std::size_t> perPlayer;
    std::set<std::uint64_t> watched;
    /// The changes of the teams' records, heard while the messages of any team have listeners.
    Feed::Subscription teams;

    /// Under `mutex`: the changes from the feed yet to be dispatched, the views waiting for a worker, and what Settle
    /// waits on.
    std::deque<std::shared_ptr<const db::Change>> incoming;
    std::deque<std::shared_ptr<View>> ready;
    std::int64_t handedIn = 0;
    std::int64_t dispatched = 0;
    bool ending = false;
    std::condition_variable arrived;
    std::condition_variable runnable;
    std::condition_variable settled;
    std::thread dispatcher;
    std::vector<std::thread> workers;

    /// The housekeeper's: connections that closed, whose presence is yet to be taken away.
    std::mutex houseMutex;
    std::condition_variable housework;
    std::deque<std::pair<std::string, std::uint64_t>> closed;
    bool stopping = false;
    std::thread housekeeper;
};

/// The word meanings, which the game reads at "dict/<word>": served from the installed file, read-only.
class Meanings {
public:
    explicit Meanings(std::optional<std::filesystem::path> file);
    ~Meanings();
    /// The word's numbered meanings as an array, or null when it has none.
    Result<Json> Read(std::string_view word);

private:
    std::optional<std::filesystem::path> file;
    std::mutex mutex;
    struct Connection;
    std::unique_ptr<Connection> connection;
};

/// The tree's operations, with their listeners and the word meanings.
void ServeRealtime(Api& api, Context& context, ListenerBounds bounds);

} // namespace quorvel::server::realtime
