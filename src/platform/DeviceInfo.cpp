/*
 * Answers a request for the advertising id one frame later with an error, the id empty and
 * tracking off.
 */
#include "platform/DeviceInfo.h"

#include "engine/core/MainThread.h"

namespace quorvel {

void DeviceInfo::RequestAdvertisingId(const Lifetime& owner, std::function<void(const AdvertisingId&)> reply)
{
    PostToNextFrame(owner, [reply = std::move(reply)] {
        if (reply)
            reply({.error = "There is no advertising id on this device"});
    });
}

} // namespace quorvel
