#include "server/api/Api.h"

#include "server/Server.h"
#include "server/api/Checks.h"
#include "server/db/Changes.h"

#include <algorithm>
#include <exception>

namespace quorvel::server {
namespace {

/// What the database said stays in the server's log; the caller learns only that nothing was changed.
wire::Fault LoggedDatabaseFault(const Call& call, std::string_view operation, std::string_view why)
{
    call.context.log.Error("[" + call.requestId + "] " + std::string(operation) + ": " + std::string(why));
    return DatabaseFault();
}

/// What a write id is kept under: its operation, and for a server function the function too, so that an id given to
/// one function is never answered from another's.
std::string WriteScope(const wire::Request& request)
{
    if (request.Operation == "ExecuteFunction") {
        if (const std::string* function = request.Body["FunctionName"].AsText())
            return request.Operation + "/" + *function;
    }
    return request.Operation;
}

} // namespace

void Api::Add(std::string_view name, wire::Caller caller, Prepare prepare)
{
    entries[std::string(name)] = {.caller = caller, .prepare = std::move(prepare)};
}

void Api::AddAlone(std::string_view name, wire::Caller caller, Alone handler)
{
    entries[std::string(name)] = {.caller = caller, .alone = std::move(handler)};
}

std::vector<std::string> Api::Operations() const
{
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries)
        names.push_back(name);
    std::ranges::sort(names);
    return names;
}

bool Api::RunsAlone(std::string_view operation) const
{
    const auto found = entries.find(std::string(operation));
    return found != entries.end() && found->second.alone;
}

std::string Api::AnswerFrame(std::uint64_t id, std::string_view body)
{
    std::string frame = R"({"Answer":{"Id":)";
    frame += std::to_string(id);
    frame += R"(,"Error":null,"Body":)";
    frame += body;
    frame += R"(},"Event":null})";
    return frame;
}

std::string Api::Handle(Call& call, const wire::Request& request) const
{
    const auto found = entries.find(request.Operation);
    Outcome<std::string> outcome = Refuse(wire::Errors::NotFound, "There is no operation " + request.Operation);
    if (found == entries.end()) {
    } else if (found->second.caller == wire::Caller::Player && call.player.empty()) {
        outcome = Refuse(wire::Errors::NotLoggedIn, "Log in first");
    } else if (request.WriteId.size() > wire::Limits::KeyBytes) {
        outcome = Refuse(wire::Errors::BadRequest, "The write id is too long");
    } else if (HoldsNul(request.Body) || request.WriteId.find('\0') != std::string::npos) {
        outcome = Refuse(wire::Errors::BadRequest, "A text holds the character U+0000, which cannot be kept");
    } else {
        try {
            outcome = Run(found->second, call, request);
        } catch (const std::exception& error) {
            outcome = LoggedDatabaseFault(call, request.Operation, error.what());
        }
    }
    if (outcome)
        return AnswerFrame(request.Id, *outcome);
    return wire::Encode(wire::Answer{.Id = request.Id, .Error = outcome.Fault()});
}

Outcome<std::string> Api::Run(const Entry& entry, Call& call, const wire::Request& request) const
{
    if (entry.alone)
        return entry.alone(call, request.Body);
    const Outcome<Prepared> prepared = entry.prepare(request.Body);
    if (!prepared)
        return prepared.Fault();
    if (prepared->effect == wire::Effect::Writes)
        return RunWrite(entry, *prepared, call, request);

    // A read takes no writer and keeps no write id: one sent with it is answered as if it had none.
    std::optional<Outcome<std::string>> outcome;
    const metrics::Timer timer(call.context.metrics.AddHistogram(
        "quorvel_db_seconds", "How long a request's transaction took, retries included", "kind=\"read\""));
    const auto work = [&](db::Transaction& transaction) -> Status {
        outcome = prepared->run(call, transaction);
        return {};
    };
    const Status read = prepared->mostlyOneStatement ? call.context.database->ReadMostlySingle(work)
                                                     : call.context.database->Read(work);
    if (!read)
        return LoggedDatabaseFault(call, request.Operation, read.Message());
    return std::move(*outcome);
}

