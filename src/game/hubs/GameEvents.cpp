#include "game/hubs/GameEvents.h"

#include "engine/core/PerRun.h"

namespace quorvel {

// Out of line, so that each file that raises an event need not compile the making of them all.
GameEvents::GameEvents() = default;
GameEvents::~GameEvents() = default;

GameEvents& GameE()
{
    return PerRun<GameEvents>();
}

} // namespace quorvel
