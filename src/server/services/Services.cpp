/*
 * Answers the requests for remote values, analytics batches, registration, feedback and country
 * names. ServeServices ties each request type to its handler, which gets the call, the request and
 * a transaction. All but GetCountry first have to pass a limiter in the call's context, and
 * whatever they check of a request is checked before they touch the database, so a refused request
 * has written nothing. A failed read or write is answered with DatabaseFault.
 */
#include "server/services/Services.h"

#include "server/api/Api.h"
#include "server/api/AttemptLimits.h"
#include "server/api/Checks.h"
#include "server/db/Analytics.h"
#include "server/db/PlayerData.h"
#include "server/db/Services.h"
#include "server/secrets/Secrets.h"
#include "wire/Countries.h"
#include "wire/Services.h"

#include <algorithm>
#include <cmath>

namespace quorvel::server {
namespace {

using wire::Errors::BadRequest;

Outcome<wire::RemoteValues> FetchRemoteValues(Call& call, const wire::FetchRemoteValues&, db::Transaction& transaction)
{
    // Callers with a session are counted by player and the rest by address; the leading word keeps
    // the two kinds of key apart.
    const std::string who = call.player.empty() ? "address " + call.address : "player " + call.player;
    // RegisterUser draws on the same limiter with the bare player or address, so this prefix gives
    // remote values a count of their own.
    if (!call.context.attempts->Allow("remote values " + who))
        return Refuse(wire::Errors::TooManyAttempts, "Remote values were fetched too often; fetch again later");
    Result<db::TextMap> values = db::ReadShared(transaction, db::Shared::RemoteValues);
    if (!values)
        return DatabaseFault();
    return wire::RemoteValues{.Values = std::move(*values), .FetchTime = call.now};
}

// Upper-case digits are refused, so one id cannot arrive in two spellings.
bool IsInstanceId(std::string_view id)
{
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

/// An event's or a parameter's name: letters, digits and "_", as analytics names go.
bool IsAnalyticsName(std::string_view name)
{
    if (name.empty() || name.size() > wire::AnalyticsLimits::NameBytes)
        return false;
    return name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") ==
           std::string_view::npos;
}

// Answers nothing when the parameter is good, otherwise the fault to send back. The name is
// checked first because the later messages quote it.
std::optional<wire::Fault> CheckParameter(const wire::AnalyticsParameter& parameter)
{
    using Types = wire::AnalyticsTypes;
    if (!IsAnalyticsName(parameter.Name))
        return Refuse(BadRequest, "A parameter's name is not valid");
    const Json& value = parameter.Value;
    bool fits = false;
    if (parameter.Type == Types::String) {
        // The bound is in bytes, not characters.
        fits = value.AsText() && value.AsText()->size() <= wire::AnalyticsLimits::TextBytes;
    } else if (parameter.Type == Types::Int) {
        // The value must fit 32 signed bits: 2147483648 is refused as an Int but passes as a Long.
        fits = value.AsInteger() && *value.AsInteger() >= INT32_MIN && *value.AsInteger() <= INT32_MAX;
    } else if (parameter.Type == Types::Long) {
        fits = value.AsInteger().has_value();
    } else if (parameter.Type == Types::Float || parameter.Type == Types::Double) {
        // Infinity and NaN are refused even though a floating-point type can hold them.
        fits = value.AsReal() && std::isfinite(*value.AsReal());
    } else {
        // An unknown type is answered here, apart from a known type with a wrong value, which
        // falls through to the check of fits.
        return Refuse(BadRequest, parameter.Name + " has no known type");
    }
    if (!fits)
        return Refuse(BadRequest, parameter.Name + " does not hold a value of its type");
    return std::nullopt;
}

std::optional<wire::Fault> CheckEvent(const wire::AnalyticsEvent& event)
{
    if (event.Id.size() < 16 || event.Id.size() > 64 || !IsKey(event.Id))
        return Refuse(BadRequest, "An event's id is not valid");
    if (!IsAnalyticsName(event.Name))
        return Refuse(BadRequest, "An event's name is not valid");
    if (event.Parameters.size() > wire::AnalyticsLimits::Parameters)
        return Refuse(BadRequest, event.Name + " has too many parameters");
    for (std::size_t i = 0; i < event.Parameters.size(); ++i) {
        if (auto refused = CheckParameter(event.Parameters[i]))
            return refused;
        // Each parameter is compared only with those before it, which is enough to find any pair:
        // the third is held against the first and second. The limit on their number, checked
        // above, keeps this short.
        for (std::size_t j = 0; j < i; ++j) {
            if (event.Parameters[j].Name == event.Parameters[i].Name)
                return Refuse(BadRequest, event.Name + " names " + event.Parameters[i].Name + " twice");
        }
    }
    return std::nullopt;
}

Outcome<wire::EventsLogged> LogEvents(Call& call, const wire::LogEvents& request, db::Transaction& transaction)
{
    if (!IsInstanceId(request.InstanceId))
        return Refuse(BadRequest, "InstanceId is not valid");
    // Measured on the request written out again as JSON, not on the bytes received. It stands
    // before the limiter, so a batch refused for its size does not count as an attempt; one
    // refused by the checks further down does.
    if (ToJson(request).size() > wire::AnalyticsLimits::BatchBytes)
        return Refuse(BadRequest, "The batch is too large");
    if (!call.context.analyticsBatches->Allow(call.player.empty() ? "address " + AddressKeyOf(call.address)
                                                                  : "player " + call.player))
        return Refuse(wire::Errors::TooManyAttempts, "Too many batches; send them less often");
    if (request.Events.size() > wire::AnalyticsLimits::Events)
        return Refuse(BadRequest, "Too many events in one batch");
    if (request.UserProperties.size() > wire::AnalyticsLimits::Properties)
        return Refuse(BadRequest, "Too many user properties");
    for (const auto& [name, value] : request.UserProperties) {
        if (!IsAnalyticsName(name) || value.size() > wire::AnalyticsLimits::TextBytes)
            return Refuse(BadRequest, "A user property is not valid");
    }
    // Every event is checked before the first is written, so one bad event at the end refuses the
    // whole batch.
    for (const wire::AnalyticsEvent& event : request.Events) {
        if (auto refused = CheckEvent(event))
            return *refused;
    }
    std::int64_t accepted = 0;
    for (std::size_t i = 0; i < request.Events.size(); ++i) {
        const wire::AnalyticsEvent& event = request.Events[i];
        // The time is the same for the whole batch, so the event's index goes with it to give its
        // place.
        const Result<bool> kept = db::LogEvent(transaction,
                                               {.instance = request.InstanceId,
                                                .id = event.Id,
                                                .name = event.Name,
                                                .parameters = ToJson(event.Parameters),
                                                .clientTime = event.ClientTime},
                                               call.now, static_cast<std::int64_t>(i));
        if (!kept)
            return DatabaseFault();
        // An event that LogEvent reports as not kept is no error, it is just not counted: three
        // events with one not kept give 2.
        accepted += *kept ? 1 : 0;
    }
    // Properties are written under the instance id and do not add to the accepted count.
    for (const auto& [name, value] : request.UserProperties) {
        if (!db::WriteUserProperty(transaction, request.InstanceId, name, value, call.now))
            return DatabaseFault();
    }
    return wire::EventsLogged{.Accepted = accepted};
}

/// The game service's own error codes, answered with "success" false.
enum RegistrationError : std::int64_t { PlatformNotSupport = 2, AndroidMissingAID = 4, MissingProjectId = 6 };
constexpr std::int64_t ThisPlatform = 2;

// This is an ordinary answer with the code inside it, unlike Refuse, which makes a fault.
// RegisterUser uses it for the three cases that have a code.
wire::OGSResponse RegistrationRefused(std::int64_t code, std::string message)
{
    return {.success = false, .err = {.err_code = code, .message = std::move(message)}};
}

Outcome<wire::OGSResponse> RegisterUser(Call& call, const wire::OGSRequest& request, db::Transaction& transaction)
{
    // As often as device logins: a player's own, or one address's without a session.
    if (!call.context.attempts->Allow(call.player.empty() ? "address " + AddressKeyOf(call.address)
                                                          : "player " + call.player))
        return Refuse(wire::Errors::TooManyAttempts, "Too many attempts; wait a minute and try again");
    // The order of these checks decides which code the caller sees: a request with the wrong
    // platform and no project id is told only of the platform.
    if (request.m_platform != ThisPlatform)
        return RegistrationRefused(PlatformNotSupport, "PlatformNotSupport");
    if (request.project_id.empty())
        return RegistrationRefused(MissingProjectId, "MissingProjectId");
    if (request.android_advertising_id.empty())
        return RegistrationRefused(AndroidMissingAID, "AndroidMissingAID");
    // Both ids are present by now, so this is about their form, which has no registration code and
    // is answered as a fault.
    if (!IsKey(request.project_id) || !IsKey(request.android_advertising_id))
        return Refuse(BadRequest, "The project or the advertising id is not valid");
    // The advertising id names a device, so only its hash is kept.
    const std::string device = secrets::Hash(request.project_id + "\n" + request.android_advertising_id);
    // Two layers are told apart: the Result says whether the lookup worked, the optional inside it
    // whether the device is known.
    const Result<std::optional<std::string>> known = db::FindRegistration(transaction, device, call.now);
    if (!known)
        return DatabaseFault();
    std::string userId;
    if (*known) {
        userId = **known;
    } else {
        // The new id is 12 random bytes, so 24 hexadecimal characters. The answer uses the id that
        // AddRegistration returns, not the one offered to it.
        Result<std::string> added = db::AddRegistration(transaction, device, secrets::RandomHex(12), call.now);
        if (!added)
            return DatabaseFault();
        userId = std::move(*added);
    }
    return wire::OGSResponse{.success = true, .result = {.orvane_id = std::move(userId)}};
}

/// A whole number of seconds, or its decimal text: nothing else is kept.
bool IsFeedbackTime(const Json& time)
{
    if (time.AsInteger())
        return true;
    const std::string* text = time.AsText();
    // The digits are never turned into a number here, so a long text cannot overflow. Twenty
    // digits are enough for any unsigned 64-bit number; a sign, a point or a space is refused.
    return text && !text->empty() && text->size() <= 20 &&
           std::ranges::all_of(*text, [](char c) { return c >= '0' && c <= '9'; });
}

constexpr std::size_t FeedbackBytes = 4000;
// Bounds the whole request as JSON, where escapes count too: 4000 quotation marks pass
// FeedbackBytes but take 8000 bytes once escaped, leaving 192 for everything else.
constexpr std::size_t FeedbackBodyBytes = 8 * 1024;
constexpr std::size_t FieldBytes = 256;

Outcome<wire::Nothing> SendFeedback(Call& call, const wire::FeedbackRequest& request, db::Transaction& transaction)
{
    // The size checks come before the limiter, so feedback refused here does not count as a post,
    // while feedback refused by the checks below does.
    if (request.feedback.size() > FeedbackBytes || request.tracking.size() > wire::Limits::TextBytes / 4 ||
        ToJson(request).size() > FeedbackBodyBytes)
        return Refuse(BadRequest, "The feedback is too long");
    if (!call.context.feedbackPosts->Allow(call.player.empty() ? "address " + AddressKeyOf(call.address)
                                                               : "player " + call.player))
        return Refuse(wire::Errors::TooManyAttempts, "Too much feedback; send it again in a minute");
    for (const std::string* field : {&request.email, &request.os, &request.device, &request.osVersion,
                                     &request.packageName, &request.projectName, &request.country, &request.version}) {
        if (field->size() > FieldBytes)
            return Refuse(BadRequest, "A field of the feedback is too long");
    }
    // Both ends are allowed, so 0 passes as well as 5.
    if (request.rating < 0 || request.rating > 5)
        return Refuse(BadRequest, "The rating is out of bounds");
    if (!IsFeedbackTime(request.timestamp))
        return Refuse(BadRequest, "The time of the feedback is not a number of seconds");
    // The body is written from the parsed request, so it holds the fields that were checked above
    // and not the raw text received.
    const db::Feedback feedback{.id = secrets::RandomHex(8), .received = call.now, .body = ToJson(request)};
    if (!db::AddFeedback(transaction, feedback))
        return DatabaseFault();
    return wire::Nothing{};
}

Outcome<wire::Country> GetCountry(Call&, const wire::GetCountry& request, db::Transaction&)
{
    // The name is looked up from the code that is sent back, not from the region asked for, so the
    // two fields belong together.
    const std::string code = wire::CountryCodeOr(request.Region);
    return wire::Country{.countryCode = code, .country = wire::CountryName(code)};
}

} // namespace

// The handlers are local to this unit, so a request type is answered only once it is tied to its
// handler here.
void ServeServices(Api& api)
{
    api.Serve<wire::FetchRemoteValues>(FetchRemoteValues);
    api.Serve<wire::LogEvents>(LogEvents);
    api.Serve<wire::OGSRequest>(RegisterUser);
    api.Serve<wire::FeedbackRequest>(SendFeedback);
    api.Serve<wire::GetCountry>(GetCountry);
}

} // namespace quorvel::server
