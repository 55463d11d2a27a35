#include "progression/decoration/DecorSale.h"

#include "utils/geometry/Vector2Utils.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace quorvel {

using CustomUtils::TimelineConfigV2::ReadText;

namespace {

/// The texts of a type, in declared order.
template <class Type, class Visit>
void ForEachText(Type& type, Visit visit)
{
    visit("TileIds", type.TileIds);
    visit("BgIds", type.BgIds);
    visit("AvatarIds", type.AvatarIds);
    visit("TileSale", type.TileSale);
    visit("BgSale", type.BgSale);
    visit("AvatarSale", type.AvatarSale);
    visit("Title", type.Title);
    visit("Description", type.Description);
    visit("Banner", type.Banner);
    visit("SaleTagPosition", type.SaleTagPosition);
    visit("BannerPos", type.BannerPos);
    visit("BannerTextPos", type.BannerTextPos);
    visit("BannerTimePos", type.BannerTimePos);
}

float ReadReal(const Json& object, std::string_view key)
{
    return float(object[std::string(key)].AsReal().value_or(0));
}

std::vector<float> ReadPercents(std::string_view text)
{
    std::vector<float> fractions;
    for (const int percent : ReadWholeNumbers(text)) {
        if (percent < 0 || percent > 100)
            throw std::invalid_argument("a sale of " + std::to_string(percent) + " % is none from 0 to 100");
        fractions.push_back(float(percent) / 100.0f);
    }
    return fractions;
}

} // namespace

std::vector<int> ReadWholeNumbers(std::string_view text)
{
    std::vector<int> numbers;
    std::string piece;
    const auto take = [&] {
        if (piece.empty())
            return;
        int number = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
        if (error != std::errc{} || end != piece.data() + piece.size())
            throw std::invalid_argument("\"" + piece + "\" is no whole number");
        numbers.push_back(number);
        piece.clear();
    };
    for (const char c : text) {
        if (c == ',')
            take();
        else if (c != ' ')
            piece += c;
    }
    take();
    return numbers;
}

void DecorEventType::ApplySerializeDataToData()
{
    using CustomUtils::Vector2Utils::FromCustomText;
    GetTileIds = ReadWholeNumbers(TileIds);
    GetBgIds = ReadWholeNumbers(BgIds);
    GetAvatarIds = ReadWholeNumbers(AvatarIds);
    TileSalePercents = ReadPercents(TileSale);
    BgSalePercents = ReadPercents(BgSale);
    AvatarSalePercents = ReadPercents(AvatarSale);
    GetSaleTagPosition = FromCustomText(SaleTagPosition);
    GetBannerPos = FromCustomText(BannerPos);
    GetBannerTextPos = FromCustomText(BannerTextPos);
    GetBannerTimePos = FromCustomText(BannerTimePos);
}

float DecorEventType::GetSale(DecorGroup group, int tier) const
{
    const std::vector<float>& percents = group == DecorGroup::Tile     ? TileSalePercents
                                         : group == DecorGroup::Avatar ? AvatarSalePercents
                                                                       : BgSalePercents;
    return tier >= 0 && tier < int(percents.size()) ? percents[std::size_t(tier)] : 0;
}

float DecorEventType::MaxSale() const
{
    float most = 0;
    for (const std::vector<float>* percents : {&TileSalePercents, &BgSalePercents, &AvatarSalePercents})
        for (const float fraction : *percents)
            most = std::max(most, fraction);
    return most;
}

const std::vector<int>& DecorEventType::GetDecorIds(DecorGroup group) const
{
    static const std::vector<int> none;
    switch (group) {
    case DecorGroup::Tile: return GetTileIds;
    case DecorGroup::Background: return GetBgIds;
    case DecorGroup::Avatar: return GetAvatarIds;
    }
    return none;
}

void DecorEventType::applySerializeDataFromDefaultConfig(const DecorEventType& defaultConfig)
{
    ForEachText(*this, [&defaultConfig](std::string_view key, std::string& text) {
        if (!text.empty())
            return;
        ForEachText(defaultConfig, [&](std::string_view defaultKey, const std::string& defaultText) {
            if (defaultKey == key)
                text = defaultText;
        });
    });
    if (SaleTagScaleModifier == 0)
        SaleTagScaleModifier = defaultConfig.SaleTagScaleModifier;
    if (BannerHeight == 0)
        BannerHeight = defaultConfig.BannerHeight;
}

void DecorEventType::readOwn(const Json& object)
{
    ForEachText(*this, [&object](std::string_view key, std::string& text) { text = ReadText(object, key); });
    SaleTagScaleModifier = ReadReal(object, "SaleTagScaleModifier");
    BannerHeight = ReadReal(object, "BannerHeight");
}

void DecorEventType::writeOwn(Json::Object& object) const
{
    ForEachText(*this, [&object](std::string_view key, const std::string& text) {
        object.emplace_back(std::string(key), text);
    });
    object.emplace_back("SaleTagScaleModifier", double(SaleTagScaleModifier));
    object.emplace_back("BannerHeight", double(BannerHeight));
}

std::string_view AssetName(DecorSaleAsset asset)
{
    return asset == DecorSaleAsset::popup ? "popup" : "banner";
}

} // namespace quorvel
