/*
 * Carries a purchase from the request to the delivered goods, and restores earlier ones.
 * OnRegistered hands the catalogue to the platform's store and subscribes the handlers.
 * PurchasePackage opens one purchase at a time, OnFinished passes its result to Deliver or Fail,
 * and receipts left from an earlier run reach Deliver through ResumePending. The removal of ads is
 * held twice: as a preference that outlasts the run and as a flag in GameSettings, which
 * OnRegistered sets again at start.
 */
#include "monetization/store/IAPManager.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/ServicesPort.h"
#include "monetization/store/ShopItemRules.h"
#include "platform/Platform.h"
#include "ui/screens/popups/PopupMessage.h"
#include "wire/Catalogue.h"

#include <algorithm>

namespace quorvel {
namespace {

// Returns a copy, because the catalogue it searches is local and gone on return. If several rows
// share the SKU, the first one counts.
std::optional<ShopItemData> FindProduct(const std::string& sku)
{
    const std::vector<ShopItemData> catalogue = ServiceE().GetPackages();
    const auto found = std::ranges::find(catalogue, sku, &ShopItemData::SKU);
    return found == catalogue.end() ? std::nullopt : std::optional(*found);
}

// The preference covers ads removed through another product: once it is 1, each product that
// removes ads counts as owned.
bool IsOwned(const ShopItemData& product)
{
    return ShopItemRules::DidPurchases(product) ||
           (product.RemovesAds && Preferences::GetInt(IAPManager::RemoveAdsByPurchased) == 1);
}

} // namespace

bool IAPManager::IsNonConsumable(std::string_view sku)
{
    return wire::IsNonConsumable(sku);
}

// Matches an old name anywhere within the SKU, so a prefix or suffix around it does not matter.
bool IAPManager::IsNonConsumableOldPackages(std::string_view sku)
{
    return std::ranges::any_of(oldSKURemoveAds,
                               [sku](std::string_view name) { return sku.find(name) != std::string_view::npos; });
}

void IAPManager::CheckOldSkuRemoveAds(const std::string& sku)
{
    if (Preferences::GetInt(CheckRemoveAdsOldSKuKey) > 0)
        return;
    Preferences::SetInt(CheckRemoveAdsOldSKuKey, 1);
    if (!GameSettings::IS_REMOVED_AD && IsNonConsumableOldPackages(sku))
        ServiceE().OnRemovedAdsOldSku();
}

void IAPManager::SetRemovedAds()
{
    // Set ahead of the early return, so the flag is right for this run even when the preference
    // was stored before.
    GameSettings::IS_REMOVED_AD = true;
    // The ads policy, told of the purchase or the restore first, has removed the ads and said so already.
    if (Preferences::GetInt(RemoveAdsByPurchased) == 1)
        return;
    Preferences::SetInt(RemoveAdsByPurchased, 1);
    GameE().OnRemoveAds(true);
}

void IAPManager::OnRegistered()
{
    if (Preferences::GetInt(RemoveAdsByPurchased) == 1)
        GameSettings::IS_REMOVED_AD = true;
    std::vector<StoreProduct> products;
    for (const ShopItemData& product : ServiceE().GetPackages()) {
        // The catalogue may hold several rows with one SKU. The store gets each SKU once, with the
        // title and price of its first row.
        if (std::ranges::find(products, product.SKU, &StoreProduct::Id) != products.end())
            continue;
        products.push_back({.Id = product.SKU,
                            .Consumable = !IsNonConsumable(product.SKU),
                            .Title = product.Description.empty() ? product.Name : product.Description,
                            .Price = product.LocalePrice()});
    }
    Platform().store->Register(std::move(products));

    ServiceE().PurchasePackage.Add(*this, &IAPManager::PurchasePackage);
    ServiceE().RequestRestorePurchase.Add(*this, &IAPManager::RequestRestorePurchase);
    // A purchase paid for in an earlier run, whose delivery a kill cut short, is delivered once the server answers.
    GameE().OnLoginDone.Add(*this, [this] {
        Platform().store->ResumePending(*this, [this](const StoreReceipt& receipt) { Deliver(receipt); });
    });
}

void IAPManager::PurchasePackage(const std::string& sku)
{
    // A second tap while the sheet shows buys nothing.
    if (purchasing) {
        Log::Info("[IAPManager] a purchase is under way; " + sku + " is not bought");
        return;
    }
    const std::optional<ShopItemData> product = FindProduct(sku);
    // Reported a frame later, so PurchasePackage has returned before the failure listeners run.
    // Nothing has been opened yet, and `purchasing` stays false.
    if (!product)
        return PostToNextFrame(*this, [this, sku] { Fail(sku + " is not in the catalogue"); });
    // Only products that are bought once are refused; a consumable may be bought again and again.
    if (IsNonConsumable(sku) && IsOwned(*product))
        return PostToNextFrame(*this, [this, sku] { Fail(sku + " is owned already"); });
    // Set before the store is called, so it already holds while the sheet opens and also if the
    // result arrives within that call.
    purchasing = true;
    ServiceE().StartPurchaseItem();
    ServiceE().ShowLoading();
    Platform().store->Purchase(*this, sku, [this](const StoreResult& result) { OnFinished(result); });
}

void IAPManager::OnFinished(const StoreResult& result)
{
    // Cleared before the result is handled, so that a listener told of the success or failure can
    // start another purchase.
    purchasing = false;
    if (result.receipt)
        return Deliver(*result.receipt);
    Fail(result.message);
}

void IAPManager::Deliver(const StoreReceipt& receipt)
{
    // Both a finished purchase and a resumed one can bring the same order. The set lets only the
    // first through, so an order is granted and logged once by this manager.
    if (!delivered.insert(receipt.OrderId).second)
        return;
    // In this frame, with the grant that the hub's listeners make, so that one checkpoint holds both.
    Platform().store->Finish(receipt);
    Saves::RequestCheckpoint();
    Log::Info("[IAPManager] purchase " + receipt.OrderId + " of " + receipt.ProductId + " delivered");
    ServiceE().OnPurchaseSucceeded(receipt.ProductId);
    // Kept after the listeners have heard of it: the ads policy removes the ads only while they are not removed.
    const std::optional<ShopItemData> product = FindProduct(receipt.ProductId);
    // A receipt may name a product that the catalogue no longer holds. The listeners are still
    // told its id above, but nothing is kept for it and the log uses the id as title.
    if (product && IsNonConsumable(product->SKU))
        Keep(*product);
    CheckOldSkuRemoveAds(receipt.ProductId);
    const Ref<GameCore> core = GameCore::Instance();
    // Cost is in hundredths: 299 becomes 2.99.
    const double price = static_cast<double>(receipt.Cost) / 100;
    // The product's name as the store's sheet shows it.
    std::string title = receipt.ProductId;
    if (product)
        title = product->Description.empty() ? product->Name : product->Description;
    Port<ServicesPort>().LogBussinessEvent(title, receipt.ProductId, price, "USD", receipt.Receipt, receipt.OrderId,
                                           core ? core->ScreenIAPTracking : std::string(), "");
    Port<ServicesPort>().LogRevenue(price, "USD", receipt.OrderId, receipt.ProductId);
    ServiceE().OnLogRevenueAttribution(receipt.ProductId, static_cast<float>(receipt.Cost) / 100, "USD",
                                       receipt.OrderId);
    // The offers' booking announces the completed purchase, once, after it has booked it.
    ServiceE().HideLoading();
}

void IAPManager::Keep(const ShopItemData& product)
{
    if (product.RemovesAds)
        SetRemovedAds();
}

void IAPManager::Fail(const std::string& reason)
{
    Log::Info("[IAPManager] purchase failed: " + reason);
    // The loading screen goes first, so that whatever a listener opens in answer to the failure
    // does not meet it.
    ServiceE().HideLoading();
    ServiceE().OnPurchaseFailed(reason);
}

void IAPManager::RequestRestorePurchase()
{
    Log::Info("[IAPManager] restoring purchases");
    ServiceE().ShowLoading();
    Platform().store->Restore(*this, [](const std::optional<std::vector<StoreReceipt>>& owned) {
        Log::Info(owned ? "[IAPManager] " + std::to_string(owned->size()) + " purchases restored"
                        : std::string("[IAPManager] the purchases could not be restored"));
        // No list means that the restore itself failed, whereas an empty list is a success with
        // nothing to restore. The two get different messages.
        if (!owned) {
            ServiceE().HideLoading();
            ServiceE().OnRestoreIABFailed();
            UIWrapper::OpenPopupMessage("Your purchases could not be restored just now. Please try again later.");
            return;
        }
        // The ads policy thanks the player for a restore that concerns the ads; this layer for any other.
        bool thankedByAdsPolicy = false;
        for (const StoreReceipt& receipt : *owned) {
            const std::optional<ShopItemData> product = FindProduct(receipt.ProductId);
            CheckOldSkuRemoveAds(receipt.ProductId);
            // Once true it stays true for the remaining receipts, so a single one that concerns
            // the ads is enough to leave the thanks to the ads policy. It is worked out before
            // Keep, which can set the same preference.
            thankedByAdsPolicy = thankedByAdsPolicy || Preferences::GetInt(RemoveAdsByPurchased) == 1 ||
                                 (product && product->RemovesAds);
            ServiceE().OnRestoreIAPSucceeded(receipt.ProductId);
            if (product) {
                Keep(*product);
                // A product already recorded as bought is skipped, so restoring again does not run
                // its OnPurchase a second time.
                if (!ShopItemRules::DidPurchases(*product))
                    product->OnPurchase();
            }
        }
        // Asked for once after the loop, so that one checkpoint covers the whole restore.
        Saves::RequestCheckpoint();
        ServiceE().HideLoading();
        if (owned->empty())
            UIWrapper::OpenPopupMessage("There are no purchases to restore on this account.");
        else if (!thankedByAdsPolicy)
            UIWrapper::OpenPopupRestorePurchasedSuccess();
    });
}

} // namespace quorvel
