#pragma once

#include "backend/downloads/FeatureDownloadManager.h"
#include "engine/motion/Routine.h"
#include "monetization/store/HolidayOffer.h"
#include "monetization/store/SpendingProfile.h"
#include "utils/singletons/Singleton.h"

#include <memory>

namespace quorvel {

namespace Services {
class IAPServices;
}

/// The table of spending profiles: built in, replaced by the title data "monetization_config_android", which is
/// cached for a start without the server. Also the holiday offers: their dates on the shared schedule, what each
/// holiday event sells ("mo_holidayoffer_config") and its pictures.
class LiveOpsMonetizationManager : public Singleton<LiveOpsMonetizationManager> {
public:
    using HolidayEvent = std::shared_ptr<HolidayOfferEvent>;

    static std::string GetKeyMonetizationCloud() { return LiveOpsMonetizationConfig::MonetizationCloudFile; }

    /// `isCloud` does not change what is read: the login's text when there is one, else the cache. The holiday
    /// pictures are fetched only when it is set; otherwise the cached ones are checked.
    void LoadMonetizationConfigCloud(bool isCloud);
    const std::vector<SpendingProfile>& SpendingProfileData() const { return MonetData.SpendingProfileData; }

    /// The holiday event running or announced now; kept as the cached one.
    HolidayEvent FindTodayOffer();
    HolidayEvent GetCachedTodayOffer();
    /// Today's event when its type sells the product.
    HolidayEvent FindTodayHolidayOfferEventFromShopItemData(const ShopItemData& item);
    HolidayEvent GetCachedTodayHolidayOfferEventFromShopItemData(const ShopItemData& item);
    HolidayEvent GetTodayHolidayOfferEventFromSKU(const std::string& sku);
    bool IsHolidayOfferAssetReady(const HolidayOfferEvent& event) const;
    Sprite GetOfferAssetTexture(const HolidayOfferEvent& event, HolidayAsset asset) const;
    static HolidayAsset GetImageHolidayAssetFromSku(const std::string& sku)
    {
        return quorvel::GetImageHolidayAssetFromSku(sku);
    }
    /// A holiday notification may go out on that day.
    bool CanPushNotif(DateTime date) const;
    /// Checks the day's holiday pictures again: fetched, or from the cache alone.
    void RefreshHolidayPictures(bool useCacheOnly) { StartRoutine(CheckHolidayPictures(useCacheOnly)); }
    /// The schedule becomes one event of that type from `date`.
    void setForceEventToday(const std::string& eventTypeId, DateTime date);

    MonetizationData MonetData{LiveOpsMonetizationConfig::GetSpendingProfileDefault()};
    HolidayOfferTimeline TimelineConfig;
    /// The catalogue whose holiday products take the contents of the day's event.
    Ref<Services::IAPServices> catalogue;

private:
    void OnRegistered() override;
    void LoadHolidayConfig(bool isCloud);
    /// Writes the day's contents into the two holiday products.
    Status tryApplyHolidayContentsToShopItemData();
    Routine CheckHolidayPictures(bool useCacheOnly);

    std::unique_ptr<FeatureDownloadManager<HolidayAsset>> _downloadManager;
    HolidayEvent _cachedHolidayOffer;
};

} // namespace quorvel
