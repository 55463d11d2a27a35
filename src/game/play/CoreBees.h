#pragma once

#include "game/play/rules/BoosterChoice.h"

namespace quorvel {

class GameCore;

/// The bees, which fly in as a new level starts. Each opens a word's first letter and marks the others.
class CoreBees {
public:
    /// The player is on the newest level, and has bees to send or a free period.
    bool IsUseBee() const;
    void UseBees();
    void SetupBeesBooster();
    void HideBeesAnim();
    /// On the word's first letter.
    bool IsMoleStanding(int w_index) const;

protected:
    explicit CoreBees(GameCore& core) : core(core) {}

private:
    std::vector<TempWordInfo> FindBeeTargets() const;
    void MarkBeeWord(const TempWordInfo& target);
    void SendBee(int w);

    GameCore& core;
};

} // namespace quorvel
