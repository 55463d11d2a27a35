#pragma once

#include "engine/core/Lifetime.h"
#include "engine/data/Json.h"
#include "engine/data/Record.h"
#include "wire/Errors.h"
#include "wire/Frames.h"
#include "wire/Operation.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

/// What the backend answered: the operation's answer, or why there is none. A time-out or a lost connection is a
/// fault too, with the code wire::Errors::ConnectionFailed.
template <class T>
struct BackendAnswer {
    std::optional<T> value;
    wire::Fault fault;

    explicit operator bool() const { return value.has_value(); }
    const T& operator*() const { return *value; }
    const T* operator->() const { return &*value; }
};

/// The game's backend: accounts, user data, title data, statistics and server functions (wire/ names them all). The
/// default has no server behind it: every request fails as if the network were down.
class Backend {
public:
    virtual ~Backend() = default;

    /// Sends `request`. `reply` runs exactly once, on the main thread and in a later frame, with the answer or the
    /// fault; never when `owner` is gone by then. Every request has a time-out.
    template <class Request>
    void Call(const Lifetime& owner, const Request& request,
              std::function<void(const BackendAnswer<typename wire::Operation<Request>::Answer>&)> reply)
    {
        using Operation = wire::Operation<Request>;
        using Answer = typename Operation::Answer;
        Send(owner, Operation::Name, EffectOf(request), *Json::Parse(ToJson(request)),
             [reply = std::move(reply)](const Result<Json>& body, const wire::Fault& fault) {
                 BackendAnswer<Answer> answer{.fault = fault};
                 if (body) {
                     if (Result<Answer> value = FromJsonValue<Answer>(*body); value)
                         answer.value = *std::move(value);
                     else
                         answer.fault = wire::Errors::Make(wire::Errors::BadRequest, value.Message());
                 }
                 if (reply)
                     reply(answer);
             });
    }

    /// A session is open: a login has succeeded, and nothing has ended it since.
    virtual bool IsLoggedIn() const { return false; }
    /// The player of the session, or nothing.
    virtual std::string PlayerId() const { return {}; }
    /// Why the server cannot be used, when no retry will mend it, such as a certificate that is not trusted; empty
    /// otherwise.
    virtual std::string LastingFault() const { return {}; }

    /// For a run on a virtual clock: returns once every request sent so far has been answered or has failed, so that
    /// each answer arrives in the frame after its request, as in every run of the same seed.
    virtual void AwaitAnswers() {}
    /// For a quit, once the last frame is over: waits at most `within` of real time until every request sent so far
    /// has been answered or has failed, so that the writes of the last frames reach a server that answers. No answer
    /// reaches its caller any more. False when some were still unanswered.
    virtual bool FinishSending(std::chrono::milliseconds /*within*/) { return true; }

protected:
    /// The answer's body, or an error when there is none; then `fault` says why.
    using RawReply = std::function<void(const Result<Json>& body, const wire::Fault& fault)>;

    virtual void Send(const Lifetime& owner, std::string_view operation, wire::Effect effect, Json body,
                      RawReply reply);
};

} // namespace quorvel
