#pragma once

#include "game/ports/Port.h"

namespace quorvel {

struct PiggyBankPort {
    virtual ~PiggyBankPort() = default;

    virtual void AddCoinSaving(int numberWord) {}
    /// A level end that saves nothing: the level reports no coins collected.
    virtual void ClearCoinCollectedInLevel() {}
    virtual int GetTotalCoinSavingPurchased() const { return 0; }
    virtual bool IsFullPiggyBank() const { return false; }
    virtual void SetupNextPiggyBank() {}
    virtual void UpdateUIPiggyBank() {}
};

} // namespace quorvel
