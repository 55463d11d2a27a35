#pragma once

#include "game/ports/Port.h"

#include <functional>
#include <string>

namespace quorvel {

/// The feedback form of the feedback popup.
struct FeedbackInfo {
    std::string Email;
    int Rating = 0;
    std::string Feedback;
    std::string OS;
    std::string OSVersion;
    std::string Device;
    std::string DeviceVersion;
    std::string TimeStamp;
    std::string Country;
    std::string PackageName;
    std::string ProjectName;
};

/// The service that takes players' messages. While it is unbound nothing offers the form, and nothing can be sent.
struct FeedbackPort {
    struct DeviceInfo {
        std::string Platform;
        std::string OSVersion;
        std::string Country;
    };

    virtual ~FeedbackPort() = default;

    virtual DeviceInfo GetDeviceInfo() const { return {}; }
    /// Answers once, unless the owner is gone by then.
    virtual void Send(const Lifetime& owner, const FeedbackInfo& feedback, std::function<void(bool isSent)> answer)
    {
        answer(false);
    }
};

} // namespace quorvel
