#include "server/realtime/Realtime.h"

#include "engine/data/Record.h"
#include "engine/storage/Resources.h"
#include "server/Server.h"
#include "server/api/Api.h"
#include "server/db/Changes.h"
#include "server/db/Leases.h"
#include "server/groups/Groups.h"
#include "wire/Frames.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>

namespace quorvel::server::realtime {
namespace {

using wire::Errors::BadRequest;
using wire::Errors::Forbidden;
using wire::realtime::ChildrenOf;
using wire::realtime::ValueAt;
using wire::realtime::WithValueAt;

constexpr std::string_view Dictionary = "dict";
constexpr std::string_view Presence = "onlineMemberIds_v3";
/// The older forms of the list of members online, kept beside the map for older clients.
constexpr std::string_view OlderPresence[] = {"onlineMemberIds", "onlineMemberIds_v2"};

Path Below(const Path& base, const Path& path)
{
    Path relative;
    for (std::size_t at = base.Depth(); at < path.Depth(); ++at)
        relative = relative.Child(path.Keys()[at]);
    return relative;
}

Outcome<Path> ParsePath(std::string_view text)
{
    Result<Path> path = Path::Parse(text);
    if (!path)
        return Refuse(BadRequest, path.Message());
    return *std::move(path);
}

/// Whether `path` is a node whose children are records: what a listener of many records listens to.
bool IsRecordParent(const Path& path)
{
    const std::optional<Record> child = RecordOf(path.Child("-"));
    return child && child->path.Depth() == path.Depth() + 1;
}

bool IsTeam(const Path& record)
{
    return record.Depth() == 2 && record.Keys()[0] == "groups";
}

/// The team whose messages the path is at or inside, which only the team's members read.
std::optional<std::string> TeamOfMessages(const Path& path)
{
    if (path.Depth() < 2 || path.Keys()[0] != "messages")
        return std::nullopt;
    return path.Keys()[1];
}

/// The record of the team whose chat `path` is, which the rules of its messages look at.
std::optional<Path> TeamRecordOfChat(const Path& path)
{
    const std::optional<std::string> team = TeamOfMessages(path);
    if (!team || path.Depth() != 2 || !wire::realtime::IsValidKey(*team))
        return std::nullopt;
    return Path().Child("groups").Child(*team);
}

std::string MessagesSubject(std::string_view team)
{
    return SubjectOf(Path().Child("messages").Child(std::string(team)));
}

/// The changes as the change table takes them.
void Append(db::Transaction& transaction, std::span<const RecordChange> changes, std::int64_t now)
{
    for (const RecordChange& change : changes)
        transaction.Append({.kind = std::string(ChangeKind),
                            .subject = SubjectOf(*change.record.Parent()),
                            .body = BodyOf(change),
                            .at = now});
}

/// The frame of one of the tree's events, around its body encoded once: what wire::Encode would give for the event,
/// without parsing the body back into a value to encode it again.
std::string EventFrame(std::string_view body)
{
    std::string frame = R"({"Answer":null,"Event":{"Channel":")";
    frame.reserve(frame.size() + Channel.size() + body.size() + 16);
    frame.append(Channel).append(R"(","Body":)").append(body).append("}}");
    return frame;
}

} // namespace

// The listeners.

namespace {

/// What a part of a view's change may take of its frame: the rest is for the frame around it and the listener's id.
constexpr std::size_t PartBytes = wire::Limits::FrameBytes - 1024;
/// The threads that work on views, each on one view at a time.
constexpr int Workers = 2;
/// The longest that a write's answer waits for its writer's listeners to be sent its change.
constexpr auto SettleTime = std::chrono::seconds(2);

/// The frames of a view's change, encoded once for all of its listeners, with 0 for the listener's id.
std::vector<std::string> FramesOf(wire::RealtimeViewChange change)
{
    change.ListenerId = 0;
    std::vector<std::string> frames;
    for (const std::string& part : wire::realtime::EncodedParts(change, PartBytes))
        frames.push_back(EventFrame(part));
    return frames;
}

/// The frame with the listener's id in place of the 0 that it was encoded with: the first property of the change.
std::string Stamp(std::string_view frame, std::uint64_t listenerId)
{
    constexpr std::string_view Id = R"("ListenerId":)";
    const std::size_t at = frame.find(Id) + Id.size();
    std::string stamped;
    stamped.reserve(frame.size() + 20);
    stamped.append(frame.substr(0, at)).append(std::to_string(listenerId)).append(frame.substr(at + 1));
    return stamped;
}

} // namespace

Listeners::Listeners(Context& context, ListenerBounds bounds) : context(context), bounds(bounds)
{
    housekeeper = std::thread([this] { Housekeep(); });
    dispatcher = std::thread([this] { Dispatch(); });
    for (int worker = 0; worker < Workers; ++worker)
        workers.emplace_back([this] { Work(); });
}

Listeners::~Listeners()
{
    {
        const std::scoped_lock lock(houseMutex);
        stopping = true;
    }
    housework.notify_all();
    housekeeper.join();
    {
        const std::scoped_lock lock(mutex);
        ending = true;
    }
    arrived.notify_all();
    runnable.notify_all();
    settled.notify_all();
    dispatcher.join();
    for (std::thread& worker : workers)
        worker.join();
    std::map<std::string, Subject> ended;
    {
        const std::scoped_lock lock(mutex);
        ended = std::move(subjects);
        views.clear();
        ready.clear();
    }
}

std::size_t Listeners::Views() const
{
    const std::scoped_lock lock(mutex);
    return views.size();
}

Outcome<wire::Nothing> Listeners::Load(View& view, db::Transaction& transaction)
{
    const Result<std::int64_t> last = db::LastChange(transaction);
    if (!last) {
        context.log.Error("A listener's view could not be read: " + last.Message());
        return DatabaseFault();
    }
    Store store(transaction, context.database->GetKind());
    Outcome<Json> node = store.Read(view.path, view.query);
    if (!node)
        return node.Fault();
    if (view.query)
        view.window = wire::realtime::Window(*node, *view.query);
    else
        view.node = *std::move(node);
    view.seq = *last;
    return wire::Nothing{};
}

