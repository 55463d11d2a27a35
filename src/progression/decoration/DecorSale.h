#pragma once

#include "engine/core/Math.h"
#include "game/hubs/GameTypes.h"
#include "utils/timeline/TimelineConfig.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

/// One kind of decoration sale, from the title data "mo_decorsale_config": which items only it offers, how much
/// cheaper each group's tiers are, and the texts and layout of its popup and store banner. The texts are what the
/// configuration holds; the lists and vectors are read from them once the type is read.
class DecorEventType : public CustomUtils::TimelineConfigV2::EventType<DecorEventType> {
public:
    std::vector<int> GetTileIds;
    std::string TileIds;
    std::vector<int> GetBgIds;
    std::string BgIds;
    std::vector<int> GetAvatarIds;
    std::string AvatarIds;
    /// Fractions off by price tier.
    std::vector<float> TileSalePercents;
    /// Whole percents by price tier, "20,30,40".
    std::string TileSale;
    std::vector<float> BgSalePercents;
    std::string BgSale;
    std::vector<float> AvatarSalePercents;
    std::string AvatarSale;
    std::string Title;
    std::string Description;
    std::string Banner;
    Vec2 GetSaleTagPosition;
    /// "x,y".
    std::string SaleTagPosition;
    float SaleTagScaleModifier = 0;
    float BannerHeight = 0;
    Vec2 GetBannerPos;
    std::string BannerPos;
    Vec2 GetBannerTextPos;
    std::string BannerTextPos;
    Vec2 GetBannerTimePos;
    std::string BannerTimePos;

    /// Reads the lists and vectors from the texts. Throws for a list piece that is no whole number, or a percent
    /// beyond 0 to 100, which spoils the whole text: a sale that cannot be read runs not at all, rather than with
    /// prices nobody meant.
    void ApplySerializeDataToData() override;

    /// The fraction off for that group's tier; 0 for a tier the list lacks.
    float GetSale(DecorGroup group, int tier) const;
    /// The largest fraction of the three lists; 0 when all are empty.
    float MaxSale() const;
    const std::vector<int>& GetDecorIds(DecorGroup group) const;

protected:
    void applySerializeDataFromDefaultConfig(const DecorEventType& defaultConfig) override;
    void readOwn(const Json& object) override;
    void writeOwn(Json::Object& object) const override;
};

/// One occurrence of a sale on the shared schedule.
class DecorEventConfig : public CustomUtils::TimelineConfigV2::EventConfig<DecorEventType> {
public:
    const DecorEventType& Type() const { return *EventType; }
};

using DecorTimelineConfig = CustomUtils::TimelineConfigV2::TimelineConfig<DecorEventConfig, DecorEventType>;

/// The sale's own pictures, one file each: the value's name and ".png".
enum class DecorSaleAsset { popup, banner };
std::string_view AssetName(DecorSaleAsset asset);

/// The pieces of a list joined by ",", with spaces dropped and empty pieces left out.
std::vector<std::string> ListPieces(std::string_view text);
/// Whole decimal numbers joined by ",", spaces and empty pieces dropped. Throws std::invalid_argument for a piece that
/// is not one.
std::vector<int> ReadWholeNumbers(std::string_view text);

} // namespace quorvel
