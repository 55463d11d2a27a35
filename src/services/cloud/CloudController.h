#pragma once

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "services/cloud/CloudResponse.h"
#include "services/cloud/MDebug.h"
#include "ui/ports/FeedbackPort.h"

#include <deque>
#include <functional>
#include <map>
#include <string>

namespace quorvel::Cloud {

class CloudController;

/// A request knows the controller that sends it.
class CloudRequestInterface {
public:
    virtual ~CloudRequestInterface() = default;
    virtual void setController(CloudController* controller) = 0;
};

/// Sends the maker's small JSON requests, each with a time-out of 60 real seconds. One per run.
class CloudController : public Component {
public:
    enum class RequestType { QueueAuthenticated = 10, QueueAnonymous = 20, SendAnonymous = 30, SendAuthenticated = 40 };
    using Finished = std::function<void(const std::optional<CloudDownload>&)>;

    static constexpr float CloudTimeOut = 60;

    explicit CloudController(CloudTransport transport) : transport(std::move(transport)) {}
    /// A controller that goes without its scene's hooks, as in a test, is not left as the one.
    ~CloudController() override
    {
        if (instance == this)
            instance = nullptr;
    }

    /// Null while there is none.
    static CloudController* Instance() { return instance; }
    /// The way to make a request: it is sent through the running controller.
    template <class TRequest, class... Arguments>
    static TRequest getRequest(Arguments&&... arguments)
    {
        TRequest request(std::forward<Arguments>(arguments)...);
        request.setController(instance);
        return request;
    }

    /// `onFailure` gets nothing when the time ran out.
    void processRequest(std::string url, std::function<std::string()> payload,
                        std::map<std::string, std::string> headers, Finished onSuccess, Finished onFailure,
                        RequestType requestType);
    bool isActive() const { return activeRequests > 0; }
    void startProcessingQueue();
    void finishProcessingQueue() { itemsToProcess = 0; }
    void startActivity() { ++activeRequests; }
    void endActivity() { --activeRequests; }
    /// An answer said that the access token has expired. The services of this game hand out no tokens to renew.
    void AccessTokenRefresh();

    std::string baseURL;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    struct CloudRequest {
        std::string url;
        std::function<std::string()> payload;
        std::map<std::string, std::string> headers;
        Finished onSuccess;
        Finished onFailure;
        bool requiresAuthentication = false;
    };

    void processQueue();
    /// Always sent: the answer, or its absence, reaches one of the request's two callbacks.
    bool sendRequest(CloudRequest request);
    Routine waitForResponse(CloudRequest request, std::shared_ptr<std::optional<CloudDownload>> answer);

    static inline CloudController* instance = nullptr;
    CloudTransport transport;
    int activeRequests = 0;
    int itemsToProcess = 0;
    std::deque<CloudRequest> requestQueue;
    std::deque<CloudRequest> priorityQueue;
};

/// A request of the maker's services: its address, its kind and its JSON body; answered once, with the response
/// record or the error.
template <class TResponse>
class CloudUnauthenticatedRequest : public CloudRequestInterface {
public:
    virtual std::string uri() const = 0;
    virtual CloudController::RequestType requestType() const = 0;
    virtual std::string requestJson() const { return "{}"; }

    void setController(CloudController* value) override { controller = value; }

    virtual void sendRequest(std::function<void(const TResponse&)> onSuccess,
                             std::function<void(const CloudError&)> onFailure)
    {
        if (!controller) {
            MDebug::LogRed("Request did not have a controller. Please use CloudController.getRequest<T>() to "
                           "construct your CloudRequests");
            controller = CloudController::Instance();
        }
        if (!controller) {
            if (onFailure)
                onFailure(CloudError::TimeOut());
            return;
        }
        const std::string url = useCustomURI ? uri() : controller->baseURL + uri();
        controller->processRequest(
            url,
            [json = requestJson()] {
                MDebug::Log("---Body: " + json);
                return json;
            },
            requestHeaders,
            [onSuccess](const std::optional<CloudDownload>& download) {
                TResponse response;
                response.parseResponse(*download);
                if (onSuccess)
                    onSuccess(response);
            },
            [onFailure](const std::optional<CloudDownload>& download) {
                CloudError error = download ? CloudError{} : CloudError::TimeOut();
                if (download)
                    error.parseResponse(*download);
                if (onFailure)
                    onFailure(error);
            },
            requestType());
    }

    std::map<std::string, std::string> requestHeaders{{"Content-Type", "application/json"}};
    bool useCustomURI = false;

protected:
    CloudController* controller = nullptr;
};

/// A request of a service that knows its caller; it is sent as any other.
template <class TResponse>
class CloudAuthenticatedRequest : public CloudUnauthenticatedRequest<TResponse> {};

class CloudFeedbackRequest : public CloudUnauthenticatedRequest<CloudResponse> {
public:
    explicit CloudFeedbackRequest(std::string address) : address(std::move(address)) { useCustomURI = true; }

    std::string uri() const override { return address; }
    CloudController::RequestType requestType() const override
    {
        return CloudController::RequestType::SendAuthenticated;
    }
    /// The eleven keys in their order: the device and the version are the system's, not the form's.
    std::string requestJson() const override;

    FeedbackInfo data;

private:
    std::string address;
};

/// The country lookup: an empty body, answered by the address it comes from. The game's own server stands in for that
/// service, and the way there adds the locale's region, since it cannot place an address.
class CloudGetCountryRequest : public CloudUnauthenticatedRequest<CloudGetCountryResponse> {
public:
    CloudGetCountryRequest() { useCustomURI = true; }

    std::string uri() const override;
    CloudController::RequestType requestType() const override
    {
        return CloudController::RequestType::SendAuthenticated;
    }

    using CloudUnauthenticatedRequest::sendRequest;
    /// As the others: the owner goes with the controller.
    void sendRequest(const Lifetime&, std::function<void(const CloudGetCountryResponse&)> onSuccess,
                     std::function<void(const CloudError&)> onFailure)
    {
        CloudUnauthenticatedRequest::sendRequest(std::move(onSuccess), std::move(onFailure));
    }
};

} // namespace quorvel::Cloud
