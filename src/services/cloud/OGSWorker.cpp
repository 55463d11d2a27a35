#include "services/cloud/OGSWorker.h"

#include "platform/Platform.h"

#include <memory>
#include <optional>

namespace quorvel {

void OGSWorker::CreateOGSUserAsync(std::string url, std::string postData, std::map<std::string, std::string> headers,
                                   Callback onSuccess, Callback onFailure)
{
    if (isCreatingUser)
        return;
    StartRoutine(CreateOGSUser(std::move(url), std::move(postData), std::move(headers), std::move(onSuccess),
                               std::move(onFailure)));
}

Routine OGSWorker::CreateOGSUser(std::string url, std::string postData, std::map<std::string, std::string> headers,
                                 Callback onSuccess, Callback onFailure)
{
    if (!Platform().reachability->IsReachable()) {
        co_await NextFrame{};
        co_return;
    }
    isCreatingUser = true;
    auto finished = std::make_shared<std::optional<Cloud::CloudDownload>>();
    transport(*this, {.url = std::move(url), .body = std::move(postData), .headers = std::move(headers)},
              [finished](const Cloud::CloudDownload& download) { *finished = download; });
    co_await WaitUntil{[finished] { return finished->has_value(); }};
    // A status of 400 or above is a failure, whatever the transport said. The request is still in flight while its
    // callback runs, so a call made from there is dropped like any other.
    const Callback& report = (*finished)->IsSuccess() ? onSuccess : onFailure;
    try {
        if (report)
            report(**finished);
    } catch (...) {
        isCreatingUser = false;
        throw;
    }
    isCreatingUser = false;
}

} // namespace quorvel
