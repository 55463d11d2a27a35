#pragma once

#include "engine/data/Record.h"
#include "server/Outcome.h"
#include "server/api/Call.h"
#include "server/db/Sql.h"
#include "wire/Frames.h"
#include "wire/Operation.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace quorvel::server {

/// An answer's body that its handler wrote as JSON text itself, in the shape of the operation's answer: for a large
/// answer made of JSON that is stored as text, which need not be read through to be sent.
struct EncodedAnswer {
    std::string text;
};

/// The operations that the server answers, by name. Each handler is given its request already read and checked for
/// shape, and the caller already checked for a session where the operation needs one.
class Api {
public:
    /// A handler whose work is one transaction: a read for a reading request; for a writing one, a write that also
    /// keeps the answer under the request's write id and appends the call's changes, all or nothing. Whether a request
    /// reads or writes is `wire::EffectOf` it. `mostlyOneStatement`: a read that most often runs one statement, which
    /// then needs no transaction around it (see db::Database::ReadMostlySingle).
    template <class Request, class Handler>
    void Serve(Handler handler, bool mostlyOneStatement = false)
    {
        using Operation = wire::Operation<Request>;
        Add(Operation::Name, Operation::caller, [handler, mostlyOneStatement](const Json& body) -> Outcome<Prepared> {
            Result<Request> request = FromJsonValue<Request>(body);
            if (!request)
                return Refuse(wire::Errors::BadRequest, request.Message());
            // Found by the request's own namespace, where an operation that reads or writes by what it asks says which.
            const wire::Effect effect = EffectOf(*request);
            return Prepared{.effect = effect,
                            .mostlyOneStatement = mostlyOneStatement,
                            .run = [handler, request = *std::move(request)](
                                       Call& call, db::Transaction& transaction) -> Outcome<std::string> {
                                if constexpr (std::is_same_v<decltype(handler(call, request, transaction)),
                                                             Outcome<EncodedAnswer>>) {
                                    Outcome<EncodedAnswer> answer = handler(call, request, transaction);
                                    if (!answer)
                                        return answer.Fault();
                                    return std::move(answer->text);
                                } else {
                                    Outcome<typename Operation::Answer> answer = handler(call, request, transaction);
                                    if (!answer)
                                        return answer.Fault();
                                    return ToJson(*answer);
                                }
                            }};
        });
    }

    /// A writing handler that first looks at what it needs on a reading connection, with `look(call, request,
    /// transaction)` of one statement, and is then given what it found in its write: `handler(call, request, looked,
    /// transaction)`. The committer's batch then waits for no answer of that read. What was looked at may have changed
    /// by the time the write runs, so the write must hold whatever the operation promises by itself (a key that
    /// refuses a second row, say); `looked` only spares it the reading in the common case.
    template <class Request, class Looked, class Look, class Handler>
    void ServeLooking(Look look, Handler handler)
    {
        using Operation = wire::Operation<Request>;
        static_assert(Operation::effect == wire::Effect::Writes, "only a write looks before it");
        Add(Operation::Name, Operation::caller, [look, handler](const Json& body) -> Outcome<Prepared> {
            Result<Request> read = FromJsonValue<Request>(body);
            if (!read)
                return Refuse(wire::Errors::BadRequest, read.Message());
            auto request = std::make_shared<const Request>(*std::move(read));
            auto looked = std::make_shared<std::optional<Looked>>();
            return Prepared{
                .effect = wire::Effect::Writes,
                .look = [look, request, looked](Call& call, db::Transaction& transaction) -> Status {
                    Result<Looked> found = look(call, *request, transaction);
                    if (!found)
                        return Error{found.Message()};
                    *looked = *std::move(found);
                    return {};
                },
                .run = [handler, request, looked](Call& call, db::Transaction& transaction) -> Outcome<std::string> {
                    if (!*looked)
                        return DatabaseFault();
                    Outcome<typename Operation::Answer> answer = handler(call, *request, **looked, transaction);
                    if (!answer)
                        return answer.Fault();
                    return ToJson(*answer);
                }};
        });
    }

    /// A handler that runs its own transactions, for work that must not hold one open (a password's hash). It runs on
    /// the server's hashing threads, never on a general worker. It keeps no write id, so it must be safe to repeat.
    template <class Request, class Handler>
    void ServeAlone(Handler handler)
    {
        using Operation = wire::Operation<Request>;
        AddAlone(Operation::Name, Operation::caller, [handler](Call& call, const Json& body) -> Outcome<std::string> {
            Result<Request> request = FromJsonValue<Request>(body);
            if (!request)
                return Refuse(wire::Errors::BadRequest, request.Message());
            Outcome<typename Operation::Answer> answer = handler(call, *request);
            if (!answer)
                return answer.Fault();
            return ToJson(*answer);
        });
    }

    /// Whether the operation's handler was served with ServeAlone.
    bool RunsAlone(std::string_view operation) const;

    /// The answer's frame. Never throws: whatever goes wrong is an answer.
    std::string Handle(Call& call, const wire::Request& request) const;

    /// The frame of the answer to request `id` whose body is the JSON text `body`, as wire::Encode writes it: the body
    /// is encoded once, by its handler, and goes into the frame as it stands.
    static std::string AnswerFrame(std::uint64_t id, std::string_view body);

    /// Whether `operation` is one of the server's.
    bool Serves(const std::string& operation) const { return entries.contains(operation); }
    /// Every operation's name.
    std::vector<std::string> Operations() const;

private:
    /// A request read from its body, with whether it reads or writes, ready to run in a transaction. Its answer is the
    /// JSON text of the answer's body.
    struct Prepared {
        wire::Effect effect = wire::Effect::Reads;
        /// For a read: it most often runs one statement.
        bool mostlyOneStatement = false;
        /// For a write, what it reads before, on a reading connection of one statement; or nothing.
        std::function<Status(Call&, db::Transaction&)> look;
        std::function<Outcome<std::string>(Call&, db::Transaction&)> run;
    };
    using Prepare = std::function<Outcome<Prepared>(const Json& body)>;
    using Alone = std::function<Outcome<std::string>(Call&, const Json&)>;

    struct Entry {
        wire::Caller caller = wire::Caller::Anyone;
        Prepare prepare;
        Alone alone;
    };

    void Add(std::string_view name, wire::Caller caller, Prepare prepare);
    void AddAlone(std::string_view name, wire::Caller caller, Alone handler);
    Outcome<std::string> Run(const Entry& entry, Call& call, const wire::Request& request) const;
    Outcome<std::string> RunWrite(const Entry& entry, const Prepared& prepared, Call& call,
                                  const wire::Request& request) const;

    std::unordered_map<std::string, Entry> entries;
};

/// Every operation of the server, each from its own folder, and the server functions, into `context.functions`.
Api MakeApi(Context& context);

} // namespace quorvel::server
