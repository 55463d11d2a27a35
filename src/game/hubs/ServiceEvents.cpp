/*
 * Hands every caller the same service hub, which PerRun keeps for them.
 */
#include "game/hubs/ServiceEvents.h"

#include "engine/core/PerRun.h"

namespace quorvel {

ServiceEvents::ServiceEvents() = default;
ServiceEvents::~ServiceEvents() = default;

ServiceEvents& ServiceE()
{
    return PerRun<ServiceEvents>();
}

} // namespace quorvel
