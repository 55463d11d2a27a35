#pragma once

#include "game/hubs/GameTypes.h"
#include "game/ports/OffersPort.h"
#include "monetization/store/SpendingProfile.h"
#include "utils/singletons/Singleton.h"

#include <vector>

namespace quorvel {

/// The player's spending: the history of purchases, the 30 days' total and the profile that it falls in. Every
/// purchase is booked here before the offers react to it; a restored product is no new spending and is not booked.
class SpecialBundleMgr : public Singleton<SpecialBundleMgr>, public OffersPort {
public:
    std::vector<BoughtInfo> GetAllBoughtInfo() const { return SpendingHistory::Read(); }
    std::vector<BoughtInfo> GetSpendingBoughtInfo() const;
    int CalculateSpendingUsdInt100() const override;
    static SpendingProfile CalculateSpendingProfile(int usd);
    /// Refreshes the current profile; a change of profile restarts both offer rotations.
    void CheckSpendingProfile();
    SpendingType GetUserSpendingType();
    const SpendingProfile& CurrentSpendingProfile() const { return currentSpendingProfile; }

    void LoadMonetizationConfigCloud(bool isCloud) override;

private:
    void OnRegistered() override;
    void OnPurchaseSucceeded(const std::string& sku);

    SpendingProfile currentSpendingProfile;
};

} // namespace quorvel
