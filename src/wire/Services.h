#pragma once

#include "engine/data/Record.h"
#include "wire/Accounts.h"
#include "wire/PlayerData.h"

#include <cstdint>
#include <string>
#include <vector>

// What stands under the game's live services: the remote values, the analytics intake, the registration of a device,
// the players' feedback and the country lookup. None needs a session: each may run before the game has logged in.
// The game sends the registration, the feedback and the country lookup through `Platform().backend` as they are.

namespace quorvel::wire {

/// Every remote value that the server holds. Fetching too often is refused with TooManyAttempts: the caller waits and
/// fetches again later.
struct FetchRemoteValues {};
QUORVEL_RECORD(FetchRemoteValues)

struct RemoteValues {
    /// Each value as text: "true", "3600", "0.5", "https://...".
    TextMap Values;
    /// When the server answered, by its own clock: milliseconds since 1970, UTC.
    std::int64_t FetchTime = 0;
};
QUORVEL_RECORD(RemoteValues, Values, FetchTime)

/// The kinds of an analytics parameter's value, by the names the game gives them.
struct AnalyticsTypes {
    static constexpr std::string_view Int = "INT";
    static constexpr std::string_view String = "STRING";
    static constexpr std::string_view Float = "FLOAT";
    static constexpr std::string_view Long = "LONG";
    static constexpr std::string_view Double = "DOUBLE";
};

struct AnalyticsParameter {
    std::string Name;
    /// One of AnalyticsTypes.
    std::string Type;
    /// A number for the numeric kinds, a text for STRING.
    Json Value;
};
QUORVEL_RECORD(AnalyticsParameter, Name, Type, Value)

struct AnalyticsEvent {
    /// Made by the client, once, when the event is logged: an event sent again keeps it and is counted once.
    std::string Id;
    std::string Name;
    /// In the order the game added them; names are distinct.
    std::vector<AnalyticsParameter> Parameters;
    /// When the game logged it, by the client's clock: milliseconds since 1970, UTC.
    std::int64_t ClientTime = 0;
};
QUORVEL_RECORD(AnalyticsEvent, Id, Name, Parameters, ClientTime)

/// The bounds that the intake holds a batch to. A batch out of them is refused whole, and changes nothing.
struct AnalyticsLimits {
    /// A batch as a whole, as its JSON.
    static constexpr std::size_t BatchBytes = 64 * 1024;
    static constexpr std::size_t Events = 100;
    static constexpr std::size_t Parameters = 25;
    static constexpr std::size_t NameBytes = 64;
    static constexpr std::size_t TextBytes = 1024;
    static constexpr std::size_t Properties = 25;
};

/// A batch of events from one installation of the game, with the user properties as they stand.
struct LogEvents {
    /// The installation's own random id, kept in its data folder: 32 hexadecimal digits.
    std::string InstanceId;
    std::vector<AnalyticsEvent> Events;
    TextMap UserProperties;
};
QUORVEL_RECORD(LogEvents, InstanceId, Events, UserProperties)

struct EventsLogged {
    /// How many of the batch were new; the rest had come before.
    std::int64_t Accepted = 0;
};
QUORVEL_RECORD(EventsLogged, Accepted)

/// The registration of a device with the game service, which answers with the user id of that device: the same id
/// each time the same device registers with the same project.
struct OGSRequest {
    /// 2 for this platform; any other is refused with err_code 2.
    std::int64_t m_platform = 0;
    std::string email;
    std::string fb_id;
    std::string phone_number;
    std::string project_id;
    std::string ios_idfa;
    std::string ios_idfv;
    std::string android_advertising_id;
};
QUORVEL_RECORD(OGSRequest, m_platform, email, fb_id, phone_number, project_id, ios_idfa, ios_idfv,
               android_advertising_id)

struct OGSResult {
    std::string orvane_id;
};
QUORVEL_RECORD(OGSResult, orvane_id)

struct OGSError {
    std::int64_t err_code = 0;
    std::string message;
};
QUORVEL_RECORD(OGSError, err_code, message)

/// The service's own refusals are answers with "success" false, never faults.
struct OGSResponse {
    bool success = false;
    OGSResult result;
    OGSError err;
};
QUORVEL_RECORD(OGSResponse, success, result, err)

/// A player's feedback, kept for the operator.
struct FeedbackRequest {
    std::string email;
    std::string feedback;
    std::int64_t rating = 0;
    std::string os;
    std::string device;
    std::string osVersion;
    std::string packageName;
    std::string projectName;
    std::string country;
    std::string version;
    /// Seconds since 1970, UTC, by the client's clock: a number from the SDK's poster, its decimal text from the
    /// feedback form. Either is kept as it came.
    Json timestamp = std::int64_t{0};
    std::string tracking;
};
QUORVEL_RECORD(FeedbackRequest, email, feedback, rating, os, device, osVersion, packageName, projectName, country,
               version, timestamp, tracking)

/// The caller's country. The server has no outside network to place an address, so it answers from the region of the
/// caller's locale, or "US" when that is not a known region.
struct GetCountry {
    /// Two letters, as the locale gives them ("de", "GB"), or empty.
    std::string Region;
};
QUORVEL_RECORD(GetCountry, Region)

struct Country {
    std::string countryCode;
    /// The country's English name.
    std::string country;
};
QUORVEL_RECORD(Country, countryCode, country)

} // namespace quorvel::wire

QUORVEL_OPERATION(FetchRemoteValues, RemoteValues, Reads, Anyone)
QUORVEL_OPERATION(LogEvents, EventsLogged, Writes, Anyone)
QUORVEL_OPERATION(OGSRequest, OGSResponse, Writes, Anyone)
QUORVEL_OPERATION(FeedbackRequest, Nothing, Writes, Anyone)
QUORVEL_OPERATION(GetCountry, Country, Reads, Anyone)
