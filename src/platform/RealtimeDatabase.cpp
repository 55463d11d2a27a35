/*
 * Answers for a database that is not there: reads and listeners get null, and writes get the
 * Nowhere error. Each answer is posted to the next frame under its owner, so a callback does not
 * run inside the call that asked. Listening holds the detach function of one listener and runs it
 * at most once.
 */
#include "platform/RealtimeDatabase.h"

#include "engine/core/MainThread.h"

namespace quorvel {

namespace {

const Error Nowhere{"There is no realtime database here"};

} // namespace

RealtimeDatabase::Listening& RealtimeDatabase::Listening::operator=(Listening&& other) noexcept
{
    // Without this check a self-move would detach the listener that it should keep. Otherwise the
    // old listener is detached before the new one is taken over.
    if (this != &other) {
        Reset();
        detach = std::exchange(other.detach, {});
    }
    return *this;
}

void RealtimeDatabase::Listening::Reset()
{
    // The member is emptied before the call, so a second Reset, or one made from inside the detach
    // function, does nothing.
    if (auto detaching = std::exchange(detach, {}))
        detaching();
}

void RealtimeDatabase::ReadOnce(const Lifetime& owner, const std::string&, Reply reply)
{
    Answer(owner, std::move(reply), Json{});
}

void RealtimeDatabase::ReadOnce(const Lifetime& owner, const std::string&, const Query&, Reply reply)
{
    Answer(owner, std::move(reply), Json{});
}

void RealtimeDatabase::Set(const Lifetime& owner, const std::string&, Json, Done done)
{
    Answer(owner, std::move(done), Nowhere);
}

void RealtimeDatabase::Update(const Lifetime& owner, const std::string&, Json::Object, Done done)
{
    Answer(owner, std::move(done), Nowhere);
}

void RealtimeDatabase::Push(const Lifetime& owner, const std::string&, Json, Pushed pushed)
{
    PostToNextFrame(owner, [pushed = std::move(pushed)] {
        if (pushed)
            pushed(Nowhere);
    });
}

void RealtimeDatabase::RunTransaction(const Lifetime& owner, const std::string&, Change, Done done)
{
    // The change function is not run, as there is no node to give it.
    Answer(owner, std::move(done), Nowhere);
}

RealtimeDatabase::Listening RealtimeDatabase::Listen(const Lifetime& owner, const std::string&,
                                                     const std::optional<Query>&, Handlers handlers)
{
    // Nothing is there, and nothing will come: the value handler hears that once.
    PostToNextFrame(owner, [onValue = std::move(handlers.onValue)] {
        if (onValue)
            onValue(Json{});
    });
    // This handle has nothing to detach and converts to false.
    return {};
}

void RealtimeDatabase::Answer(const Lifetime& owner, Reply reply, Result<Json> node)
{
    PostToNextFrame(owner, [reply = std::move(reply), node = std::move(node)] {
        if (reply)
            reply(node);
    });
}

void RealtimeDatabase::Answer(const Lifetime& owner, Done done, Status written)
{
    PostToNextFrame(owner, [done = std::move(done), written = std::move(written)] {
        if (done)
            done(written);
    });
}

} // namespace quorvel
