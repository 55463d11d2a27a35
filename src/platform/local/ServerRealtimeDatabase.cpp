/*
 * Turns calls on the realtime tree into backend requests, and the backend's events into calls on
 * listeners' handlers. A read or write is one request whose answer becomes a Result or Status for
 * the callback; a transaction chains a read and compare-and-set requests until one commits. A
 * listener lives in the listeners map under an id, which ties together Listen, Attach, Detach and
 * Fail and is how Hear finds the view that an event belongs to. The constructor hooks this object
 * into the shared backend, and the destructor must unhook it, since both callbacks hold a plain
 * pointer to it.
 */
#include "platform/local/ServerRealtimeDatabase.h"

#include "engine/core/Log.h"
#include "engine/data/Record.h"
#include "wire/Realtime.h"

namespace quorvel {
namespace {

constexpr const char* Channel = "realtime";

Status Outcome(const BackendAnswer<wire::Nothing>& answer)
{
    return answer ? Status{} : Status(Error{answer.fault.Message});
}

} // namespace

ServerRealtimeDatabase::ServerRealtimeDatabase(std::shared_ptr<ServerBackend> backend) : backend(std::move(backend))
{
    this->backend->OnEvents(Channel, [this](const Json& body) { Hear(body); });
    this->backend->OnReconnected([this] {
        // The ids are kept, so the handles that Listen gave out still detach the right listener.
        // OnReconnected is raised once the requests have been made, without waiting for their
        // answers.
        for (auto& [id, listener] : listeners)
            Attach(id);
        OnReconnected();
    });
}

ServerRealtimeDatabase::~ServerRealtimeDatabase()
{
    // The backend is shared and may outlive this object, so both callbacks are replaced by empty
    // ones before the members they use are gone.
    backend->OnEvents(Channel, {});
    backend->OnReconnected({});
}

void ServerRealtimeDatabase::ReadOnce(const Lifetime& owner, const std::string& path, Reply reply)
{
    backend->Call(owner, wire::RealtimeRead{.Path = path},
                  [reply = std::move(reply)](const BackendAnswer<wire::RealtimeNode>& answer) {
                      // The callback may be empty, in which case the answer is dropped. Of a fault
                      // only the message is passed on, so a caller cannot tell kinds of failure
                      // apart by code.
                      if (reply)
                          reply(answer ? Result<Json>(answer->Value) : Error{answer.fault.Message});
                  });
}

void ServerRealtimeDatabase::ReadOnce(const Lifetime& owner, const std::string& path, const Query& query, Reply reply)
{
    backend->Call(owner, wire::RealtimeRead{.Path = path, .Query = query},
                  [reply = std::move(reply)](const BackendAnswer<wire::RealtimeNode>& answer) {
                      if (reply)
                          reply(answer ? Result<Json>(answer->Value) : Error{answer.fault.Message});
                  });
}

void ServerRealtimeDatabase::Set(const Lifetime& owner, const std::string& path, Json value, Done done)
{
    backend->Call(owner, wire::RealtimeSet{.Path = path, .Value = std::move(value)},
                  [done = std::move(done)](const BackendAnswer<wire::Nothing>& answer) {
                      if (done)
                          done(Outcome(answer));
                  });
}

// The children were taken by value, so each one can be moved into the request under its own key
// instead of being copied.
void ServerRealtimeDatabase::Update(const Lifetime& owner, const std::string& path, Json::Object children, Done done)
{
    wire::RealtimeUpdate request{.Path = path};
    for (auto& [key, value] : children)
        request.Children[key] = std::move(value);
    backend->Call(owner, request, [done = std::move(done)](const BackendAnswer<wire::Nothing>& answer) {
        if (done)
            done(Outcome(answer));
    });
}

void ServerRealtimeDatabase::Push(const Lifetime& owner, const std::string& path, Json value, Pushed pushed)
{
    // The request carries no key: the caller learns from the answer under which key the value was
    // stored.
    backend->Call(owner, wire::RealtimePush{.Path = path, .Value = std::move(value)},
                  [pushed = std::move(pushed)](const BackendAnswer<wire::RealtimePushed>& answer) {
                      if (pushed)
                          pushed(answer ? Result<std::string>(answer->Key) : Error{answer.fault.Message});
                  });
}

// No lock is held between reading and writing, so the change may be run several times, each time
// on a newer value. It should therefore depend on nothing but the value it is given.
void ServerRealtimeDatabase::RunTransaction(const Lifetime& owner, const std::string& path, Change change, Done done)
{
    // The first try takes the value as the server has it; each later one the value that stood in its way.
    ReadOnce(
        owner, path,
        [this, &owner, path, change = std::move(change), done = std::move(done)](const Result<Json>& current) mutable {
            // If the read fails, the transaction ends here and the change is not run at all.
            if (!current) {
                if (done)
                    done(Error{current.Message()});
                return;
            }
            Try(owner, std::move(path), std::move(change), std::move(done), *current, 1);
        });
}

// One round: computes the new value from the current one and asks the server to store it if the
// current one still stands. With a counter at 5 and a change that adds one, it sends expected 5
// and value 6; if another writer has made it 7, the answer brings 7 and the next round sends
// expected 7 and value 8.
void ServerRealtimeDatabase::Try(const Lifetime& owner, std::string path, Change change, Done done, Json current,
                                 int attempt)
{
    // An empty change counts as one that declines to write, and the transaction then ends in
    // success.
    std::optional<Json> next = change ? change(current) : std::nullopt;
    if (!next) {
        // Left as it is: nothing to write.
        if (done)
            done(Status{});
        return;
    }
    wire::RealtimeCompareAndSet request{.Path = path, .Expected = std::move(current), .Value = *std::move(next)};
    backend->Call(owner, request,
                  [this, &owner, path = std::move(path), change = std::move(change), done = std::move(done),
                   attempt](const BackendAnswer<wire::RealtimeCompared>& answer) mutable {
                      // A request that failed ends the transaction; only a refused comparison
                      // leads to another round.
                      if (!answer) {
                          if (done)
                              done(Error{answer.fault.Message});
                          return;
                      }
                      if (answer->Committed) {
                          if (done)
                              done(Status{});
                          return;
                      }
                      // Attempts count from 1, so with a limit of 25 the change runs at most 25
                      // times, and the refusal of the 25th write is what the caller hears of.
                      if (attempt >= TransactionAttempts) {
                          if (done)
                              done(Error{"The transaction at " + path + " met other writers too often; try again"});
                          return;
                      }
                      // The refusal already brought the value that stood in the way, so no further
                      // read is needed.
                      Try(owner, std::move(path), std::move(change), std::move(done), answer->Current, attempt + 1);
                  });
}

RealtimeDatabase::Listening ServerRealtimeDatabase::Listen(const Lifetime& owner, const std::string& path,
                                                           const std::optional<Query>& query, Handlers handlers)
{
    // Ids start at 1 and are not used twice by this object, so a late event for a detached
    // listener cannot reach a newer one.
    const std::uint64_t id = ++lastId;
    listeners.emplace(id, Listener{.owner = owner,
                                   .path = path,
                                   .query = query,
                                   .handlers = std::move(handlers),
                                   .view = wire::realtime::View(query)});
    // The entry must be in the map by now, because Attach takes the path and the query from it.
    Attach(id);
    // The handle may outlive the database, so the Ref to its lifetime is tested before the
    // captured pointer is used.
    return Listening([this, id, alive = Ref<const Lifetime>(alive)] {
        if (alive)
            Detach(id);
    });
}

// Serves both the first attaching and the one after a reconnect. The view and the heard flag are
// left as they are, so that Hear can compare what the server sends next with what the listener
// knew before.
void ServerRealtimeDatabase::Attach(std::uint64_t id)
{
    const auto found = listeners.find(id);
    if (found == listeners.end())
        return;
    // What came of a change on the connection before is not to be finished by the next.
    found->second.gathering.reset();
    backend->Call(alive,
                  wire::RealtimeListen{.ListenerId = id, .Path = found->second.path, .Query = found->second.query},
                  [this, id](const BackendAnswer<wire::Nothing>& answer) {
                      if (answer)
                          return;
                      // A link that is down attaches it again when it is back; any other failure is the listener's
                      // error, as is no network at all.
                      if (answer.fault.Code == wire::Errors::ConnectionFailed && !backend->IsConnected()) {
                          Log::Warning("A listener waits for the connection: " + answer.fault.Message);
                          return;
                      }
                      // A request that merely timed out also has the code ConnectionFailed. With
                      // the link still up no reconnect would attach the listener again, so it
                      // fails here instead of waiting.
                      Fail(id, answer.fault.Message);
                  });
}

void ServerRealtimeDatabase::Detach(std::uint64_t id)
{
    // Erased before the server is asked, so events already on their way find no entry in Hear and
    // are dropped. A second call for the same id erases nothing and sends nothing.
    if (listeners.erase(id) == 0)
        return;
    backend->Call(alive, wire::RealtimeUnlisten{.ListenerId = id}, [](const BackendAnswer<wire::Nothing>&) {});
}

void ServerRealtimeDatabase::Fail(std::uint64_t id, const std::string& message)
{
    const auto found = listeners.find(id);
    if (found == listeners.end())
        return;
    // Taken out of the map before the handler runs: the handler may then listen again or drop its
    // handle, whose Detach finds no entry and does nothing.
    Listener listener = std::move(found->second);
    listeners.erase(found);
    // The server may still hold it, as after an event that could not be read: it is let go there too.
    backend->Call(alive, wire::RealtimeUnlisten{.ListenerId = id}, [](const BackendAnswer<wire::Nothing>&) {});
    if (listener.owner && listener.handlers.onError)
        listener.handlers.onError(message);
}

void ServerRealtimeDatabase::Hear(const Json& body)
{
    Result<wire::RealtimeViewChange> part = FromJsonValue<wire::RealtimeViewChange>(body);
    if (!part)
        return;
    const std::uint64_t id = part->ListenerId;
    auto found = listeners.find(id);
    if (found == listeners.end())
        return;
    // An owner that has ended is noticed at the next event for its listener, which is then
    // detached without being told.
    if (!found->second.owner) {
        Detach(id);
        return;
    }
    // A view larger than a frame comes in several, taken as one once the last has come.
    const std::optional<wire::RealtimeViewChange> change =
        wire::realtime::Gather(found->second.gathering, *std::move(part));
    if (!change)
        return;
    if (!change->Error.empty()) {
        Fail(id, change->Error);
        return;
    }
    // A copy, because Apply changes the view in place and the comparison at the end needs the old
    // value.
    const Json before = found->second.view.Value();
    // True for the first complete change alone: parts still being gathered have returned above and
    // leave the flag untouched.
    const bool first = !std::exchange(found->second.heard, true);
    // The view is already at its new state when the child handlers run, and they run before the
    // value handler.
    const std::vector<wire::realtime::ChildEvent> events = found->second.view.Apply(*change);
    // The handlers may detach this listener, or others: each is looked up again before it is told.
    const auto still = [&]() -> Listener* {
        const auto at = listeners.find(id);
        return at != listeners.end() && at->second.owner ? &at->second : nullptr;
    };
    for (const wire::realtime::ChildEvent& event : events) {
        Listener* listener = still();
        if (!listener)
            return;
        // Copied because a handler may detach its own listener, which would destroy the function
        // while it is running.
        const Handlers handlers = listener->handlers;
        switch (event.kind) {
        case wire::realtime::ChildEvent::Kind::Added:
            if (handlers.onChildAdded)
                handlers.onChildAdded(event.key, event.value);
            break;
        case wire::realtime::ChildEvent::Kind::Changed:
            if (handlers.onChildChanged)
                handlers.onChildChanged(event.key, event.value);
            break;
        case wire::realtime::ChildEvent::Kind::Removed:
            if (handlers.onChildRemoved)
                handlers.onChildRemoved(event.key);
            break;
        }
    }
    Listener* listener = still();
    if (!listener || !listener->handlers.onValue)
        return;
    // The value comes on the first view after attaching, also when empty, and after each change; a view heard again
    // after a reconnect is told only if it changed meanwhile.
    if (first || !(listener->view.Value() == before))
        listener->handlers.onValue(listener->view.Value());
}

} // namespace quorvel
