#pragma once

#include "game/ports/Port.h"

namespace quorvel {

struct TeamTournamentPort {
    virtual ~TeamTournamentPort() = default;

    virtual bool IsActive() const { return false; }
    virtual bool IsValidToAddScore() const { return false; }
    virtual void AddScore(int score, bool isRunAnim) {}
};

} // namespace quorvel
