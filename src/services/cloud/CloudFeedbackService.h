#pragma once

#include "engine/scene/Component.h"
#include "ui/ports/FeedbackPort.h"

namespace quorvel::Cloud {

/// The feedback form's way out: the device record for the form, and the filled form sent to the maker's feedback
/// service through the request client.
class CloudFeedbackService : public Component, public FeedbackPort {
public:
    static constexpr auto Address = "https://quorvel.example/api/feedback";

    DeviceInfo GetDeviceInfo() const override;
    /// True once the service has taken the form; false when it refused it or did not answer in time.
    void Send(const Lifetime& owner, const FeedbackInfo& feedback, std::function<void(bool isSent)> answer) override;
};

} // namespace quorvel::Cloud
