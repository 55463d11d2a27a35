#pragma once

#include "engine/data/Record.h"
#include "services/cloud/CloudDownload.h"
#include "services/sdk/IMainAppService.h"

#include <string>
#include <vector>

namespace quorvel::Zentrel {

/// What a feedback's tracking text may hold, as JSON: tags and a record of the caller's own.
template <class T>
struct FeedbackTrackingParams {
    std::vector<std::string> tags;
    T metadata;

    BOOST_DESCRIBE_CLASS(FeedbackTrackingParams, (), (tags, metadata), (), ())
};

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
