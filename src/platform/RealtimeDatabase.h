#pragma once

#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Result.h"
#include "engine/data/Json.h"
#include "wire/Realtime.h"

#include <functional>
#include <optional>
#include <string>

namespace quorvel {

/// A tree of values in the cloud, addressed by paths such as "groups/1F3A/groupName" (wire/Realtime.h says what the
/// tree keeps and how it orders). Every answer and event comes on the main thread, in a later frame, and never after
/// its owner is gone. The default holds nothing: reads find nothing, and writes fail.
class RealtimeDatabase {
public:
    using Query = wire::realtime::RealtimeQuery;
    /// The node with all below it, which is null when the database has no such node; or why it could not be read.
    using Reply = std::function<void(const Result<Json>& node)>;
    using Done = std::function<void(const Status& written)>;
    /// The key that the server made for a new child: later keys sort after earlier ones, whoever made them.
    using Pushed = std::function<void(const Result<std::string>& key)>;
    /// Given the node's value as the server has it, the value to put in its place; nothing leaves it as it is. It may
    /// run several times, with newer values, until a compare-and-set holds.
    using Change = std::function<std::optional<Json>(const Json& current)>;

    /// What a listener hears; each handler may be empty. The value handler hears the whole window at once on
    /// attaching, also when it is empty, and after each change; the child handlers hear the window's children, the
    /// ones already there first, oldest first.
    struct Handlers {
        std::function<void(const Json& node)> onValue;
        std::function<void(const std::string& key, const Json& child)> onChildAdded;
        /// The whole direct child, after a change at any depth below it.
        std::function<void(const std::string& key, const Json& child)> onChildChanged;
        /// Also when a child leaves the window.
        std::function<void(const std::string& key)> onChildRemoved;
        /// Once: the listener is detached by then.
        std::function<void(const std::string& message)> onError;
    };

    /// Keeps a listener attached while it lives: nothing arrives after it is reset or destroyed.
    class Listening {
    public:
        Listening() = default;
        explicit Listening(std::function<void()> detach) : detach(std::move(detach)) {}
        Listening(Listening&& other) noexcept : detach(std::exchange(other.detach, {})) {}
        Listening& operator=(Listening&& other) noexcept;
        Listening(const Listening&) = delete;
        Listening& operator=(const Listening&) = delete;
        ~Listening() { Reset(); }

        void Reset();
        explicit operator bool() const { return bool(detach); }

    private:
        std::function<void()> detach;
    };

    virtual ~RealtimeDatabase() = default;

    /// Answers once.
    virtual void ReadOnce(const Lifetime& owner, const std::string& path, Reply reply);
    /// The window of the node's children that `query` lets through, as a map in the query's order.
    virtual void ReadOnce(const Lifetime& owner, const std::string& path, const Query& query, Reply reply);

    /// Replaces the node; null removes it.
    virtual void Set(const Lifetime& owner, const std::string& path, Json value, Done done);
    /// Sets each child, by its path below the node, all at once; a null child is removed.
    virtual void Update(const Lifetime& owner, const std::string& path, Json::Object children, Done done);
    /// Adds a child under a key that the server makes.
    virtual void Push(const Lifetime& owner, const std::string& path, Json value, Pushed pushed);
    /// Reads, changes and writes the node as one step: the write holds only if nobody wrote it in between.
    virtual void RunTransaction(const Lifetime& owner, const std::string& path, Change change, Done done);

    /// Listens to a node, or to the window of its children that `query` lets through.
    [[nodiscard]] virtual Listening Listen(const Lifetime& owner, const std::string& path,
                                           const std::optional<Query>& query, Handlers handlers);

    /// Raised on the main thread when the connection to the tree is back after a loss, once the listeners are attached
    /// again. What the server kept for the old connection is gone with it: a team's presence mark, say, is to be set
    /// again.
    Event<> OnReconnected;

    /// Written anywhere in a value, the server's clock at commit in milliseconds.
    static Json ServerTimestamp() { return wire::realtime::ServerTimestamp(); }

protected:
    static void Answer(const Lifetime& owner, Reply reply, Result<Json> node);
    static void Answer(const Lifetime& owner, Done done, Status written);
};

} // namespace quorvel