Outcome<std::string> Api::RunWrite(const Entry& entry, const Prepared& prepared, Call& call,
                                   const wire::Request& request) const
{
    // A write id belongs to one player and one operation. Before a login there is no player to keep it under, and what
    // needs no session (a login, a new account) is safe to repeat. A login keeps none either: it names its player by
    // what it is given, not by the socket's session, so it is never answered from the id of the player it replaced.
    const bool remembers = !call.player.empty() && !request.WriteId.empty();
    const std::string scope = WriteScope(request);
    std::optional<Outcome<std::string>> outcome;
    // What an id was answered before, or nothing. Looked up on a reading connection before the write, so that the
    // committer's batch waits for no answer of its own; the same write sent twice at once still meets at the id's key
    // when its answer is kept, and the one that comes second then fails, and answers what the first kept.
    const auto answeredBefore = [&]() -> Result<std::optional<Outcome<std::string>>> {
        std::optional<db::WriteAnswer> earlier;
        const Status read = call.context.database->ReadSingle([&](db::Transaction& transaction) -> Status {
            Result<std::optional<db::WriteAnswer>> found =
                db::FindWriteAnswer(transaction, call.player, request.WriteId);
            if (!found)
                return Error{found.Message()};
            earlier = *std::move(found);
            return {};
        });
        if (!read)
            return Error{read.Message()};
        if (!earlier)
            return std::optional<Outcome<std::string>>{};
        // An id kept before ids named their operation is taken as its own.
        if (!earlier->operation.empty() && earlier->operation != scope)
            return std::optional<Outcome<std::string>>(Refuse(
                wire::Errors::BadRequest, "The write id " + request.WriteId + " was given to another operation"));
        // Kept as it was sent; a damaged one is never sent again.
        return std::optional<Outcome<std::string>>(Json::Parse(earlier->answer) ? Outcome<std::string>(earlier->answer)
                                                                                : DatabaseFault());
    };
    if (remembers) {
        Result<std::optional<Outcome<std::string>>> earlier = answeredBefore();
        if (!earlier)
            return LoggedDatabaseFault(call, request.Operation, earlier.Message());
        if (*earlier)
            return std::move(**earlier);
    }
    // What the write reads first, on a reading connection too, and for the same reason.
    if (prepared.look) {
        const Status looked = call.context.database->ReadSingle(
            [&](db::Transaction& transaction) -> Status { return prepared.look(call, transaction); });
        if (!looked)
            return LoggedDatabaseFault(call, request.Operation, looked.Message());
    }
    std::int64_t lastChange = 0;
    int attempts = 0;
    const metrics::Timer timer(call.context.metrics.AddHistogram(
        "quorvel_db_seconds", "How long a request's transaction took, retries included", "kind=\"write\""));
    const auto work = [&](db::Transaction& transaction) -> Status {
        if (++attempts > 1)
            call.context.metrics
                .AddCounter("quorvel_db_retries_total", "Writes run again: after a conflict, or after a failed "
                                                        "statement of a write before them in their batch")
                .Add();
        call.changes.clear();
        call.loggedIn.reset();
        call.loggedOut = false;
        outcome = prepared.run(call, transaction);
        if (!*outcome)
            return Error{"refused"};
        for (const Call::Change& change : call.changes)
            transaction.Append({.kind = change.kind, .subject = change.subject, .body = change.body, .at = call.now});
        // A login's answer holds its session token, which is kept nowhere: a login sent again logs in again.
        if (remembers && !call.loggedIn)
            return db::KeepWriteAnswer(transaction, call.player, request.WriteId, scope, **outcome, call.now);
        return {};
    };
    const Status written = call.context.database->WriteFor(call.player, work, &lastChange);
    if (outcome && !*outcome)
        return std::move(*outcome);
    if (!written) {
        // The same write, sent again while it was still on its way, was done by the other: its answer is this one's.
        if (remembers) {
            if (Result<std::optional<Outcome<std::string>>> earlier = answeredBefore(); earlier && *earlier)
                return std::move(**earlier);
        }
        return LoggedDatabaseFault(call, request.Operation, written.Message());
    }
    if (lastChange > 0) {
        if (const Status passed = call.context.feed->CatchUp(lastChange); !passed)
            call.context.log.Warning("[" + call.requestId + "] the feed is behind: " + passed.Message());
        if (call.connection && call.context.settleListeners)
            call.context.settleListeners(call.connection->Number(), lastChange);
    }
    return std::move(*outcome);
}

} // namespace quorvel::server
