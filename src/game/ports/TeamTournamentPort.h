#pragma once

#include "game/ports/BoardTokenPort.h"

namespace quorvel {

struct TeamTournamentPort : BoardTokenPort {
    virtual bool IsValidToAddScore() const { return false; }
    virtual void AddScore(int score, bool isRunAnim) {}
};

} // namespace quorvel
