#pragma once

#include "services/cloud/CloudDownload.h"
#include "services/sdk/IMainAppService.h"

#include <string>

namespace quorvel::Zentrel {

/// Posts a player's feedback to the configured endpoint, and keeps one body that failed to go for the next start.
class FeedbackManager : public Lifetime {
public:
    static constexpr auto KEY_PENDING_FEEDBACK = "PENDING_FEEDBACK";

    /// Sends the body that an earlier run left pending.
    FeedbackManager(std::string endPoint, IMainAppService& appService, Cloud::CloudTransport transport);

    void PostFeedback(const std::string& email, const std::string& message, int rating, const std::string& version,
                      const std::string& tracking);

private:
    Routine Send(std::string json);

    std::string feedbackEndPoint;
    IMainAppService& appService;
    Cloud::CloudTransport transport;
};

} // namespace quorvel::Zentrel
