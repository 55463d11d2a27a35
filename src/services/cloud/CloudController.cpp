/*
 * Sends web requests for the game and hands each outcome to the caller's callbacks. processRequest
 * files a request in one of two queues and processQueue sends what it may: the priority queue in
 * full, the regular one only while itemsToProcess is above zero. sendRequest starts the transport
 * and a routine that polls a shared slot until the answer or the timeout comes. The request
 * classes at the end supply a body and an address.
 */
#include "services/cloud/CloudController.h"

#include "engine/core/Log.h"
#include "engine/data/Record.h"
#include "engine/scene/SceneObject.h"
#include "platform/Platform.h"
#include "platform/Version.h"
#include "wire/Services.h"

#include <fmt/format.h>

#include <optional>

namespace quorvel::Cloud {
namespace {

/// The feedback form's body: eleven keys in this order. The server reads it as the poster's record, by name; the time
/// goes as the form's text of the whole seconds.
struct FeedbackBody {
    std::string email;
    std::int64_t rating = 0;
    std::string feedback;
    std::string os;
    std::string osVersion;
    std::string device;
    std::string version;
    std::string timestamp;
    std::string country;
    std::string packageName;
    std::string projectName;
};
QUORVEL_RECORD(FeedbackBody, email, rating, feedback, os, osVersion, device, version, timestamp, country, packageName,
               projectName)

} // namespace

void CloudController::OnCreated()
{
    instance = this;
    Object().KeepAcrossScenes();
}

void CloudController::OnDestroyed()
{
    // A newer controller may have taken over the instance, and destroying an older one must not
    // clear it.
    if (instance == this)
        instance = nullptr;
}

void CloudController::processRequest(std::string url, std::function<std::string()> payload,
                                     std::map<std::string, std::string> headers, Finished onSuccess, Finished onFailure,
                                     RequestType requestType)
{
    // Each request brings one unit of credit and sendRequest takes one, so a new regular request
    // can go out even when the count stood at zero.
    ++itemsToProcess;
    CloudRequest request{.url = std::move(url),
                         .payload = std::move(payload),
                         .headers = std::move(headers),
                         .onSuccess = std::move(onSuccess),
                         .onFailure = std::move(onFailure),
                         .requiresAuthentication = requestType == RequestType::QueueAuthenticated ||
                                                   requestType == RequestType::SendAuthenticated};
    switch (requestType) {
    case RequestType::QueueAuthenticated:
    case RequestType::QueueAnonymous: requestQueue.push_back(std::move(request)); break;
    case RequestType::SendAnonymous:
    case RequestType::SendAuthenticated: priorityQueue.push_back(std::move(request)); break;
    }
    processQueue();
}

void CloudController::startProcessingQueue()
{
    // Overwrites the credit rather than adding to it. With six regular requests waiting, four are
    // sent and two stay queued until more credit comes.
    itemsToProcess = 4;
    processQueue();
}

void CloudController::AccessTokenRefresh()
{
    MDebug::Log("[Cloud] Refreshing access token");
}

void CloudController::processQueue()
{
    // The position is always 1 because the front entry is the one being sent, and the length is
    // read before it is removed: "[1 / 3]" means two more wait behind it.
    const auto trace = [this](std::string_view line, std::size_t length) {
        MDebug::Log(fmt::format("{}1 / {}] itemsToProcess: {}", line, length, itemsToProcess));
    };
    while (!priorityQueue.empty()) {
        trace("[Cloud] Processing priority queue [", priorityQueue.size());
        // The request leaves the queue before it is sent, so a payload function that queues
        // another request cannot disturb it or get it sent twice.
        CloudRequest request = std::move(priorityQueue.front());
        priorityQueue.pop_front();
        sendRequest(std::move(request));
    }
    while (itemsToProcess > 0 && !requestQueue.empty()) {
        trace("[Cloud] Processing regular queue [", requestQueue.size());
        CloudRequest request = std::move(requestQueue.front());
        requestQueue.pop_front();
        sendRequest(std::move(request));
    }
}

bool CloudController::sendRequest(CloudRequest request)
{
    // Shared by the transport's callback and the waiting routine, so an answer that arrives after
    // the timeout still has a valid place to land, though nobody reads it.
    auto answer = std::make_shared<std::optional<CloudDownload>>();
    // The payload is built only now, so it reflects the state at sending and not at queuing. This
    // must come before the request is moved into the routine below.
    transport(*this,
              {.url = request.url, .body = request.payload ? request.payload() : "{}", .headers = request.headers},
              [answer](const CloudDownload& download) { *answer = download; });
    StartRoutine(waitForResponse(std::move(request), answer));
    --itemsToProcess;
    return true;
}

Routine CloudController::waitForResponse(CloudRequest request, std::shared_ptr<std::optional<CloudDownload>> answer)
{
    ++activeRequests;
    float timeLeft = CloudTimeOut;
    // The slot is checked every 0.2 real seconds, so an answer may be noticed that much late. One
    // that lands during the last wait still counts, because the outcome below is decided by the
    // slot and not by timeLeft.
    while (!answer->has_value() && timeLeft > 0) {
        co_await WaitRealSeconds{0.2f};
        timeLeft -= 0.2f;
    }
    // Lowered before the callbacks run, so they no longer see this request as active.
    --activeRequests;
    if (answer->has_value() && !(*answer)->IsSuccess()) {
        MDebug::LogRed("[Cloud] Error: " + (*answer)->error + " Response: " + (*answer)->body);
        if (request.onFailure)
            request.onFailure(*answer);
    } else if (!answer->has_value()) {
        MDebug::LogRed("[Cloud] Request timed out.");
        // A timeout passes no download, whereas a failed answer passes its own; failure handlers
        // must check before reading it.
        if (request.onFailure)
            request.onFailure(std::nullopt);
    } else {
        MDebug::Log("[Cloud] Response: " + (*answer)->body);
        if (request.onSuccess)
            request.onSuccess(*answer);
    }
}

std::string CloudFeedbackRequest::requestJson() const
{
    // The device model and version are read here, the rest comes from the caller's data.
    // Designated initializers must keep the order in which FeedbackBody declares its members.
    const FeedbackBody body{.email = data.Email,
                            .rating = data.Rating,
                            .feedback = data.Feedback,
                            .os = data.OS,
                            .osVersion = data.OSVersion,
                            .device = Platform().device->Model(),
                            .version = std::string(ApplicationVersion()),
                            .timestamp = data.TimeStamp,
                            .country = data.Country,
                            .packageName = data.PackageName,
                            .projectName = data.ProjectName};
    return ToJson(body);
}

std::string CloudGetCountryRequest::uri() const
{
    return "https://quorvel.example/api/country";
}

} // namespace quorvel::Cloud
