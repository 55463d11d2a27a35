#pragma once

#include "engine/core/Result.h"
#include "game/profile/ShopItemData.h"
#include "utils/timeline/TimelineConfig.h"

#include <string>
#include <string_view>

namespace quorvel {

/// A holiday event type, from the title data "mo_holidayoffer_config": the two products it sells (slots s01 and s02),
/// what each holds, their card titles and captions.
class HolidayOfferEventType : public CustomUtils::TimelineConfigV2::EventType<HolidayOfferEventType> {
public:
    std::string OfferName_s01;
    std::string OfferName_s02;
    std::string SKU_s01;
    std::string SKU_s02;
    /// "Coins:2500, Hints:5": names and whole numbers.
    std::string Items_s01;
    std::string Items_s02;
    std::string BonusText_s01;
    std::string BonusText_s02;
    /// An HTML colour text.
    std::string TitleTextColor;

    /// Takes the store prefix off both SKUs.
    void ApplySerializeDataToData() override;

    bool IsValidHolidaySKU(const std::string& gameSKU, bool isS02) const;
    bool IsValidHolidaySKU_both(const std::string& gameSKU) const;
    bool IsValidHolidaySKU_s01(const std::string& gameSKU) const { return IsValidHolidaySKU(gameSKU, false); }
    bool IsValidHolidaySKU_s02(const std::string& gameSKU) const { return IsValidHolidaySKU(gameSKU, true); }

    const std::string& OfferName(bool isS02) const { return isS02 ? OfferName_s02 : OfferName_s01; }
    const std::string& SKU(bool isS02) const { return isS02 ? SKU_s02 : SKU_s01; }
    const std::string& Items(bool isS02) const { return isS02 ? Items_s02 : Items_s01; }
    const std::string& BonusText(bool isS02) const { return isS02 ? BonusText_s02 : BonusText_s01; }

protected:
    void applySerializeDataFromDefaultConfig(const HolidayOfferEventType& defaultConfig) override;
    void readOwn(const Json& object) override;
    void writeOwn(Json::Object& object) const override;
};

/// One holiday event of the shared schedule.
class HolidayOfferEvent : public CustomUtils::TimelineConfigV2::EventConfig<HolidayOfferEventType> {
public:
    /// The slot's short SKU, "_" and the start day as yymmdd: the key of that slot of this event.
    std::string GeneratePrefKey(bool isS02) const;
    std::string GeneratePrefKey_s01() const { return GeneratePrefKey(false); }
    std::string GeneratePrefKey_s02() const { return GeneratePrefKey(true); }
    const HolidayOfferEventType& Type() const { return *EventType; }
};

using HolidayOfferTimeline = CustomUtils::TimelineConfigV2::TimelineConfig<HolidayOfferEvent, HolidayOfferEventType>;

/// The pictures of a holiday event type, in the order they are downloaded.
enum class HolidayAsset { button, popup_bg, inshop_bg, item_image_s1, item_image_s2 };
std::string_view AssetName(HolidayAsset asset);

namespace HolidaySetting {

inline constexpr std::string_view SlotS01 = "holiday_s01";
inline constexpr std::string_view SlotS02 = "holiday_s02";
/// In the data folder.
inline constexpr const char* CacheFolder = "HolidayOffersCache";
inline constexpr const char* CacheConfigPath = "HolidayOffersCache/config_v2.json";

/// Every SKU that is not of slot s02 is of slot s01.
bool IsS02SKU(std::string_view sku);
inline std::string GetHolidayConfigBackendKey()
{
    return "mo_holidayoffer_config";
}

} // namespace HolidaySetting

/// Writes a contents text ("Coins:2500, Bullseyes:3") into the product: the names it gives set their amounts, the
/// others keep theirs. An error for a piece without ":" or with no whole number.
Status ApplyHolidayContents(ShopItemData& product, std::string_view contents);

/// The picture of a product's slot.
HolidayAsset GetImageHolidayAssetFromSku(std::string_view sku);

} // namespace quorvel
