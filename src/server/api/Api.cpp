#include "server/api/Api.h"

#include "server/api/Checks.h"
#include "server/db/Changes.h"

#include <exception>

namespace quorvel::server {
namespace {

/// What the database said stays in the server's log; the caller learns only that nothing was changed.
wire::Fault LoggedDatabaseFault(const Call& call, std::string_view operation, std::string_view why)
{
    call.context.log.Error("[" + call.requestId + "] " + std::string(operation) + ": " + std::string(why));
    return DatabaseFault();
}

} // namespace

void Api::Add(std::string_view name, wire::Effect effect, wire::Caller caller, InTransaction handler)
{
    entries[std::string(name)] = {.effect = effect, .caller = caller, .inTransaction = std::move(handler)};
}

void Api::AddAlone(std::string_view name, wire::Caller caller, Alone handler)
{
    entries[std::string(name)] = {.effect = wire::Effect::Writes, .caller = caller, .alone = std::move(handler)};
}

bool Api::RunsAlone(std::string_view operation) const
{
    const auto found = entries.find(std::string(operation));
    return found != entries.end() && found->second.alone;
}

wire::Answer Api::Handle(Call& call, const wire::Request& request) const
{
    wire::Answer answer{.Id = request.Id};
    const auto found = entries.find(request.Operation);
    Outcome<Json> outcome = Refuse(wire::Errors::NotFound, "There is no operation " + request.Operation);
    if (found == entries.end()) {
    } else if (found->second.caller == wire::Caller::Player && call.player.empty()) {
        outcome = Refuse(wire::Errors::NotLoggedIn, "Log in first");
    } else if (request.WriteId.size() > wire::Limits::KeyBytes) {
        outcome = Refuse(wire::Errors::BadRequest, "The write id is too long");
    } else if (HoldsNul(request.Body)) {
        outcome = Refuse(wire::Errors::BadRequest, "A text holds the character U+0000, which cannot be kept");
    } else {
        try {
            outcome = Run(found->second, call, request);
        } catch (const std::exception& error) {
            outcome = LoggedDatabaseFault(call, request.Operation, error.what());
        }
    }
    if (outcome)
        answer.Body = std::move(*outcome);
    else
        answer.Error = outcome.Fault();
    return answer;
}

Outcome<Json> Api::Run(const Entry& entry, Call& call, const wire::Request& request) const
{
    if (entry.alone)
        return entry.alone(call, request.Body);
    if (entry.effect == wire::Effect::Writes)
        return RunWrite(entry, call, request);

    std::optional<Outcome<Json>> outcome;
    const metrics::Timer timer(call.context.metrics.AddHistogram(
        "quorvel_db_seconds", "How long a request's transaction took, retries included", "kind=\"read\""));
    const Status read = call.context.database->Read([&](db::Transaction& transaction) -> Status {
        outcome = entry.inTransaction(call, request.Body, transaction);
        return {};
    });
    if (!read)
        return LoggedDatabaseFault(call, request.Operation, read.Message());
    return std::move(*outcome);
}

Outcome<Json> Api::RunWrite(const Entry& entry, Call& call, const wire::Request& request) const
{
    // The write id is the caller's: another player's id never meets it. Before a login there is no caller to keep it
    // under, and what such requests do (a login, a new account) is safe to repeat.
    const bool remembers = !call.player.empty() && !request.WriteId.empty();
    std::optional<Outcome<Json>> outcome;
    std::int64_t lastChange = 0;
    int attempts = 0;
    const metrics::Timer timer(call.context.metrics.AddHistogram(
        "quorvel_db_seconds", "How long a request's transaction took, retries included", "kind=\"write\""));
    const Status written = call.context.database->Write([&](db::Transaction& transaction) -> Status {
        if (++attempts > 1)
            call.context.metrics.AddCounter("quorvel_db_retries_total", "Write transactions run again after a conflict")
                .Add();
        call.changes.clear();
        call.loggedIn.reset();
        call.loggedOut = false;
        lastChange = 0;
        if (remembers) {
            const Result<std::optional<std::string>> earlier =
                db::FindWriteAnswer(transaction, call.player, request.WriteId);
            if (!earlier)
                return Error{earlier.Message()};
            if (*earlier) {
                const Result<Json> kept = Json::Parse(**earlier);
                outcome = kept ? Outcome<Json>(*kept) : DatabaseFault();
                return {};
            }
        }
        outcome = entry.inTransaction(call, request.Body, transaction);
        if (!*outcome)
            return Error{"refused"};
        for (const Call::Change& change : call.changes) {
            const Result<std::int64_t> seq =
                db::AppendChange(transaction, change.kind, change.subject, change.body, call.now);
            if (!seq)
                return Error{seq.Message()};
            lastChange = *seq;
        }
        // A login's answer holds its session token, which is kept nowhere: a login sent again logs in again.
        if (remembers && !call.loggedIn)
            return db::KeepWriteAnswer(transaction, call.player, request.WriteId, (**outcome).Dump(), call.now);
        return {};
    });
    if (outcome && !*outcome)
        return std::move(*outcome);
    if (!written)
        return LoggedDatabaseFault(call, request.Operation, written.Message());
    if (lastChange > 0) {
        if (const Status passed = call.context.feed->CatchUp(lastChange); !passed)
            call.context.log.Warning("[" + call.requestId + "] the feed is behind: " + passed.Message());
    }
    return std::move(*outcome);
}

} // namespace quorvel::server