Outcome<wire::Nothing> Listeners::Listen(const std::shared_ptr<Connection>& connection, std::uint64_t listenerId,
                                         std::string_view player, const Path& path,
                                         const std::optional<RealtimeQuery>& query, db::Transaction& transaction,
                                         const std::function<Refusal()>& allowed)
{
    const std::optional<Record> record = RecordOf(path);
    if (!record && !IsRecordParent(path))
        return Refuse(BadRequest, "A listener listens to a record, a node inside one, or the records of one parent");
    // All the records of a parent at once would be copied and compared whole at each change of any of them: they are
    // listened to through one of the parent's queries, with its window.
    if (!record && !query)
        return Refuse(BadRequest, "The records of " + path.Text() + " are listened to through one of its queries");
    int limit = 0;
    if (query) {
        const Result<DeclaredQuery> declared = Declared(path, *query);
        if (!declared)
            return Refuse(BadRequest, declared.Message());
        limit = declared->limit;
    }
    if (record && !record->place.writable)
        return Refuse(BadRequest, "Nothing changes at " + path.Text() + ": read it once");

    const std::string key = path.Text() + "\n" + (query ? ToJson(*query) : std::string());
    const ListenerKey listener{connection->Number(), listenerId};
    std::shared_ptr<View> view;
    bool first = false;
    {
        const std::scoped_lock lock(mutex);
        if (viewOf.contains(listener))
            return Refuse(BadRequest, fmt::format("The listener {} is listening already", listenerId));
        std::size_t ofSocket = 0;
        for (auto at = viewOf.lower_bound({listener.first, 0}); at != viewOf.end() && at->first.first == listener.first;
             ++at)
            ++ofSocket;
        if (ofSocket >= bounds.perSocket)
            return Refuse(BadRequest, fmt::format("A socket holds at most {} listeners at once", bounds.perSocket));
        if (const auto held = perPlayer.find(std::string(player));
            held != perPlayer.end() && held->second >= bounds.perPlayer)
            return Refuse(BadRequest, fmt::format("A player holds at most {} listeners at once", bounds.perPlayer));
        if (const auto found = views.find(key); found != views.end()) {
            view = found->second;
        } else {
            view = std::make_shared<View>();
            view->path = path;
            view->query = query;
            view->record = record ? std::optional(record->path) : std::nullopt;
            view->subject = SubjectOf(record ? *record->path.Parent() : path);
            view->limit = limit;
            // Heard from before the view is read, so that no change falls between the two: those that the read saw
            // already are passed over by their numbers.
            Subject& subject = subjects[view->subject];
            if (!subject.subscription) {
                std::weak_ptr<Listeners> weak = weak_from_this();
                subject.subscription =
                    context.feed->Subscribe({.kind = std::string(ChangeKind), .subject = view->subject},
                                            [weak](const std::shared_ptr<const db::Change>& change) {
                                                if (const std::shared_ptr<Listeners> self = weak.lock())
                                                    self->Deliver(change);
                                            });
            }
            if (const std::optional<std::string> team = TeamOfMessages(path); team && !subject.members) {
                // Who may read the team's messages rests on its members: heard from here on, until the team's
                // messages have no listener left.
                std::weak_ptr<Listeners> weak = weak_from_this();
                const auto guard = [weak](const std::shared_ptr<const db::Change>& change) {
                    if (const std::shared_ptr<Listeners> self = weak.lock())
                        self->Guard(*change);
                };
                subject.members =
                    context.feed->Subscribe({.kind = std::string(groups::MembersChangeKind), .subject = *team}, guard);
                if (!teams)
                    teams = context.feed->Subscribe(
                        {.kind = std::string(ChangeKind), .subject = SubjectOf(Path().Child("groups"))}, guard);
            }
            subject.views[RecordKey(*view)].insert(key);
            views.emplace(key, view);
            first = true;
        }
        // Counted from here, so that listeners asked for at once meet the bounds; it hears nothing until admitted.
        view->subscribers[listener] = {
            .connection = connection, .listenerId = listenerId, .player = std::string(player)};
        viewOf[listener] = key;
        ++perPlayer[std::string(player)];
    }

    // The rules and the view's read, outside the lock.
    std::optional<wire::Fault> failed;
    if (Refusal refused = allowed())
        failed = *refused;
    else if (first)
        if (const Outcome<wire::Nothing> loaded = Load(*view, transaction); !loaded)
            failed = loaded.Fault();

    {
        std::vector<Subject> unused;
        const std::scoped_lock lock(mutex);
        if (failed) {
            unused.push_back(Drop(listener.first, listener.second));
            if (first) {
                // Listeners that came meanwhile waited for this read: they hear that it failed.
                std::vector<ListenerKey> waiting;
                for (const auto& [id, subscriber] : view->subscribers) {
                    if (const std::shared_ptr<Connection> other = subscriber.connection.lock()) {
                        const wire::RealtimeViewChange why{.ListenerId = subscriber.listenerId,
                                                           .Error = "The view cannot be read just now"};
                        other->SendFrame(EventFrame(ToJson(why)));
                    }
                    waiting.push_back(id);
                }
                for (const auto& [number, id] : waiting)
                    unused.push_back(Drop(number, id));
            }
            return *failed;
        }
        if (first)
            view->loaded = true;
        if (const auto subscriber = view->subscribers.find(listener); subscriber != view->subscribers.end()) {
            subscriber->second.admitted = true;
            view->joining = true;
            Schedule(view);
        }
    }
    {
        // The whole view goes out before the answer, as a change goes out before its write's answer: the client hears
        // each in the order it asked.
        std::unique_lock lock(mutex);
        settled.wait_for(lock, SettleTime, [&] {
            const auto subscriber = view->subscribers.find(listener);
            return ending || subscriber == view->subscribers.end() || !subscriber->second.welcoming;
        });
    }
    Watch(connection);
    return wire::Nothing{};
}

