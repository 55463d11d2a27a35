#pragma once

#include <string_view>

// Each operation is a request record and an answer record, joined by name here:
//
//     struct GetTitleData { std::vector<std::string> Keys; };
//     struct TitleData { OrderedMap<std::string, std::string> Data; };
//     QUORVEL_OPERATION(GetTitleData, TitleData, Reads)
//
// The request's type name is the operation's name on the wire, and in `POST /v1/<name>`.

namespace quorvel::wire {

/// Whether a request changes what the server keeps. A write carries a write id and is answered once the change is
/// committed; a read may be answered from any instance's state.
enum class Effect { Reads, Writes };

/// Whether a request needs a session.
enum class Caller { Anyone, Player };

template <class Request>
struct Operation;

/// What this request does: its operation's effect, unless the operation is read or write by what it asks (a server
/// function is either, by its name), when an overload of `EffectOf` beside its request says which. Call it unqualified,
/// so that the overload is found by the request's namespace wherever it is declared.
template <class Request>
constexpr Effect EffectOf(const Request&)
{
    return Operation<Request>::effect;
}

} // namespace quorvel::wire

#define QUORVEL_OPERATION(RequestType, AnswerType, EffectKind, CallerKind)                                             \
    template <>                                                                                                        \
    struct quorvel::wire::Operation<quorvel::wire::RequestType> {                                                      \
        using Answer = quorvel::wire::AnswerType;                                                                      \
        static constexpr std::string_view Name = #RequestType;                                                         \
        static constexpr quorvel::wire::Effect effect = quorvel::wire::Effect::EffectKind;                             \
        static constexpr quorvel::wire::Caller caller = quorvel::wire::Caller::CallerKind;                             \
    };
