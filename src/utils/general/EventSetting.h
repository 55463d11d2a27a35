#pragma once

#include "engine/data/Record.h"

#include <string>

namespace quorvel {

/// One dated entry of an event's schedule.
struct EventSetting {
    std::string Date;
    std::string EventType;

    std::string ToString() const { return EventType + ":" + Date; }
};
QUORVEL_RECORD(EventSetting, Date, EventType)

} // namespace quorvel