void Listeners::Watch(const std::shared_ptr<Connection>& connection)
{
    {
        const std::scoped_lock lock(mutex);
        if (!watched.insert(connection->Number()).second)
            return;
    }
    std::weak_ptr<Listeners> weak = weak_from_this();
    connection->OnClose([weak, number = connection->Number(), instance = connection->Instance()] {
        if (const std::shared_ptr<Listeners> self = weak.lock())
            self->Closed(number, instance);
    });
}

Listeners::Subject Listeners::Drop(std::uint64_t connection, std::uint64_t listenerId)
{
    const auto found = viewOf.find({connection, listenerId});
    if (found == viewOf.end())
        return {};
    const std::string key = found->second;
    viewOf.erase(found);
    const auto view = views.find(key);
    if (view == views.end())
        return {};
    std::map<ListenerKey, Subscriber>& subscribers = view->second->subscribers;
    if (const auto subscriber = subscribers.find({connection, listenerId}); subscriber != subscribers.end()) {
        if (const auto held = perPlayer.find(subscriber->second.player); held != perPlayer.end() && --held->second == 0)
            perPlayer.erase(held);
        subscribers.erase(subscriber);
    }
    if (!subscribers.empty())
        return {};
    return Forget(key);
}

Listeners::Subject Listeners::Forget(const std::string& key)
{
    const auto view = views.find(key);
    if (view == views.end())
        return {};
    view->second->dropped = true;
    const std::string subject = view->second->subject;
    const std::string record = RecordKey(*view->second);
    views.erase(view);
    Subject& heard = subjects[subject];
    if (const auto following = heard.views.find(record); following != heard.views.end()) {
        following->second.erase(key);
        if (following->second.empty())
            heard.views.erase(following);
    }
    if (!heard.views.empty())
        return {};
    Subject ended = std::move(heard);
    subjects.erase(subject);
    return ended;
}

void Listeners::Unlisten(const Connection& connection, std::uint64_t listenerId)
{
    Subject ended;
    std::shared_ptr<View> view;
    {
        const std::scoped_lock lock(mutex);
        if (const auto key = viewOf.find({connection.Number(), listenerId}); key != viewOf.end())
            if (const auto found = views.find(key->second); found != views.end())
                view = found->second;
        ended = Drop(connection.Number(), listenerId);
    }
    // Frames of the view already on their way go out before it returns; later ones leave the listener out.
    if (view)
        const std::scoped_lock barrier(view->sending);
}

void Listeners::Closed(std::uint64_t connection, const std::string& instance)
{
    std::vector<Subject> ended;
    {
        const std::scoped_lock lock(mutex);
        watched.erase(connection);
        std::vector<std::uint64_t> ids;
        for (auto at = viewOf.lower_bound({connection, 0}); at != viewOf.end() && at->first.first == connection; ++at)
            ids.push_back(at->first.second);
        for (const std::uint64_t id : ids)
            ended.push_back(Drop(connection, id));
    }
    {
        const std::scoped_lock lock(houseMutex);
        closed.emplace_back(instance, connection);
    }
    housework.notify_all();
}

void Listeners::Settle(std::uint64_t connection, std::int64_t seq)
{
    std::unique_lock lock(mutex);
    if (viewOf.lower_bound({connection, 0}) == viewOf.end() ||
        viewOf.lower_bound({connection, 0})->first.first != connection)
        return;
    const std::int64_t through = std::min(seq, handedIn);
    const auto sent = [&] {
        if (ending)
            return true;
        if (dispatched < through)
            return false;
        for (auto at = viewOf.lower_bound({connection, 0}); at != viewOf.end() && at->first.first == connection; ++at) {
            const auto view = views.find(at->second);
            if (view != views.end() && view->second->loaded &&
                view->second->sent < std::min(through, view->second->handed))
                return false;
        }
        return true;
    };
    if (!settled.wait_for(lock, SettleTime, sent))
        context.log.Warning(
            fmt::format("The listeners of connection {} were not sent change {} in time", connection, through));
}

void Listeners::Deliver(const std::shared_ptr<const db::Change>& change)
{
    {
        const std::scoped_lock lock(mutex);
        incoming.push_back(change);
        handedIn = std::max(handedIn, change->seq);
    }
    arrived.notify_one();
}

void Listeners::Schedule(const std::shared_ptr<View>& view)
{
    if (std::exchange(view->scheduled, true))
        return;
    ready.push_back(view);
    runnable.notify_one();
}

void Listeners::Dispatch()
{
    std::unique_lock lock(mutex);
    for (;;) {
        arrived.wait(lock, [&] { return ending || !incoming.empty(); });
        if (ending)
            return;
        const std::shared_ptr<const db::Change> change = std::move(incoming.front());
        incoming.pop_front();
        lock.unlock();
        // Read once, for all the views that it reaches.
        std::optional<RecordChange> read = ChangeOf(change->subject, change->body);
        const std::shared_ptr<const RecordChange> record =
            read ? std::make_shared<const RecordChange>(*std::move(read)) : nullptr;
        lock.lock();
        if (const auto subject = subjects.find(change->subject); record && subject != subjects.end()) {
            for (const std::string& followed : {std::string(), record->record.Text()}) {
                const auto following = subject->second.views.find(followed);
                if (following == subject->second.views.end())
                    continue;
                for (const std::string& key : following->second) {
                    const auto view = views.find(key);
                    if (view == views.end() || change->seq <= view->second->handed)
                        continue;
                    view->second->pending.emplace_back(change->seq, record);
                    view->second->handed = change->seq;
                    Schedule(view->second);
                }
            }
        }
        dispatched = std::max(dispatched, change->seq);
        settled.notify_all();
    }
}

