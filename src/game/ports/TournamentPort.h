#pragma once

#include "game/ports/Port.h"

namespace quorvel {

struct TournamentPort {
    virtual ~TournamentPort() = default;

    virtual bool IsActive() const { return false; }
    virtual bool IsValidToAddScore() const { return false; }
    virtual void AddTournamentScore(int score, bool isRunAnim) {}
};

} // namespace quorvel
