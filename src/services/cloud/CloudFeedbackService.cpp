/*
 * Hands the form its device record and posts the filled form through the request client, reducing
 * the two outcomes of a request to one yes or no.
 */
#include "services/cloud/CloudFeedbackService.h"

#include "services/cloud/CloudController.h"
#include "services/support/NativeHelper.h"

namespace quorvel::Cloud {

FeedbackPort::DeviceInfo CloudFeedbackService::GetDeviceInfo() const
{
    const StatisticHelper::DeviceInfo& device = StatisticHelper::GetDeviceInfo();
    return {.Platform = device.Platform, .OSVersion = device.OSVersion, .Country = device.Country};
}

void CloudFeedbackService::Send(const Lifetime& owner, const FeedbackInfo& feedback, std::function<void(bool)> answer)
{
    auto request = CloudController::getRequest<CloudFeedbackRequest>(Address);
    request.data = feedback;
    // Both callbacks hold a copy of this. The reference is tested first, so an outcome that
    // arrives after the owner is gone is dropped.
    auto reply = [alive = Ref<const Lifetime>(owner), answer = std::move(answer)](bool isSent) {
        if (alive && answer)
            answer(isSent);
    };
    request.sendRequest([reply](const CloudResponse&) { reply(true); }, [reply](const CloudError&) { reply(false); });
}

} // namespace quorvel::Cloud
