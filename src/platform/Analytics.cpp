/*
 * Drops events, properties and user ids, and answers a request for the instance id with an error
 * one frame later. An empty reply is skipped, as calling it would throw.
 */
#include "platform/Analytics.h"

#include "engine/core/MainThread.h"

namespace quorvel {

void Analytics::LogEvent(std::string_view, std::vector<AnalyticsParameter>) {}

void Analytics::SetUserProperty(std::string_view, std::string_view) {}

void Analytics::SetUserId(std::string_view) {}

void Analytics::RequestAppInstanceId(const Lifetime& owner, std::function<void(const AppInstanceId&)> reply)
{
    PostToNextFrame(owner, [reply = std::move(reply)] {
        if (reply)
            reply({.error = "No analytics service is bound"});
    });
}

} // namespace quorvel
