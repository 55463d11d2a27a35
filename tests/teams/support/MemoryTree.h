#pragma once

#include "engine/core/MainThread.h"
#include "platform/RealtimeDatabase.h"
#include "wire/Realtime.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace quorvel {

/// The realtime tree held in memory, with the values, orders and windows of wire/Realtime.h: every answer and event
/// comes in the next frame, as from the server. It checks no rules.
class MemoryTree : public RealtimeDatabase {
public:
    Json root = Json(Json::Object{});
    std::int64_t nowMs = 1'700'000'000'999;
    /// Every write fails while it is set.
    bool failWrites = false;
    /// A window larger than this, as JSON, fails its listener as a frame too large to read does; 0 for no bound.
    std::size_t frameBytes = 0;
    /// Writes to these paths fail, and so do reads of these.
    std::vector<std::string> refusedWrites;
    std::vector<std::string> refusedReads;
    /// Reads of these paths never answer, as over a connection that has stalled.
    std::vector<std::string> heldReads;
    /// The paths written, in order.
    std::vector<std::string> written;

    Json At(const std::string& path) const { return wire::realtime::ValueAt(root, *wire::realtime::Path::Parse(path)); }
    void Put(const std::string& path, const std::string& json)
    {
        root = wire::realtime::WithValueAt(root, *wire::realtime::Path::Parse(path), *Json::Parse(json));
        Notify(path);
    }

    void ReadOnce(const Lifetime& owner, const std::string& path, Reply reply) override
    {
        if (std::ranges::find(heldReads, path) != heldReads.end())
            return;
        if (std::ranges::find(refusedReads, path) != refusedReads.end())
            return Answer(owner, std::move(reply), Result<Json>(Error{"the read was refused"}));
        Answer(owner, std::move(reply), At(path));
    }

    void ReadOnce(const Lifetime& owner, const std::string& path, const Query& query, Reply reply) override
    {
        Answer(owner, std::move(reply), AsObject(wire::realtime::Window(At(path), query)));
    }

    void Set(const Lifetime& owner, const std::string& path, Json value, Done done) override
    {
        Answer(owner, std::move(done), Write(path, std::move(value)));
        Notify(path);
    }

    void Update(const Lifetime& owner, const std::string& path, Json::Object children, Done done) override
    {
        Status status;
        for (auto& [child, value] : children)
            if (status)
                status = Write(path + "/" + child, std::move(value));
        Answer(owner, std::move(done), status);
        Notify(path);
    }

    void Push(const Lifetime& owner, const std::string& path, Json value, Pushed pushed) override
    {
        char key[32];
        std::snprintf(key, sizeof key, "-M%08d", ++pushes);
        const Status status = Write(path + "/" + key, std::move(value));
        Notify(path);
        PostToNextFrame(owner, [pushed = std::move(pushed), status, key = std::string(key)] {
            if (pushed)
                pushed(status ? Result<std::string>(key) : Result<std::string>(Error{status.Message()}));
        });
    }

    void RunTransaction(const Lifetime& owner, const std::string& path, Change change, Done done) override
    {
        std::optional<Json> next = change(At(path));
        Status status;
        if (next)
            status = Write(path, *std::move(next));
        Answer(owner, std::move(done), status);
        Notify(path);
    }

    Listening Listen(const Lifetime& owner, const std::string& path, const std::optional<Query>& query,
                     Handlers handlers) override
    {
        auto listener = std::make_shared<Watch>(Watch{path, query, std::move(handlers), {}, false, &owner, {}});
        watches.push_back(listener);
        PostToNextFrame(owner, [this, listener] { Deliver(*listener); });
        return Listening([this, weak = std::weak_ptr(listener)] {
            if (const auto gone = weak.lock())
                std::erase(watches, gone);
        });
    }

    std::size_t ListenerCount() const { return watches.size(); }

private:
    struct Watch {
        std::string path;
        std::optional<Query> query;
        Handlers handlers;
        wire::realtime::Children last;
        bool attached = false;
        const Lifetime* owner = nullptr;
        std::string lastValueText;
    };

    static Json AsObject(const wire::realtime::Children& children)
    {
        Json::Object object;
        for (const auto& [key, value] : children)
            object.emplace_back(key, value);
        return Json(std::move(object));
    }

    Status Write(const std::string& path, Json value)
    {
        if (failWrites || std::ranges::find(refusedWrites, path) != refusedWrites.end())
            return Error{"the write was refused"};
        const Result<wire::realtime::Path> parsed = wire::realtime::Path::Parse(path);
        if (!parsed)
            return Error{parsed.Message()};
        root = wire::realtime::WithValueAt(root, *parsed, wire::realtime::WithServerValues(value, nowMs));
        written.push_back(path);
        return {};
    }

    wire::realtime::Children Children(const Watch& watch) const
    {
        const Json node = At(watch.path);
        return watch.query ? wire::realtime::Window(node, *watch.query) : wire::realtime::ChildrenOf(node);
    }

    void Deliver(Watch& watch)
    {
        const wire::realtime::Children now = Children(watch);
        if (frameBytes > 0 && watch.query && AsObject(now).Dump().size() > frameBytes) {
            const auto handlers = watch.handlers;
            std::erase_if(watches, [&watch](const auto& each) { return each.get() == &watch; });
            if (handlers.onError)
                handlers.onError("The frame is larger than it may be");
            return;
        }
        const bool first = !watch.attached;
        watch.attached = true;
        const auto events = wire::realtime::Differences(watch.last, now);
        watch.last = now;
        for (const auto& event : events) {
            using Kind = wire::realtime::ChildEvent::Kind;
            if (event.kind == Kind::Added && watch.handlers.onChildAdded)
                watch.handlers.onChildAdded(event.key, event.value);
            if (event.kind == Kind::Changed && watch.handlers.onChildChanged)
                watch.handlers.onChildChanged(event.key, event.value);
            if (event.kind == Kind::Removed && watch.handlers.onChildRemoved)
                watch.handlers.onChildRemoved(event.key);
        }
        // Only a listener to whole values pays for writing one out.
        if (!watch.handlers.onValue)
            return;
        const std::string value = (watch.query ? AsObject(now) : At(watch.path)).Dump();
        if (first || value != watch.lastValueText)
            watch.handlers.onValue(*Json::Parse(value));
        watch.lastValueText = value;
    }

    /// Whether a write at one path can change what is under the other: one holds the other, segment by segment.
    static bool Overlap(std::string_view a, std::string_view b)
    {
        if (a.size() > b.size())
            std::swap(a, b);
        return b.starts_with(a) && (a.empty() || a.size() == b.size() || b[a.size()] == '/');
    }

    /// Tells the listeners at, above and below the written path in the next frame, as the server does.
    void Notify(const std::string& path)
    {
        for (const auto& watch : watches)
            if (Overlap(watch->path, path))
                PostToNextFrame(*watch->owner, [this, weak = std::weak_ptr(watch)] {
                    if (const auto alive = weak.lock())
                        Deliver(*alive);
                });
    }

    std::vector<std::shared_ptr<Watch>> watches;
    int pushes = 0;
};

} // namespace quorvel
