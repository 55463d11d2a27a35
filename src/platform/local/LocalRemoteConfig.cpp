/*
 * Keeps the values in force apart from those that were fetched and still wait. Fetch stores the
 * server's answer aside, Activate puts it in force and saves it, and GetValue looks only at the
 * active values and the defaults. So a fetch changes nothing that the game reads until Activate
 * runs.
 */
#include "platform/local/LocalRemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/data/Record.h"
#include "engine/storage/Saves.h"
#include "platform/Platform.h"
#include "wire/Services.h"

namespace quorvel {
namespace {

constexpr auto ValuesFile = "RemoteValues.json";

/// What the file holds: the active values and when the server gave them.
struct StoredValues {
    wire::TextMap Values;
    std::int64_t FetchTime = 0;
};
QUORVEL_RECORD(StoredValues, Values, FetchTime)

} // namespace

LocalRemoteConfig::LocalRemoteConfig()
{
    Load();
}

void LocalRemoteConfig::Load()
{
    Saves::Read(ValuesFile, [&](std::string_view bytes) {
        const Result<StoredValues> stored = FromJson<StoredValues>(bytes);
        if (!stored)
            return false;
        // Replaced as a whole, and only once the file has parsed; otherwise the active values stay
        // as they were.
        active = {.values = {stored->Values.begin(), stored->Values.end()}, .fetchTime = stored->FetchTime};
        return true;
    });
}

void LocalRemoteConfig::Save() const
{
    StoredValues stored{.FetchTime = active.fetchTime};
    for (const auto& [key, value] : active.values)
        stored.Values[key] = value;
    if (const Status written = Saves::Write(ValuesFile, ToJson(stored)); !written)
        Log::Warning("The remote values could not be kept: " + written.Message());
}

void LocalRemoteConfig::Fetch(const Lifetime& owner, std::chrono::seconds cacheExpiry,
                              std::function<void(Fetched)> done)
{
    // With an expiry of 60 seconds, a call 59 seconds after the last good answer sends nothing and
    // still reports success; an expiry of 0 asks the server each time. A failed call leaves
    // fetchedAt alone, so it does not count as a fresh answer.
    if (fetchedAt && Time::Elapsed() - *fetchedAt < static_cast<double>(cacheExpiry.count())) {
        PostToNextFrame(owner, [done = std::move(done)] { done({.status = FetchStatus::Success}); });
        return;
    }
    // The call hangs on this object's lifetime, not on the caller's: the values are stored even if
    // the caller has gone meanwhile, and only the reply is then left out.
    Ref<const Lifetime> caller(owner);
    Platform().backend->Call(alive, wire::FetchRemoteValues{},
                             [this, caller, done = std::move(done)](const BackendAnswer<wire::RemoteValues>& answer) {
                                 if (answer) {
                                     fetched = Values{.values = {answer->Values.begin(), answer->Values.end()},
                                                      .fetchTime = answer->FetchTime};
                                     fetchedAt = Time::Elapsed();
                                 }
                                 if (!caller)
                                     return;
                                 if (answer)
                                     done({.status = FetchStatus::Success, .reason = FailureReason::None});
                                 else if (answer.fault.Code == wire::Errors::TooManyAttempts)
                                     done({.status = FetchStatus::Failure, .reason = FailureReason::Throttled});
                                 else
                                     done({.status = FetchStatus::Failure, .reason = FailureReason::Error});
                             });
}

void LocalRemoteConfig::Activate(const Lifetime& owner, std::function<void(bool)> done)
{
    bool changed = false;
    if (fetched) {
        // Only the values are compared. A newer answer with the same ones reports no change, yet
        // its fetch time is still taken over and saved.
        changed = fetched->values != active.values;
        active = *std::move(fetched);
        // Moving from the optional leaves it engaged; without the reset, the next Activate would
        // put the emptied values in force.
        fetched.reset();
        Save();
    }
    PostToNextFrame(owner, [done = std::move(done), changed] {
        if (done)
            done(changed);
    });
}

// The remote value comes first, then the default, then an empty ConfigValue. A remote value that
// does not read as its default's type gives way to the default; a key without a default has
// nothing to be checked against, so its value passes as it is.
ConfigValue LocalRemoteConfig::GetValue(std::string_view key) const
{
    const auto value = active.values.find(key);
    const auto fallback = defaults.find(key);
    if (value == active.values.end())
        return fallback == defaults.end() ? ConfigValue() : ConfigValue(TextOf(fallback->second));
    if (fallback != defaults.end() && !ReadsAs(value->second, fallback->second)) {
        Log::Warning("The remote value " + std::string(key) +
                     " does not read as its default's type: " + "the default stays");
        return ConfigValue(TextOf(fallback->second));
    }
    return ConfigValue(value->second);
}

} // namespace quorvel
