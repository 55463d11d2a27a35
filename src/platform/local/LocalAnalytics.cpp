/*
 * Collects events and user properties, keeps them in a spool file and sends them to the backend in
 * batches. LogEvent and SetUserProperty change memory and mark it dirty; Schedule posts one Pump,
 * which saves first and then sends or waits. An event stays in the spool while its batch is away,
 * its Id held in inFlight, and leaves it only when Sent hears that the batch was taken or refused
 * for good. Events that got no such answer are therefore still there after a restart.
 */
#include "platform/local/LocalAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/data/Record.h"
#include "engine/storage/Saves.h"
#include "platform/Platform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace quorvel {
namespace {

constexpr auto SpoolFile = "AnalyticsSpool.json";
constexpr std::string_view UserIdProperty = "user_id";
/// How often a spool that waits for the network looks whether it is back, in real seconds: rare, and a look costs
/// microseconds.
constexpr double OfflineLook = 5;

// What the file holds between runs: Save gathers it from the members, and Load puts it back.
struct Spool {
    std::string InstanceId;
    std::vector<wire::AnalyticsEvent> Events;
    wire::TextMap UserProperties;
};
QUORVEL_RECORD(Spool, InstanceId, Events, UserProperties)

bool IsName(std::string_view name)
{
    // Letters, digits and underscores only, counted in bytes; a digit may come first.
    return !name.empty() && name.size() <= wire::AnalyticsLimits::NameBytes &&
           name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") ==
               std::string_view::npos;
}

/// A text cut to the intake's bound, never inside a character.
std::string Bounded(std::string text)
{
    if (text.size() <= wire::AnalyticsLimits::TextBytes)
        return text;
    std::size_t end = wire::AnalyticsLimits::TextBytes;
    // Looks at the first byte to be cut off. If it continues a character, the cut moves back to
    // where that character begins: a two-byte character lying across the bound goes whole, leaving
    // one byte less than the bound.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

/// The parameter as the intake takes it, or nothing when it cannot.
std::optional<wire::AnalyticsParameter> ToWire(const AnalyticsParameter& parameter)
{
    using Types = wire::AnalyticsTypes;
    if (!IsName(parameter.name))
        return std::nullopt;
    wire::AnalyticsParameter out{.Name = parameter.name};
    if (const auto* i = std::get_if<std::int32_t>(&parameter.value)) {
        out.Type = Types::Int;
        // Both integer kinds are stored as 64 bits, so Type alone tells which one the game passed.
        out.Value = Json(static_cast<std::int64_t>(*i));
    } else if (const auto* l = std::get_if<std::int64_t>(&parameter.value)) {
        out.Type = Types::Long;
        out.Value = Json(*l);
    } else if (const auto* f = std::get_if<float>(&parameter.value)) {
        // JSON has no form for infinity or NaN.
        if (!std::isfinite(*f))
            return std::nullopt;
        out.Type = Types::Float;
        out.Value = Json(static_cast<double>(*f));
    } else if (const auto* d = std::get_if<double>(&parameter.value)) {
        if (!std::isfinite(*d))
            return std::nullopt;
        out.Type = Types::Double;
        out.Value = Json(*d);
    } else {
        out.Type = Types::String;
        out.Value = Json(Bounded(std::get<std::string>(parameter.value)));
    }
    return out;
}

} // namespace

LocalAnalytics::LocalAnalytics(Options options) : options(options)
{
    // Must come before the check for an empty id, or each run would count as a new instance.
    Load();
    if (instance.empty()) {
        instance = fmt::format("{:016x}{:016x}", ids(), ids());
        dirty = true;
    }
    // Part of every checkpoint, so that the events logged in the frames before a quit are committed with its last.
    Saves::AddStep(alive, [this] {
        if (dirty)
            Save();
    });
    Schedule();
}

void LocalAnalytics::Load()
{
    Saves::Read(SpoolFile, [&](std::string_view bytes) {
        Result<Spool> stored = FromJson<Spool>(bytes);
        // Returns before any member is touched, so unreadable bytes leave no half-loaded state.
        if (!stored)
            return false;
        instance = stored->InstanceId;
        spool.assign(stored->Events.begin(), stored->Events.end());
        properties = std::move(stored->UserProperties);
        return true;
    });
    // The file may hold more than the present capacity; the oldest events go first.
    while (spool.size() > options.capacity)
        spool.pop_front();
}

void LocalAnalytics::Save()
{
    const Spool stored{.InstanceId = instance, .Events = {spool.begin(), spool.end()}, .UserProperties = properties};
    if (const Status written = Saves::Write(SpoolFile, ToJson(stored)); !written) {
        Log::Warning("The analytics events could not be kept: " + written.Message());
        // The dirty flag stays set, so the next Pump or checkpoint tries again.
        return;
    }
    dirty = false;
}

void LocalAnalytics::RequestAppInstanceId(const Lifetime& owner, std::function<void(const AppInstanceId&)> reply)
{
    // The id is copied now, and the reply comes in a later frame, never from inside this call.
    PostToNextFrame(owner, [reply = std::move(reply), id = instance] {
        if (reply)
            reply({.id = id});
    });
}

void LocalAnalytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters)
{
    // The Id is random and made once, so an event keeps it through saves and repeated sends. The
    // time is in milliseconds since the Unix epoch, taken when the event is logged and not when it
    // is sent.
    wire::AnalyticsEvent event{.Id = fmt::format("{:016x}{:016x}", ids(), ids()),
                               .Name = std::string(name),
                               .ClientTime =
                                   (Time::UtcNow() - DateTime::UnixEpoch()).Ticks / (TimeSpan::TicksPerSecond / 1000)};
    bool sound = IsName(name) && parameters.size() <= wire::AnalyticsLimits::Parameters;
    std::set<std::string_view> names;
    for (const AnalyticsParameter& parameter : parameters) {
        std::optional<wire::AnalyticsParameter> converted = ToWire(parameter);
        // One bad parameter spoils the whole event. Two named "level" do too, because the second
        // insert reports that the name is already there.
        sound = sound && converted && names.insert(parameter.name).second;
        if (converted)
            event.Parameters.push_back(*std::move(converted));
    }
    if (!sound) {
        ++dropped;
        Log::Warning("The analytics event " + std::string(name) + " is out of bounds, and was dropped");
        return;
    }
    // When full, the oldest event makes room for the new one. It may be part of a batch under way,
    // in which case Sent simply finds it gone.
    if (spool.size() >= options.capacity) {
        spool.pop_front();
        ++dropped;
    }
    spool.push_back(std::move(event));
    dirty = true;
    Schedule();
}

