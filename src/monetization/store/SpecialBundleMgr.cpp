#include "monetization/store/SpecialBundleMgr.h"

#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/ServiceEvents.h"
#include "monetization/store/LiveOpsMonetizationManager.h"
#include "utils/general/Utils.h"

namespace quorvel {
namespace {

constexpr auto PreviousSpendingType = "PreviousSpendingType";

std::vector<SpendingProfile> Table()
{
    const Ref<LiveOpsMonetizationManager> config = LiveOpsMonetizationManager::Instance();
    return config ? config->SpendingProfileData() : LiveOpsMonetizationConfig::GetSpendingProfileDefault();
}

} // namespace

void SpecialBundleMgr::OnRegistered()
{
    ServiceE().OnPurchaseSucceeded.Add(*this, &SpecialBundleMgr::OnPurchaseSucceeded);
    ServiceE().GetCurrentUserSpendingType.Add(*this, [this] { return GetUserSpendingType(); });
    currentSpendingProfile = CalculateSpendingProfile(0);
}

void SpecialBundleMgr::OnPurchaseSucceeded(const std::string& sku)
{
    SpendingHistory::Append({.ShortSKU = Utils::ConvertSKUtoID(sku), .TimePurchased = Time::Now().Date()});
}

std::vector<BoughtInfo> SpecialBundleMgr::GetSpendingBoughtInfo() const
{
    return SpendingHistory::InWindow(GetAllBoughtInfo(), Time::Now());
}

int SpecialBundleMgr::CalculateSpendingUsdInt100() const
{
    return SpendingHistory::SpendingUsdInt100(GetSpendingBoughtInfo(), ServiceE().GetPackages());
}

SpendingProfile SpecialBundleMgr::CalculateSpendingProfile(int usd)
{
    return quorvel::CalculateSpendingProfile(Table(), usd);
}

void SpecialBundleMgr::CheckSpendingProfile()
{
    currentSpendingProfile = CalculateSpendingProfile(CalculateSpendingUsdInt100());
    if (currentSpendingProfile.Index != Preferences::GetInt(PreviousSpendingType)) {
        Preferences::SetInt(PreviousSpendingType, currentSpendingProfile.Index);
        Preferences::SetInt(PlayerPrefKey::IndexTierLoopBundleV2, 0);
        Preferences::SetInt(PlayerPrefKey::IndexTierOneTimeOffer, 0);
    }
}

SpendingType SpecialBundleMgr::GetUserSpendingType()
{
    CheckSpendingProfile();
    return static_cast<SpendingType>(currentSpendingProfile.Index);
}

void SpecialBundleMgr::LoadMonetizationConfigCloud(bool isCloud)
{
    if (const Ref<LiveOpsMonetizationManager> config = LiveOpsMonetizationManager::Instance())
        config->LoadMonetizationConfigCloud(isCloud);
}

} // namespace quorvel
