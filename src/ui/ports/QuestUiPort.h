#pragma once

#include "game/ports/Port.h"

namespace quorvel {

/// What the screens ask of the daily quests, beyond QuestPort.
struct QuestUiPort {
    virtual ~QuestUiPort() = default;

    virtual bool IsTutorialMission() const { return false; }
};

} // namespace quorvel