void LocalAnalytics::SetUserProperty(std::string_view name, std::string_view value)
{
    // At the limit a property that exists can still be changed; only a new name is refused.
    if (!IsName(name) ||
        (!properties.contains(std::string(name)) && properties.size() >= wire::AnalyticsLimits::Properties)) {
        Log::Warning("The user property " + std::string(name) + " is out of bounds, and was dropped");
        return;
    }
    properties[std::string(name)] = Bounded(std::string(value));
    dirty = true;
    Schedule();
}

void LocalAnalytics::SetUserId(std::string_view id)
{
    // Stored as an ordinary property, so it takes one of the limited places and is cut to the same
    // bound.
    SetUserProperty(UserIdProperty, id);
}

void LocalAnalytics::Schedule()
{
    // At most one Pump is pending. During a long wait this also holds back the save, so events
    // logged then are written by the checkpoint step or when the wait ends.
    if (scheduled)
        return;
    scheduled = true;
    PostToNextFrame(alive, [this] { Pump(); });
}

void LocalAnalytics::Pump()
{
    scheduled = false;
    // Saved before anything is sent, so a crash during the call does not lose the events.
    if (dirty)
        Save();
    // With a batch under way nothing is scheduled here, since Sent schedules again when the answer
    // comes.
    if (spool.empty() || !inFlight.empty())
        return;
    // Waiting for the network or for a retry, it looks again now and then rather than in every frame.
    if (const double wait = Platform().reachability->IsReachable() ? retryAt - Time::RealElapsed() : OfflineLook;
        wait > 0) {
        // The delayed call counts as the pending one, which keeps Schedule from adding another
        // beside it.
        scheduled = true;
        PostAfterRealSeconds(alive, wait, [this] { Pump(); });
        return;
    }
    SendBatch();
}

void LocalAnalytics::Flush()
{
    // Passes over the retry wait, and may send while another batch is away; SendBatch leaves out
    // the events of that one.
    if (!spool.empty() && Platform().reachability->IsReachable())
        SendBatch();
}

void LocalAnalytics::SendBatch()
{
    wire::LogEvents batch{.InstanceId = instance, .UserProperties = properties};
    std::vector<std::string> sent;
    for (const wire::AnalyticsEvent& event : spool) {
        // What does not fit stays in the spool for the Pump that follows the answer.
        if (batch.Events.size() == wire::AnalyticsLimits::Events)
            break;
        if (inFlight.contains(event.Id))
            continue;
        batch.Events.push_back(event);
        sent.push_back(event.Id);
    }
    if (sent.empty())
        return;
    // Marked before the call, as Sent takes the marks away again when it ends.
    inFlight.insert(sent.begin(), sent.end());
    Platform().backend->Call(alive, batch, [this, sent](const BackendAnswer<wire::EventsLogged>& answer) {
        if (!answer && answer.fault.Code == wire::Errors::BadRequest)
            Log::Warning("The server refused a batch of analytics events, which was dropped: " + answer.fault.Message);
        // A batch refused as a bad request counts as taken: sent again unchanged it would be
        // refused again, and hold up the events behind it. Other faults keep the events for a
        // retry.
        Sent(sent, answer || answer.fault.Code == wire::Errors::BadRequest);
    });
}

void LocalAnalytics::Sent(const std::vector<std::string>& sent, bool taken)
{
    for (const std::string& id : sent)
        inFlight.erase(id);
    if (taken) {
        const std::set<std::string_view> gone(sent.begin(), sent.end());
        // Matched by Id and not by position, because the spool may have gained events at the back
        // or lost some at the front since the batch left.
        std::erase_if(spool, [&](const wire::AnalyticsEvent& event) { return gone.contains(event.Id); });
        dirty = true;
        retryWait = 0;
    } else {
        // Doubles up to the limit: with a first wait of 10 seconds and a longest of 60, failures
        // in a row wait 10, 20, 40, 60 and 60. A batch that is taken starts the row afresh.
        retryWait = std::min(options.longestRetry, retryWait == 0 ? options.firstRetry : retryWait * 2);
        retryAt = Time::RealElapsed() + retryWait;
    }
    // Needed after either outcome: to save the shorter spool and send what is left, or to set up
    // the retry.
    Schedule();
}

} // namespace quorvel