void Listeners::Work()
{
    std::unique_lock lock(mutex);
    for (;;) {
        runnable.wait(lock, [&] { return ending || !ready.empty(); });
        if (ending)
            return;
        const std::shared_ptr<View> view = std::move(ready.front());
        ready.pop_front();
        lock.unlock();
        Run(view);
        lock.lock();
    }
}

std::optional<wire::RealtimeViewChange> Listeners::Changed(View& view, const RecordChange& record)
{
    if (view.record) {
        if (record.record != *view.record)
            return std::nullopt;
        Json after = AppliedAt(view.node, Below(*view.record, view.path), record);
        std::optional<wire::RealtimeViewChange> changed = wire::realtime::ChangeOfView(0, view.query, view.node, after);
        view.node = std::move(after);
        return changed;
    }
    const std::string& child = record.record.Keys().back();
    // The child as the change left it. A change of some nodes of a record that the window does not hold leaves it
    // outside while what orders it stays; otherwise only the database knows whether it now enters.
    Json value;
    bool unheld = false;
    if (record.whole) {
        value = record.value;
    } else if (const auto held = std::ranges::find(view.window, child, &wire::realtime::Children::value_type::first);
               held != view.window.end()) {
        value = AppliedAt(held->second, Path(), record);
    } else {
        bool known = true;
        const bool ordered =
            view.query->OrderBy == "$key" ||
            (view.query->OrderBy != "$value" && !SetAt(record, Path().Child(view.query->OrderBy), known) && known);
        if (ordered)
            return std::nullopt;
        unheld = true;
    }
    // Only a query's views follow a parent's children. The window is kept in its order, and one child's change moves
    // only that child in it: a change costs the same in a full chat as in an empty one.
    if (std::optional<std::vector<wire::realtime::ChildEvent>> moved =
            unheld ? std::nullopt : wire::realtime::MoveChild(view.window, *view.query, child, value))
        return wire::realtime::ChangeOfEvents(0, *std::move(moved));
    // A full window whose child left, or moved to its edge, has children beyond it that may now come first, which only
    // the database knows of.
    View reread;
    reread.path = view.path;
    reread.query = view.query;
    const Status loaded = context.database->Read([&](db::Transaction& transaction) -> Status {
        const Outcome<wire::Nothing> read = Load(reread, transaction);
        return read ? Status{} : Error{read.Fault().Message};
    });
    wire::realtime::Children window;
    if (loaded) {
        window = std::move(reread.window);
        view.seq = std::max(view.seq, reread.seq);
    } else {
        context.log.Error("A listener's view could not be read again: " + loaded.Message());
        // Without the database, what the window knew, with the child as the change left it where it tells.
        window = unheld
                     ? view.window
                     : wire::realtime::Window(WithValueAt(Json(view.window), Path().Child(child), value), *view.query);
    }
    std::optional<wire::RealtimeViewChange> changed = wire::realtime::ChangeOfWindow(0, view.window, window);
    view.window = std::move(window);
    return changed;
}

void Listeners::Run(const std::shared_ptr<View>& view)
{
    for (;;) {
        std::deque<std::pair<std::int64_t, std::shared_ptr<const RecordChange>>> taken;
        {
            const std::scoped_lock lock(mutex);
            if (view->dropped || !view->loaded || (view->pending.empty() && !view->joining)) {
                // A view yet to be read keeps its changes for when it is; its reader schedules it again.
                if (view->dropped)
                    view->pending.clear();
                view->scheduled = false;
                settled.notify_all();
                return;
            }
            taken.swap(view->pending);
            view->joining = false;
        }
        // Worked out and encoded once, for all the view's listeners.
        std::vector<std::vector<std::string>> changes;
        std::int64_t through = 0;
        for (const auto& [seq, record] : taken) {
            through = seq;
            if (seq <= view->seq)
                continue;
            view->seq = seq;
            if (std::optional<wire::RealtimeViewChange> changed = Changed(*view, *record))
                changes.push_back(FramesOf(*std::move(changed)));
        }
        std::vector<std::string> whole;
        std::vector<ListenerKey> ended;
        std::vector<ListenerKey> welcomed;
        {
            const std::scoped_lock sending(view->sending);
            std::vector<std::pair<ListenerKey, Subscriber>> to;
            {
                const std::scoped_lock lock(mutex);
                to.reserve(view->subscribers.size());
                for (auto& [key, subscriber] : view->subscribers) {
                    if (!subscriber.admitted)
                        continue;
                    to.emplace_back(key, subscriber);
                    subscriber.fresh = false;
                }
            }
            for (const auto& [key, subscriber] : to) {
                const std::shared_ptr<Connection> connection = subscriber.connection.lock();
                if (!connection) {
                    if (subscriber.fresh)
                        welcomed.push_back(key);
                    continue;
                }
                // A player whose session ended hears nothing more, but why, once.
                if (connection->SessionEnded()) {
                    const wire::RealtimeViewChange why{.ListenerId = subscriber.listenerId,
                                                       .Error = "The session has ended; log in again"};
                    connection->SendFrame(EventFrame(ToJson(why)));
                    ended.push_back(key);
                    continue;
                }
                // A new listener hears the view as it stands now, after the changes just worked out.
                if (subscriber.fresh) {
                    welcomed.push_back(key);
                    if (whole.empty())
                        whole = FramesOf(view->query ? wire::realtime::WholeWindow(0, view->window)
                                                     : wire::realtime::WholeView(0, {}, view->node));
                    for (const std::string& frame : whole)
                        connection->SendFrame(Stamp(frame, subscriber.listenerId));
                    continue;
                }
                for (const std::vector<std::string>& frames : changes)
                    for (const std::string& frame : frames)
                        connection->SendFrame(Stamp(frame, subscriber.listenerId));
            }
        }
        std::vector<Subject> unused;
        const std::scoped_lock lock(mutex);
        view->sent = std::max(view->sent, through);
        for (const ListenerKey& key : welcomed)
            if (const auto subscriber = view->subscribers.find(key); subscriber != view->subscribers.end())
                subscriber->second.welcoming = false;
        for (const auto& [connection, listener] : ended)
            unused.push_back(Drop(connection, listener));
        settled.notify_all();
    }
}

