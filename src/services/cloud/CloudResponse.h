#pragma once

#include "engine/data/Json.h"
#include "services/cloud/CloudDownload.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quorvel::Cloud {

/// The result codes of the maker's services.
enum class CloudCode : std::int32_t {
    DATA_NOT_FOUND = 304,
    DATA_VERSION_INVALID = 400,
    AUTHENTICATION_INVALID_ACCESS_TOKEN = 401,
    DATA_NOTHING_CHANGED = 404,
    DATA_OUT_OF_DATED = 405,
    SOCIAL_ALREADY_LINKED = 601,
    SOCIAL_CREDENTIAL_EXPIRED = 602,
    SOCIAL_CREDENTIAL_INVALID = 603,
};

/// What a successful request of the maker's services answered. Parsing never fails outward: a part that is missing or
/// of the wrong kind leaves its field empty.
class CloudResponse {
public:
    struct ErrorMessage {
        std::string message;
        std::int32_t code = 0;

        /// Nothing when "code" is missing or no number.
        static std::optional<ErrorMessage> buildFromJson(const Json& object);
    };

    virtual ~CloudResponse() = default;

    virtual void parseResponse(const CloudDownload& download);
    static CloudResponse build(const CloudDownload& download);

    /// The HTTP status, as text.
    std::optional<std::string> responseCode;
    std::string responseRaw;
    /// The body, when it is a JSON object.
    std::optional<Json> responseData;
    std::optional<std::string> responseMessage;
    std::optional<ErrorMessage> responseErrorMessage;
    std::optional<Json> responseDecodedJson;
    /// Set when the answer says that the access token has expired; the controller hears of it too.
    bool accessTokenRefreshAsked = false;
};

class CloudGetCountryResponse : public CloudResponse {
public:
    void parseResponse(const CloudDownload& download) override;

    std::optional<std::string> IsoCountryCode;
    std::optional<std::string> CountryName;
};

/// What a failed request carries.
class CloudError {
public:
    static constexpr auto TimedOut = "Request timed out.";

    virtual ~CloudError() = default;

    virtual void parseResponse(const std::string& error, const std::string& errorCode, const std::string& raw,
                               const std::string& message);
    virtual void parseResponse(const CloudDownload& download);
    /// The body's "error" list, when it has one.
    std::optional<Json::Array> parseResponseData() const;
    /// A request that got no answer in time.
    static CloudError TimeOut();

    std::string responseRaw;
    std::string responseError;
    std::string responseErrorCode;
    std::string responseMessage;
    std::optional<Json> responseDecodedJson;
};

} // namespace quorvel::Cloud
