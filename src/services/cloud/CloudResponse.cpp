/*
 * Turns finished downloads into the records that request callbacks receive. Each record keeps the
 * raw body first and then fills whatever the decoded JSON offers, so a body that does not parse
 * still leaves its text and status to look at. A successful answer may also report an expired
 * access token, which is passed on to the running controller from within the parsing.
 */
#include "services/cloud/CloudResponse.h"

#include "engine/core/Log.h"
#include "services/cloud/CloudController.h"

#include <charconv>

namespace quorvel::Cloud {
namespace {

std::optional<Json> Decode(const std::string& text)
{
    Result<Json> json = Json::Parse(text);
    return json ? std::optional(*std::move(json)) : std::nullopt;
}

/// The shared accessor: the empty text for a missing or empty member.
std::string TextOf(const Json& object, std::string_view key)
{
    const std::string* text = object[key].AsText();
    return text ? *text : std::string();
}

} // namespace

// The code arrives as text and must be a whole number: "401" gives 401, while "401x", " 401" and a
// number too large for 32 bits give nothing.
std::optional<CloudResponse::ErrorMessage> CloudResponse::ErrorMessage::buildFromJson(const Json& object)
{
    const std::string code = TextOf(object, "code");
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), number);
    if (code.empty() || error != std::errc{} || end != code.data() + code.size())
        return std::nullopt;
    return ErrorMessage{.message = TextOf(object, "message"), .code = number};
}

void CloudResponse::parseResponse(const CloudDownload& download)
{
    responseRaw = download.body;
    responseDecodedJson = Decode(download.body);
    // The real status of the answer; no header is trusted for it.
    responseCode = download.status > 0 ? std::optional(std::to_string(download.status)) : std::nullopt;
    // A body that is valid JSON but no object, such as a list, stays in the decoded field only,
    // and the members below are not looked up.
    if (responseDecodedJson && responseDecodedJson->AsObject())
        responseData = responseDecodedJson;
    if (!responseData)
        return;
    if (const std::string* message = (*responseData)["message"].AsText())
        responseMessage = *message;
    // The member is itself JSON written inside a text, so it is decoded a second time before its
    // code and message can be read.
    if (const Json& entry = (*responseData)["errorMessage"]; !entry.IsNull()) {
        const std::string* text = entry.AsText();
        const std::optional<Json> decoded = text ? Decode(*text) : std::nullopt;
        responseErrorMessage = decoded && decoded->AsObject() ? ErrorMessage::buildFromJson(*decoded) : std::nullopt;
        if (!responseErrorMessage)
            Log::Warning("[Cloud] Cannot parse errorMessage");
    }
    // Only the code inside the error message counts here; an HTTP status of 401 does not set the
    // flag.
    accessTokenRefreshAsked =
        responseErrorMessage &&
        responseErrorMessage->code == static_cast<std::int32_t>(CloudCode::AUTHENTICATION_INVALID_ACCESS_TOKEN);
    if (accessTokenRefreshAsked)
        if (CloudController* controller = CloudController::Instance())
            controller->AccessTokenRefresh();
}

CloudResponse CloudResponse::build(const CloudDownload& download)
{
    CloudResponse response;
    response.parseResponse(download);
    return response;
}

void CloudGetCountryResponse::parseResponse(const CloudDownload& download)
{
    // The base goes first because it fills the object read below. With an object at hand, a
    // missing member gives an empty text rather than no value.
    CloudResponse::parseResponse(download);
    if (!responseData)
        return;
    IsoCountryCode = TextOf(*responseData, "countryCode");
    CountryName = TextOf(*responseData, "country");
}

void CloudError::parseResponse(const std::string& error, const std::string& errorCode, const std::string& raw,
                               const std::string& message)
{
    responseError = error;
    responseErrorCode = errorCode;
    responseRaw = raw;
    responseMessage = message;
    responseDecodedJson = Decode(raw);
}

void CloudError::parseResponse(const CloudDownload& download)
{
    responseError = download.error;
    // Status 0 means that no answer came, so the code stays empty instead of reading "0".
    responseErrorCode = download.status > 0 ? std::to_string(download.status) : std::string();
    responseRaw = download.body;
    responseDecodedJson = Decode(download.body);
    if (responseDecodedJson && responseDecodedJson->AsObject())
        if (const std::string* message = (*responseDecodedJson)["message"].AsText())
            responseMessage = *message;
}

std::optional<Json::Array> CloudError::parseResponseData() const
{
    if (!responseDecodedJson || !responseDecodedJson->AsObject())
        return std::nullopt;
    const Json::Array* errors = (*responseDecodedJson)["error"].AsArray();
    return errors ? std::optional(*errors) : std::nullopt;
}

CloudError CloudError::TimeOut()
{
    CloudError error;
    // The raw text is an empty JSON object, so this error decodes just as one from a server does.
    error.parseResponse(TimedOut, "444", "{}", TimedOut);
    return error;
}

} // namespace quorvel::Cloud
