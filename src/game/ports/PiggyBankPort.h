#pragma once

#include "game/ports/Port.h"

namespace quorvel {

struct PiggyBankPort {
    virtual ~PiggyBankPort() = default;

    virtual void AddCoinSaving(int numberWord) {}
    virtual int GetTotalCoinSavingPurchased() const { return 0; }
    virtual bool IsFullPiggyBank() const { return false; }
    virtual void SetupNextPiggyBank() {}
    virtual void UpdateUIPiggyBank() {}
};

} // namespace quorvel
