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

class Listeners : public std::enable_shared_from_this<Listeners> {
public:
    explicit Listeners(Context& context);
    ~Listeners();
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    /// Attaches a listener of `connection`, and sends it the whole view at once. `allowed` asks the rules, in the
    /// transaction that the view is read in, which must not have read anything yet.
    Outcome<wire::Nothing> Listen(const std::shared_ptr<Connection>& connection, std::uint64_t listenerId,
                                  std::string_view player, const Path& path, const std::optional<RealtimeQuery>& query,
                                  db::Transaction& transaction, const std::function<Refusal()>& allowed);
    /// Nothing more reaches the listener once it returns.
    void Unlisten(const Connection& connection, std::uint64_t listenerId);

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
    struct Subscriber {
        std::weak_ptr<Connection> connection;
        std::uint64_t listenerId = 0;
        std::string player;
        /// For a listener of a team's messages: whether the team's record named the player among its members when
        /// it was last seen (taken as so at first, so that the first change that leaves the player out asks again).
        bool listed = true;
    };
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
        std::map<std::pair<std::uint64_t, std::uint64_t>, Subscriber> subscribers;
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

    void Deliver(const db::Change& change);
    /// Hears a change of a team's members (in its backend group or in its record) and asks the rules again for the
    /// listeners of the team's messages whose reading may rest on it.
    void Guard(const db::Change& change);
    struct Asked {
        std::pair<std::uint64_t, std::uint64_t> listener;
        std::string player;
        Path path;
    };
    /// Asks the rules again whether each listener may read what it listens to, and ends those that may not, each
    /// with one error. Called without the lock, on the feed's thread, so that no later change reaches them first.
    void Recheck(const std::vector<Asked>& asked);
    /// Reads the view's node as the database has it now, with the last change it holds.
    Outcome<wire::Nothing> Load(View& view, db::Transaction& transaction);
    /// Sends the change to each listener of the view; adds to `ended` those whose session has ended, which hear why.
    void Send(const View& view, const wire::RealtimeViewChange& change,
              std::vector<std::pair<std::uint64_t, std::uint64_t>>& ended);
    /// Once per connection: when it closes, its listeners go, and its presence.
    void Watch(const std::shared_ptr<Connection>& connection);
    void Closed(std::uint64_t connection, const std::string& instance);
    /// Drops the listener; gives the subscriptions to let go of, outside the lock, when its subject has no view left.
    Subject Drop(std::uint64_t connection, std::uint64_t listenerId);
    void Housekeep();
    Status Clear(db::Transaction& transaction, const std::vector<db::TreePresence>& presence);

    Context& context;
    mutable std::mutex mutex;
    std::map<std::string, View> views;
    std::map<std::string, Subject> subjects;
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::string> viewOf;
    std::set<std::uint64_t> watched;
    /// The changes of the teams' records, heard while the messages of any team have listeners.
    Feed::Subscription teams;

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
void ServeRealtime(Api& api, Context& context);

} // namespace quorvel::server::realtime
