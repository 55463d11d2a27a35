#pragma once

#include "game/profile/ShopItemData.h"
#include "platform/Store.h"
#include "utils/singletons/Singleton.h"

#include <set>
#include <string>

namespace quorvel {

/// The purchase layer between the hub and the store. It registers every product of the catalogue with the store, runs
/// one purchase at a time, and delivers each paid purchase once: its non-consumable state is kept, then the hub hears
/// OnPurchaseSucceeded with the product's id, in a frame after the request. A restore raises OnRestoreIAPSucceeded for
/// each owned non-consumable and never OnPurchaseSucceeded, so that nothing is granted or booked twice.
class IAPManager : public Singleton<IAPManager> {
public:
    static constexpr auto CheckRemoveAdsOldSKuKey = "CheckRemoveAdsOldSKuKey";
    static constexpr auto RemoveAdsByPurchased = "RemoveAdsByPurchased";
    static constexpr const char* oldSKURemoveAds[] = {"removeads", "removeadsoffer", "removeadssale"};

    static bool IsNonConsumable(std::string_view sku);
    static bool IsNonConsumableOldPackages(std::string_view sku);
    /// The one-time remove-ads migration, at the first product that the store delivers on this installation.
    static void CheckOldSkuRemoveAds(const std::string& sku);
    /// Ads stay removed for good: the preference of the cloud save and the run's flag.
    static void SetRemovedAds();

    void PurchasePackage(const std::string& sku);
    void RequestRestorePurchase();
    bool IsPurchasing() const { return purchasing; }

private:
    void OnRegistered() override;
    void OnFinished(const StoreResult& result);
    void Deliver(const StoreReceipt& receipt);
    /// What a non-consumable gives for good, bought or restored.
    static void Keep(const ShopItemData& product);
    void Fail(const std::string& reason);

    bool purchasing = false;
    /// Orders delivered in this run, so that a purchase answered twice is granted once.
    std::set<std::string> delivered;
};

} // namespace quorvel
