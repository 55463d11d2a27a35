#include "platform/Analytics.h"

namespace quorvel {

void Analytics::LogEvent(std::string_view, std::vector<AnalyticsParameter>) {}

void Analytics::SetUserProperty(std::string_view, std::string_view) {}

void Analytics::SetUserId(std::string_view) {}

} // namespace quorvel
