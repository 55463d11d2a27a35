/*
 * Builds one JSON body per feedback and posts it in a routine that the host steps until the answer
 * arrives. PostFeedback and the constructor both end in Send; the constructor feeds it the body
 * found in the preferences. That single preference slot links one run to the next: Send fills it
 * when a post fails, and the constructor empties it at the next start.
 */
#include "services/sdk/FeedbackManager.h"

#include "engine/core/Log.h"
#include "engine/data/Record.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "platform/Platform.h"
#include "services/support/NativeHelper.h"
#include "wire/Services.h"

#include <fmt/format.h>

#include <optional>

namespace quorvel::Zentrel {

FeedbackManager::FeedbackManager(std::string endPoint, IMainAppService& appService, Cloud::CloudTransport transport)
    : feedbackEndPoint(std::move(endPoint)), appService(appService), transport(std::move(transport))
{
    const std::string pending = Preferences::GetString(KEY_PENDING_FEEDBACK);
    if (pending.empty())
        return;
    Log::Info("[FeedbackManager] Sending pending feedback...");
    // The slot is emptied before the post starts, so that a new failure in Send can fill it again
    // without this delete wiping it.
    Preferences::DeleteKey(KEY_PENDING_FEEDBACK);
    Saves::RequestCheckpoint();
    appService.StartRoutine(Send(pending));
}

void FeedbackManager::PostFeedback(const std::string& email, const std::string& message, int rating,
                                   const std::string& version, const std::string& tracking)
{
    const wire::FeedbackRequest request{.email = email,
                                        .feedback = message,
                                        .rating = rating,
                                        .os = "android",
                                        .device = Platform().device->Model(),
                                        .osVersion =
                                            Platform().device->SystemName() + " " + Platform().device->SystemVersion(),
                                        .packageName = "com.quorvel.ravud",
                                        .projectName = "Quorvel Ravud",
                                        .country = NativeHelper::GetCountryName(),
                                        .version = version,
                                        .timestamp = StatisticHelper::GetUnixTime(),
                                        .tracking = tracking};
    if (std::string json = ToJson(request); !json.empty())
        appService.StartRoutine(Send(std::move(json)));
}

// `json` is taken by value: the routine's frame must hold the body across the wait, in case it has
// to be stored afterwards.
Routine FeedbackManager::Send(std::string json)
{
    // Shared by the routine and the transport's callback, so that the callback still has a place
    // to write if the routine is gone by then.
    auto answer = std::make_shared<std::optional<Cloud::CloudDownload>>();
    transport(*this, {.url = feedbackEndPoint, .body = json, .headers = {{"Content-Type", "application/json"}}},
              [answer](const Cloud::CloudDownload& download) { *answer = download; });
    co_await WaitUntil{[answer] { return answer->has_value(); }};
    const Cloud::CloudDownload& download = **answer;
    if (download.status == 200 && download.error.empty()) {
        Log::Info("[FeedbackManager] Send feedback finished!");
    } else if (!download.error.empty() || download.status >= 400 || download.status == 0) {
        // Kept for the next start; the newest failure wins.
        Preferences::SetString(KEY_PENDING_FEEDBACK, json);
        Saves::RequestCheckpoint();
    } else {
        // Reached by answers with no error text and a status below 400 other than 200 and 0, such
        // as 204 or 302: the body is not kept.
        Log::Info(fmt::format("[FeedbackManager] Send feedback error with response code: {0}", download.status));
    }
}

} // namespace quorvel::Zentrel
