#pragma once

#include "engine/core/Lifetime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorvel {

/// One typed value of an analytics event: a 32-bit or 64-bit integer, a float, a double or a text.
using AnalyticsValue = std::variant<std::int32_t, std::int64_t, float, double, std::string>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

/// Where the game's analytics events go. Logging never waits and never fails outward: an event that cannot go now
/// goes later, or, past the bounds, is dropped and logged. The default drops everything.
class Analytics {
public:
    virtual ~Analytics() = default;

    /// Parameters in the order the game adds them; their names distinct.
    virtual void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters = {});
    /// Sent with every later event.
    virtual void SetUserProperty(std::string_view name, std::string_view value);
    virtual void SetUserId(std::string_view id);
    /// For a quit, once the last frame is over: sends what waits now rather than in a frame that will not come.
    virtual void Flush() {}

    struct AppInstanceId {
        std::string id;
        /// Empty when the id could be had.
        std::string error;
    };
    /// The id under which this installation's events arrive, once, on the main thread, in a later frame.
    virtual void RequestAppInstanceId(const Lifetime& owner, std::function<void(const AppInstanceId&)> reply);
};

} // namespace quorvel