void Listeners::Guard(const db::Change& change)
{
    std::string team;
    // For a change of the team's record: the change itself, which may name who it lists among its members now.
    std::optional<RecordChange> teamChange;
    if (change.kind == groups::MembersChangeKind) {
        team = change.subject;
    } else {
        teamChange = ChangeOf(change.subject, change.body);
        if (!teamChange || !IsTeam(teamChange->record))
            return;
        team = teamChange->record.Keys()[1];
    }
    std::vector<Asked> asked;
    {
        const std::scoped_lock lock(mutex);
        const auto subject = subjects.find(MessagesSubject(team));
        if (subject == subjects.end())
            return;
        for (const auto& [record, keys] : subject->second.views)
            for (const std::string& key : keys) {
                const auto found = views.find(key);
                if (found == views.end())
                    continue;
                for (auto& [id, subscriber] : found->second->subscribers) {
                    // A player whom the record still names, or named already no more, is where it stood: only the
                    // backend group's change asks for them. A change that leaves the player's entry as it was
                    // names them as before; one that says too little about it asks.
                    if (teamChange) {
                        bool known = true;
                        const std::optional<Json> entry =
                            SetAt(*teamChange, Path().Child("memberIds_v2").Child(subscriber.player), known);
                        if (known) {
                            const bool named = entry ? !entry->IsNull() : subscriber.listed;
                            if (named || !std::exchange(subscriber.listed, named))
                                continue;
                        }
                    }
                    asked.push_back({.listener = id, .player = subscriber.player, .path = found->second->path});
                }
            }
    }
    if (!asked.empty())
        Recheck(asked);
}

void Listeners::Recheck(const std::vector<Asked>& asked)
{
    std::vector<std::pair<ListenerKey, std::string>> refused;
    const Status read = context.database->Read([&](db::Transaction& transaction) -> Status {
        Store store(transaction, context.database->GetKind());
        StoreFacts facts(store, transaction, context.clock->Now(), context.names.get());
        for (const Asked& one : asked)
            if (const Refusal refusal = MayRead(one.player, one.path, facts))
                refused.emplace_back(one.listener, refusal->Message);
        return {};
    });
    if (!read) {
        // Membership that cannot be read allows nothing.
        context.log.Error("A team's members could not be read for its listeners: " + read.Message());
        refused.clear();
        for (const Asked& one : asked)
            refused.emplace_back(one.listener, "The team's members cannot be read just now");
    }
    std::vector<Subject> unused;
    const std::scoped_lock lock(mutex);
    for (const auto& [listener, why] : refused) {
        const auto key = viewOf.find(listener);
        if (key == viewOf.end())
            continue;
        const auto view = views.find(key->second);
        if (view == views.end())
            continue;
        const auto subscriber = view->second->subscribers.find(listener);
        if (subscriber == view->second->subscribers.end())
            continue;
        if (const std::shared_ptr<Connection> connection = subscriber->second.connection.lock()) {
            const wire::RealtimeViewChange ended{.ListenerId = listener.second, .Error = why};
            connection->SendFrame(EventFrame(ToJson(ended)));
        }
        unused.push_back(Drop(listener.first, listener.second));
    }
}

// Presence.

Status Listeners::NotePresence(const std::shared_ptr<Connection>& connection, std::string_view player,
                               db::Transaction& transaction, std::span<const RecordChange> changes)
{
    bool online = false;
    for (const RecordChange& change : changes) {
        if (!IsTeam(change.record))
            continue;
        const db::TreePresence presence{.instance = connection->Instance(),
                                        .connection = std::to_string(connection->Number()),
                                        .player = std::string(player),
                                        .record = change.record.Text()};
        const bool here = !change.value[std::string(Presence)][std::string(player)].IsNull();
        if (const Status done =
                here ? db::NotePresence(transaction, presence) : db::ForgetPresence(transaction, presence);
            !done)
            return done;
        online = online || here;
    }
    // Should the write not commit, the watch only finds nothing to take away.
    if (online)
        Watch(connection);
    return {};
}

Status Listeners::Clear(db::Transaction& transaction, const std::vector<db::TreePresence>& presence)
{
    const std::int64_t now = context.clock->Now();
    Store store(transaction, context.database->GetKind());
    for (const db::TreePresence& entry : presence) {
        const Result<Path> record = Path::Parse(entry.record);
        if (!record || !wire::realtime::IsValidKey(entry.player))
            continue;
        const Result<Json> value = store.RecordValue(*record, true);
        if (!value)
            return Error{value.Message()};
        // The player may have come back on another connection meanwhile, whose presence is its own: it stays. Looked
        // at once the record is held, after which that connection's mark could not be written without the record.
        const Result<bool> elsewhere = db::PresentElsewhere(transaction, entry);
        if (!elsewhere)
            return Error{elsewhere.Message()};
        if (*elsewhere) {
            if (const Status forgotten = db::ForgetPresence(transaction, entry); !forgotten)
                return forgotten;
            continue;
        }
        std::vector<std::pair<Path, Json>> sets{{record->Child(std::string(Presence)).Child(entry.player), Json{}}};
        for (const std::string_view older : OlderPresence) {
            const Json& list = (*value)[std::string(older)];
            if (!list.AsArray())
                continue;
            Json::Array kept;
            for (const Json& member : *list.AsArray())
                if (!(member.AsText() && *member.AsText() == entry.player))
                    kept.push_back(member);
            if (kept.size() != list.AsArray()->size())
                sets.emplace_back(record->Child(std::string(older)), Json(std::move(kept)));
        }
        Outcome<std::vector<RecordChange>> written = store.Write(sets, {}, now);
        if (!written)
            return Error{written.Fault().Message};
        Append(transaction, *written, now);
        if (const Status forgotten = db::ForgetPresence(transaction, entry); !forgotten)
            return forgotten;
    }
    return {};
}

