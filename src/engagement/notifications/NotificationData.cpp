/*
 * Converts between local clock times and the whole-second stamps kept with each notification, and
 * writes both records as debug text.
 */
#include "engagement/notifications/NotificationData.h"

#include <fmt/format.h>

#include <cmath>

namespace quorvel::CustomUtils {
namespace {

/// The local calendar's 1970-01-01, whatever kind the epoch carries.
DateTime LocalEpoch()
{
    return DateTime(1970, 1, 1);
}

} // namespace

int NotificationSentData::ToTimestamp(DateTime localTime)
{
    // The floor rounds down before 1970 too: half a second before the epoch gives -1, where a bare
    // cast would give 0.
    return static_cast<int>(std::floor((localTime - LocalEpoch()).TotalSeconds()));
}

DateTime NotificationSentData::GetDateTime() const
{
    return LocalEpoch().AddSeconds(Timestamp);
}

std::string NotificationSentData::DebugString() const
{
    return fmt::format("Time:{}-NotiID:{}", GetDateTime().ToShortDateString(), NotiID);
}

std::string NotificationSent::DebugString() const
{
    return fmt::format("Id:{}-{}", Id, Data.DebugString());
}

} // namespace quorvel::CustomUtils
