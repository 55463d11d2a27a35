/*
 * Loads the spending profiles and the holiday offers, and writes the current event's contents into
 * the catalogue's holiday products. The config loader and the new-date event both enter
 * LoadMonetizationConfigCloud, which goes on to LoadHolidayConfig, then the catalogue, then the
 * picture routine that tells the hub. On a day with an event the catalogue has to be set before a
 * load, or the load stops ahead of the pictures. The event queries share one kept event: the Find
 * methods search the timeline again and replace it, while the cached ones search only when nothing
 * is kept.
 */
#include "monetization/store/LiveOpsMonetizationManager.h"

#include "backend/cloud/GameWrapper.h"
#include "engine/core/Time.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/CloudSavePort.h"
#include "monetization/store/IAPServices.h"
#include "monetization/store/SpecialBundleMgr.h"
#include "ui/screens/startup/UILoadingEntrance.h"
#include "utils/files/LoadConfigUtils.h"
#include "utils/logging/LogStrings.h"
#include "utils/logging/LogUtils.h"
#include "utils/timeline/ScheduleCache.h"

#include <utility>

namespace quorvel {
namespace {

std::optional<std::string> CloudText(const std::string& key)
{
    // An empty answer becomes nullopt, so that the loaders see a missing cloud text and not a text
    // to parse.
    std::string text = Port<CloudSavePort>().GetResultTitleDataFromCloud(key);
    return text.empty() ? std::nullopt : std::optional(std::move(text));
}

void LogHoliday(const std::string& line)
{
    CustomUtils::LogUtils::Log(LogStrings::Holiday(line));
}

} // namespace

void LiveOpsMonetizationManager::OnRegistered()
{
    // Created before the handlers below are added, because the load they start ends in
    // CheckHolidayPictures, which uses the manager without a null check.
    _downloadManager = std::make_unique<FeatureDownloadManager<HolidayAsset>>(
        *this, HolidaySetting::CacheFolder,
        std::vector{HolidayAsset::button, HolidayAsset::popup_bg, HolidayAsset::inshop_bg, HolidayAsset::item_image_s1,
                    HolidayAsset::item_image_s2},
        std::nullopt, [](bool isStart) {
            if (const Ref<UILoadingEntrance> entrance = UILoadingEntrance::Instance())
                entrance->CheckStopwatchAsset(isStart, UILoadingType::ASSET_HOLIDAY);
        });
    // A new day passes false: the contents are applied for the new date, but the pictures are only
    // checked in the cache.
    GameE().OnNewDate.Add(*this, [this] { LoadMonetizationConfigCloud(false); });
    RegisterConfigLoader(*this, "LiveOpsMonetizationManager",
                         [this](bool isLoginSuccess) { LoadMonetizationConfigCloud(isLoginSuccess); });
}

void LiveOpsMonetizationManager::LoadMonetizationConfigCloud(bool isCloud)
{
    using namespace CustomUtils::LoadConfigUtils;
    const std::optional<std::string> cloud = CloudText(GetKeyMonetizationCloud());
    std::optional<MonetizationData> read;
    const std::string cache = std::string(LiveOpsMonetizationConfig::FileMonetizationDataLocal) + ".save";
    // The text is parsed into a separate value, so a failed read or an empty table leaves the
    // current profiles in force.
    if (CheckParseCloudConfig_BinaryFormatter(cloud, cache, read) && !read->SpendingProfileData.empty())
        MonetData = *std::move(read);
    LoadHolidayConfig(isCloud);
}

void LiveOpsMonetizationManager::LoadHolidayConfig(bool isCloud)
{
    using namespace CustomUtils;
    std::optional<std::string> schedule;
    std::optional<std::string> types;
    // Both texts are needed before the timeline is replaced; if either fails, the previous one
    // stays. The types are not asked for when the schedule did not load.
    if (TimelineConfigV2::LoadScheduleText(CloudText("all_feature_timeline"), schedule) &&
        LoadConfigUtils::CheckCloudConfig(CloudText(HolidaySetting::GetHolidayConfigBackendKey()),
                                          HolidaySetting::CacheConfigPath, types)) {
        LogHoliday("timelineJson: " + *schedule);
        LogHoliday("holidayJson: " + *types);
        TimelineConfig.FromJson(*schedule, {*types});
    }
    _cachedHolidayOffer = nullptr;
    // An error ends the load here, so the picture routine and its two hub events are not started.
    // A day without an event is no error and goes on.
    if (const Status applied = tryApplyHolidayContentsToShopItemData(); !applied) {
        CustomUtils::LogUtils::LogError(LogStrings::Holiday("Parse error: " + applied.Message()));
        return;
    }
    StartRoutine(CheckHolidayPictures(!isCloud));
}

Status LiveOpsMonetizationManager::tryApplyHolidayContentsToShopItemData()
{
    const HolidayEvent today = FindTodayOffer();
    if (!today)
        return {};
    if (!catalogue)
        return Error{"there is no catalogue"};
    // This is the catalogue's own list and not a copy, so what is written here is what GetPackages
    // hands out afterwards.
    std::vector<ShopItemData>& products = catalogue->EditPackages();
    for (const bool isS02 : {false, true}) {
        const std::string_view slot = isS02 ? HolidaySetting::SlotS02 : HolidaySetting::SlotS01;
        const auto product = std::ranges::find_if(
            products, [slot](const ShopItemData& item) { return item.SKU.find(slot) != std::string::npos; });
        if (product == products.end())
            return Error{"no product of " + std::string(slot)};
        if (Status applied = ApplyHolidayContents(*product, today->Type().Items(isS02)); !applied)
            return applied;
        // The type's duration is in hours and the product's in seconds: 24 becomes 86400.
        product->Duration = today->Type().Duration * 3600;
    }
    return {};
}

Routine LiveOpsMonetizationManager::CheckHolidayPictures(bool useCacheOnly)
{
    if (const HolidayEvent today = FindTodayOffer())
        co_await _downloadManager->StartDownloadOrCheckCache(*today, useCacheOnly, true, 0, nullptr, false, 0);
    // Raised after the awaited download or cache check has ended, and also when there is no event
    // today.
    GameE().OnBuyHolidayOffer();
    GameE().CheckHasSaleInShop();
}

LiveOpsMonetizationManager::HolidayEvent LiveOpsMonetizationManager::FindTodayOffer()
{
    // Stored even when it is null, in which case GetCachedTodayOffer searches again at its next
    // call.
    _cachedHolidayOffer = TimelineConfig.GetEventInTime(Time::Now());
    return _cachedHolidayOffer;
}

LiveOpsMonetizationManager::HolidayEvent LiveOpsMonetizationManager::GetCachedTodayOffer()
{
    // A kept event is returned without looking at the time again; a caller that needs the present
    // moment uses FindTodayOffer.
    return _cachedHolidayOffer ? _cachedHolidayOffer : FindTodayOffer();
}

LiveOpsMonetizationManager::HolidayEvent
LiveOpsMonetizationManager::FindTodayHolidayOfferEventFromShopItemData(const ShopItemData& item)
{
    const HolidayEvent today = FindTodayOffer();
    return today && today->Type().IsValidHolidaySKU_both(item.SKU) ? today : nullptr;
}

LiveOpsMonetizationManager::HolidayEvent
LiveOpsMonetizationManager::GetCachedTodayHolidayOfferEventFromShopItemData(const ShopItemData& item)
{
    return GetTodayHolidayOfferEventFromSKU(item.SKU);
}

LiveOpsMonetizationManager::HolidayEvent
LiveOpsMonetizationManager::GetTodayHolidayOfferEventFromSKU(const std::string& sku)
{
    const HolidayEvent today = GetCachedTodayOffer();
    return today && today->Type().IsValidHolidaySKU_both(sku) ? today : nullptr;
}

bool LiveOpsMonetizationManager::IsHolidayOfferAssetReady(const HolidayOfferEvent& event) const
{
    // Before OnRegistered there is no manager, and the pictures simply count as not ready.
    return _downloadManager && _downloadManager->IsAssetReady(event.EventTypeId());
}

Sprite LiveOpsMonetizationManager::GetOfferAssetTexture(const HolidayOfferEvent& event, HolidayAsset asset) const
{
    return _downloadManager ? _downloadManager->GetTexture2D(event.EventTypeId(), asset) : Sprite{};
}

bool LiveOpsMonetizationManager::CanPushNotif(DateTime date) const
{
    const Ref<SpecialBundleMgr> offers = SpecialBundleMgr::Instance();
    // Both conditions must hold: the bundle manager's own check and a holiday event starting on
    // that date. Without a bundle manager the answer is no.
    return offers && offers->CanPushNoti1stLoopCheck(date) && TimelineConfig.IsStartDateOfAnyEvent(date);
}

void LiveOpsMonetizationManager::setForceEventToday(const std::string& eventTypeId, DateTime date)
{
    TimelineConfig.AddEventToday(eventTypeId, date);
    // Dropped so that the next cached query searches the changed timeline.
    _cachedHolidayOffer = nullptr;
}

} // namespace quorvel