Status Listeners::ClearPresence(const std::string& instance, std::uint64_t connection)
{
    return context.database->Write([&](db::Transaction& transaction) -> Status {
        const Result<std::vector<db::TreePresence>> presence =
            db::PresenceOf(transaction, instance, std::to_string(connection));
        if (!presence)
            return Error{presence.Message()};
        return Clear(transaction, *presence);
    });
}

Status Listeners::ClearLapsedPresence()
{
    return context.database->WriteAlone("tree-presence", [&](db::Transaction& transaction) -> Status {
        // Taken over first, in this transaction: a lapsed instance renewing meanwhile either comes first and stays
        // live, or finds its lease taken and writes nothing more.
        const std::int64_t now = RealNow();
        if (Status taken = db::TakeOverLapsedLeases(transaction, now, context.instance); !taken)
            return taken;
        const Result<std::vector<db::Lease>> live = db::LiveInstances(transaction, now);
        if (!live)
            return Error{live.Message()};
        std::vector<std::string> instances;
        for (const db::Lease& lease : *live)
            instances.push_back(lease.instance);
        if (instances.empty())
            return {};
        const Result<std::vector<db::TreePresence>> presence = db::OrphanedPresence(transaction, instances);
        if (!presence)
            return Error{presence.Message()};
        return Clear(transaction, *presence);
    });
}

void Listeners::Housekeep()
{
    std::unique_lock lock(houseMutex);
    auto lastSwept = std::chrono::steady_clock::now();
    while (!stopping) {
        housework.wait_for(lock, db::LapsedLook, [&] { return stopping || !closed.empty(); });
        if (stopping)
            return;
        while (!closed.empty()) {
            const auto [instance, connection] = closed.front();
            closed.pop_front();
            lock.unlock();
            if (const Status cleared = ClearPresence(instance, connection); !cleared)
                context.log.Warning("A closed connection's presence could not be taken away: " + cleared.Message());
            lock.lock();
        }
        if (std::chrono::steady_clock::now() - lastSwept >= db::LapsedLook) {
            lastSwept = std::chrono::steady_clock::now();
            lock.unlock();
            if (const Status cleared = ClearLapsedPresence(); !cleared)
                context.log.Warning("A lapsed instance's presence could not be taken away: " + cleared.Message());
            lock.lock();
        }
    }
}

// The word meanings.

struct Meanings::Connection {
    std::shared_ptr<sqlite3> handle;
};

Meanings::Meanings(std::optional<std::filesystem::path> file) : file(std::move(file)) {}

Meanings::~Meanings() = default;

Result<Json> Meanings::Read(std::string_view word)
{
    const std::scoped_lock lock(mutex);
    if (!file)
        return Error{"The file of meanings is not installed"};
    if (!connection) {
        sqlite3* opened = nullptr;
        const int status = sqlite3_open_v2(file->c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
        std::shared_ptr<sqlite3> handle(opened, sqlite3_close);
        if (status != SQLITE_OK)
            return Error{std::string("The meanings cannot be read: ") + sqlite3_errmsg(opened)};
        connection = std::make_unique<Connection>(Connection{std::move(handle)});
    }
    sqlite3* handle = connection->handle.get();
    sqlite3_stmt* prepared = nullptr;
    sqlite3_prepare_v2(handle, "SELECT text FROM meanings WHERE word = ? ORDER BY position", -1, &prepared, nullptr);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> query(prepared, sqlite3_finalize);
    if (!query || sqlite3_bind_text64(prepared, 1, word.data(), word.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK)
        return Error{std::string("The meanings cannot be read: ") + sqlite3_errmsg(handle)};
    Json::Array meanings;
    int status = 0;
    while ((status = sqlite3_step(prepared)) == SQLITE_ROW) {
        if (const auto* text = sqlite3_column_text(prepared, 0))
            meanings.emplace_back(reinterpret_cast<const char*>(text));
    }
    if (status != SQLITE_DONE)
        return Error{std::string("The meanings cannot be read: ") + sqlite3_errmsg(handle)};
    return meanings.empty() ? Json{} : Json(std::move(meanings));
}

// The operations.

namespace {

struct Tree {
    std::shared_ptr<Listeners> listeners;
    std::shared_ptr<Meanings> meanings;
};

Check RulesFor(const Call& call, Facts& facts)
{
    return [&call, &facts](std::span<const RecordWrite> writes) { return MayWrite(call.player, writes, facts); };
}

/// Writes the nodes as the caller, and notes the changes for the change table and the caller's presence.
/// `fresh`: a record whose key the push counter just made; `known`: a record read beside it.
Outcome<std::vector<RecordChange>> WriteAs(const Tree& tree, Call& call, db::Transaction& transaction,
                                           std::span<const std::pair<Path, Json>> sets,
                                           const std::optional<Path>& fresh = std::nullopt,
                                           const std::optional<std::pair<Path, Json>>& known = std::nullopt,
                                           const std::optional<Path>& pushedInto = std::nullopt)
{
    Store store(transaction, call.context.database->GetKind());
    store.Bound(call.context.bounds);
    store.Unchecked([&call](const Path& record) { return MayWriteAnything(call.player, record); });
    if (pushedInto)
        store.PushInto(*pushedInto);
    if (fresh)
        store.Fresh(*fresh);
    if (known)
        store.Known(known->first, known->second);
    StoreFacts facts(store, transaction, call.now, call.context.names.get());
    Outcome<std::vector<RecordChange>> written = store.Write(sets, RulesFor(call, facts), call.now);
    if (!written)
        return written;
    // Written already, and taken back with the refusal.
    if (!call.context.treeWrites->Allow(call.player, double(store.Written()) / 1024))
        return Refuse(wire::Errors::TooManyAttempts, "Too much written to the tree just now; slow down");
    for (const RecordChange& change : *written)
        call.Changed(std::string(ChangeKind), SubjectOf(*change.record.Parent()), BodyOf(change));
    if (call.connection) {
        if (const Status noted = tree.listeners->NotePresence(call.connection, call.player, transaction, *written);
            !noted)
            return DatabaseFault();
    }
    return written;
}

/// The answer is written here, so that a window of records goes out as the records' stored text.
Outcome<EncodedAnswer> ReadNode(const Tree& tree, Call& call, const wire::RealtimeRead& request,
                                db::Transaction& transaction)
{
    Outcome<Path> path = ParsePath(request.Path);
    if (!path)
        return path.Fault();
    Store store(transaction, call.context.database->GetKind());
    StoreFacts facts(store, transaction, call.now, call.context.names.get());
    // A page of a team's chat: the team's record and the reader's role in its backend group, which the rules look at,
    // are read in the window's statement, and the page goes out only once the rules allow it.
    if (const std::optional<Path> team = TeamRecordOfChat(*path); team && request.Query) {
        store.ReadBeside(*team, team->Keys().back(), call.player);
        Outcome<std::string> node = store.ReadText(*path, request.Query);
        if (!node && node.Fault().Code != BadRequest)
            return node.Fault();
        if (Refusal refused = MayRead(call.player, *path, facts))
            return *refused;
        if (!node)
            return node.Fault();
        return EncodedAnswer{R"({"Value":)" + *node + "}"};
    }
    if (Refusal refused = MayRead(call.player, *path, facts))
        return *refused;
    if (path->Depth() == 2 && path->Keys()[0] == Dictionary) {
        if (request.Query)
            return Refuse(BadRequest, "The meanings of a word are read whole");
        Result<Json> meanings = tree.meanings->Read(path->Keys()[1]);
        if (!meanings) {
            call.context.log.Error("[" + call.requestId + "] " + meanings.Message());
            return Refuse(wire::Errors::Internal, "The meanings cannot be read just now");
        }
        return EncodedAnswer{ToJson(wire::RealtimeNode{.Value = *std::move(meanings)})};
    }
    if (path->Depth() >= 1 && path->Keys()[0] == Dictionary)
        return Refuse(BadRequest, "The meanings are read a word at a time");
    Outcome<std::string> node = store.ReadText(*path, request.Query);
    if (!node)
        return node.Fault();
    // In the shape of wire::RealtimeNode.
    return EncodedAnswer{R"({"Value":)" + *node + "}"};
}

Outcome<wire::Nothing> SetNode(const Tree& tree, Call& call, const wire::RealtimeSet& request,
                               db::Transaction& transaction)
{
    Outcome<Path> path = ParsePath(request.Path);
    if (!path)
        return path.Fault();
    const std::pair<Path, Json> set{*path, request.Value};
    const Outcome<std::vector<RecordChange>> written = WriteAs(tree, call, transaction, std::span(&set, 1));
    if (!written)
        return written.Fault();
    return wire::Nothing{};
}

Outcome<wire::Nothing> UpdateNode(const Tree& tree, Call& call, const wire::RealtimeUpdate& request,
                                  db::Transaction& transaction)
{
    Outcome<Path> path = ParsePath(request.Path);
    if (!path)
        return path.Fault();
    if (request.Children.size() > wire::Limits::Items)
        return Refuse(BadRequest, "Too many children in one update");
    std::vector<std::pair<Path, Json>> sets;
    for (const auto& [child, value] : request.Children) {
        Outcome<Path> below = ParsePath(child);
        if (!below)
            return below.Fault();
        if (below->IsRoot())
            return Refuse(BadRequest, "An update names each child that it sets");
        Path at = *path;
        for (const std::string& key : below->Keys())
            at = at.Child(key);
        if (at.Depth() > wire::realtime::MaxDepth)
            return Refuse(BadRequest, "The path is too deep");
        sets.emplace_back(std::move(at), value);
    }
    // One child set twice, or a child and a node inside it, could be read either way: refused.
    for (std::size_t a = 0; a < sets.size(); ++a)
        for (std::size_t b = 0; b < sets.size(); ++b)
            if (a != b && sets[a].first.Contains(sets[b].first))
                return Refuse(BadRequest, "An update sets " + sets[b].first.Text() + " twice");
    if (sets.empty())
        return wire::Nothing{};
    const Outcome<std::vector<RecordChange>> written = WriteAs(tree, call, transaction, sets);
    if (!written)
        return written.Fault();
    return wire::Nothing{};
}

Outcome<wire::RealtimePushed> PushNode(const Tree& tree, Call& call, const wire::RealtimePush& request,
                                       db::Transaction& transaction)
{
    Outcome<Path> path = ParsePath(request.Path);
    if (!path)
        return path.Fault();
    if (path->Depth() + 1 > wire::realtime::MaxDepth)
        return Refuse(BadRequest, "The path is too deep");
    // A message's rules read its team's record: read with the key, so that the push waits for the database once.
    const std::optional<Path> teamRecord = TeamRecordOfChat(*path);
    const Result<db::NewPushKey> key =
        db::NextPushKey(transaction, call.now, teamRecord ? teamRecord->Text() : std::string());
    if (!key)
        return DatabaseFault();
    std::optional<std::pair<Path, Json>> known;
    if (teamRecord) {
        Result<Json> value = key->alsoRead ? Json::Parse(*key->alsoRead) : Result<Json>(Json{});
        if (!value)
            return DatabaseFault();
        known.emplace(*teamRecord, *std::move(value));
    }
    const std::pair<Path, Json> set{path->Child(key->key), request.Value};
    // A pushed record is new: it is made without being read first.
    const std::optional<Record> record = RecordOf(set.first);
    const Outcome<std::vector<RecordChange>> written =
        WriteAs(tree, call, transaction, std::span(&set, 1),
                record && record->path == set.first ? std::optional(set.first) : std::nullopt, known,
                record && record->path != set.first ? std::optional(*path) : std::nullopt);
    if (!written)
        return written.Fault();
    return wire::RealtimePushed{.Key = key->key};
}

Outcome<wire::RealtimeCompared> CompareAndSet(const Tree& tree, Call& call, const wire::RealtimeCompareAndSet& request,
                                              db::Transaction& transaction)
{
    Outcome<Path> path = ParsePath(request.Path);
    if (!path)
        return path.Fault();
    const std::optional<Record> record = RecordOf(*path);
    if (!record)
        return Refuse(BadRequest, "A transaction runs on one record, or on a node inside one");
    Store store(transaction, call.context.database->GetKind());
    StoreFacts facts(store, transaction, call.now, call.context.names.get());
    if (Refusal refused = MayRead(call.player, *path, facts))
        return *refused;
    const db::Kind kind = call.context.database->GetKind();
    // The row is locked until commit, so that nobody writes between the compare and the set. A record that is not
    // there yet is made at once, empty, so that two that would make it meet at its row.
    Result<Json> current = store.RecordValue(record->path, true);
    if (!current)
        return DatabaseFault();
    bool made = false;
    if (current->IsNull() && kind == db::Kind::Postgres) {
        const std::string parent = record->path.Parent() ? record->path.Parent()->Text() : std::string();
        const Result<bool> inserted =
            db::InsertTreeRecord(transaction, record->path.Text(), parent, record->path.Keys().back(), "null", {});
        if (!inserted)
            return DatabaseFault();
        made = *inserted;
        if (!made && !(current = store.RecordValue(record->path, true)))
            return DatabaseFault();
    }
    const Json now = ValueAt(*current, Below(record->path, *path));
    if (!(now == wire::realtime::Normalized(request.Expected))) {
        if (made && !db::RemoveTreeRecord(transaction, record->path.Text(),
                                          record->path.Parent() ? record->path.Parent()->Text() : std::string(),
                                          record->path.Keys().back(), IndexedOrderings(record->path)))
            return DatabaseFault();
        return wire::RealtimeCompared{.Committed = false, .Current = now};
    }
    const std::pair<Path, Json> set{*path, request.Value};
    Outcome<std::vector<RecordChange>> written = WriteAs(tree, call, transaction, std::span(&set, 1));
    if (!written)
        return written.Fault();
    Result<Json> after = store.RecordValue(record->path);
    if (!after)
        return DatabaseFault();
    if (made && after->IsNull() &&
        !db::RemoveTreeRecord(transaction, record->path.Text(),
                              record->path.Parent() ? record->path.Parent()->Text() : std::string(),
                              record->path.Keys().back(), IndexedOrderings(record->path)))
        return DatabaseFault();
    return wire::RealtimeCompared{.Committed = true, .Current = ValueAt(*after, Below(record->path, *path))};
}

Outcome<wire::Nothing> ListenTo(const Tree& tree, Call& call, const wire::RealtimeListen& request,
                                db::Transaction& transaction)
{
    if (!call.connection)
        return Refuse(wire::Errors::NotSupported, "A listener needs the client's socket");
    Outcome<Path> path = ParsePath(request.Path);
    if (!path)
        return path.Fault();
    // Told before the shape of the listener: what lies in no place is refused as a read of it would be.
    if (!RecordOf(*path) && !IsAboveRecords(*path))
        return Refuse(Forbidden, fmt::format("Permission denied at {}: no such place", path->Text()));
    Store store(transaction, call.context.database->GetKind());
    StoreFacts facts(store, transaction, call.now, call.context.names.get());
    return tree.listeners->Listen(call.connection, request.ListenerId, call.player, *path, request.Query, transaction,
                                  [&] { return MayRead(call.player, *path, facts); });
}

Outcome<wire::Nothing> StopListening(const Tree& tree, Call& call, const wire::RealtimeUnlisten& request,
                                     db::Transaction& /*transaction*/)
{
    if (call.connection)
        tree.listeners->Unlisten(*call.connection, request.ListenerId);
    return wire::Nothing{};
}

} // namespace

void ServeRealtime(Api& api, Context& context, ListenerBounds bounds)
{
    const Tree tree{.listeners = std::make_shared<Listeners>(context, bounds),
                    .meanings = std::make_shared<Meanings>(Resources::Find("meanings.sqlite"))};
    const auto serve = [&]<class Request>(auto handler, bool mostlyOneStatement = false) {
        api.Serve<Request>(
            [tree, handler](Call& call, const Request& request, db::Transaction& transaction) {
                return handler(tree, call, request, transaction);
            },
            mostlyOneStatement);
    };
    // A search or a page of a chat is one statement, the team's record read beside the page.
    serve.operator()<wire::RealtimeRead>(ReadNode, true);
    serve.operator()<wire::RealtimeSet>(SetNode);
    serve.operator()<wire::RealtimeUpdate>(UpdateNode);
    serve.operator()<wire::RealtimePush>(PushNode);
    serve.operator()<wire::RealtimeCompareAndSet>(CompareAndSet);
    serve.operator()<wire::RealtimeListen>(ListenTo);
    serve.operator()<wire::RealtimeUnlisten>(StopListening);
    context.settleListeners = [weak = std::weak_ptr(tree.listeners)](std::uint64_t connection, std::int64_t seq) {
        if (const std::shared_ptr<Listeners> listeners = weak.lock())
            listeners->Settle(connection, seq);
    };
}

} // namespace quorvel::server::realtime
