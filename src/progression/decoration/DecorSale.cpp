/*
 * Turns a decoration sale's comma-joined texts into the lists and vectors that prices and item
 * lookups use. readOwn takes in the texts, applySerializeDataFromDefaultConfig fills those left
 * empty, and ApplySerializeDataToData parses them, so the filling has to come before the parsing.
 * writeOwn stores the texts and two plain numbers only, since everything else can be read from
 * them again.
 */
#include "progression/decoration/DecorSale.h"

#include "utils/geometry/Vector2Utils.h"
#include "utils/timeline/TextFields.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace quorvel {

using namespace CustomUtils::TimelineConfigV2;

namespace {

/// The texts of a type, in declared order.
constexpr TextField<DecorEventType> Texts[]{
    {"TileIds", &DecorEventType::TileIds},
    {"BgIds", &DecorEventType::BgIds},
    {"AvatarIds", &DecorEventType::AvatarIds},
    {"TileSale", &DecorEventType::TileSale},
    {"BgSale", &DecorEventType::BgSale},
    {"AvatarSale", &DecorEventType::AvatarSale},
    {"Title", &DecorEventType::Title},
    {"Description", &DecorEventType::Description},
    {"Banner", &DecorEventType::Banner},
    {"SaleTagPosition", &DecorEventType::SaleTagPosition},
    {"BannerPos", &DecorEventType::BannerPos},
    {"BannerTextPos", &DecorEventType::BannerTextPos},
    {"BannerTimePos", &DecorEventType::BannerTimePos},
};

// A value that yields no real number becomes 0, which applySerializeDataFromDefaultConfig then
// treats as unset.
float ReadReal(const Json& object, std::string_view key)
{
    return float(object[std::string(key)].AsReal().value_or(0));
}

// A percent's place in the result is its price tier: "20,30,40" gives tier 1 the fraction 0.3.
// Empty pieces vanish before this, so "20,,40" puts 40 at tier 1; a tier without a sale needs a
// written 0.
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

std::vector<std::string> ListPieces(std::string_view text)
{
    // Starts with one empty piece, so back() is valid before the first comma.
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == ',')
            pieces.emplace_back();
        else if (c != ' ')
            pieces.back() += c;
    }
    // Doubled, leading and trailing commas leave empty pieces, which go here.
    std::erase_if(pieces, [](const std::string& piece) { return piece.empty(); });
    return pieces;
}

std::vector<int> ReadWholeNumbers(std::string_view text)
{
    std::vector<int> numbers;
    for (const std::string& piece : ListPieces(text)) {
        int number = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
        // from_chars stops at the first character it cannot use, so "12x" gives no error but ends
        // early; only a fully used piece counts. A number too large for int fails through the
        // error, while "-5" passes.
        if (error != std::errc{} || end != piece.data() + piece.size())
            throw std::invalid_argument("\"" + piece + "\" is no whole number");
        numbers.push_back(number);
    }
    return numbers;
}

// Each result is replaced outright, so this can run again after the texts change. A throw partway
// leaves the earlier lists new and the later ones as they were.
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
    // The sign is checked before the cast, which would turn a negative tier into a huge index.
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
    // Static, because the function returns a reference that must outlive the call for a group
    // outside the three.
    static const std::vector<int> none;
    switch (group) {
    case DecorGroup::Tile: return GetTileIds;
    case DecorGroup::Background: return GetBgIds;
    case DecorGroup::Avatar: return GetAvatarIds;
    }
    return none;
}

// For the two numbers 0 means unset, as empty does for a text, so a type cannot ask for 0 when the
// default has another value.
void DecorEventType::applySerializeDataFromDefaultConfig(const DecorEventType& defaultConfig)
{
    FillEmptyTexts(*this, defaultConfig, Texts);
    if (SaleTagScaleModifier == 0)
        SaleTagScaleModifier = defaultConfig.SaleTagScaleModifier;
    if (BannerHeight == 0)
        BannerHeight = defaultConfig.BannerHeight;
}

void DecorEventType::readOwn(const Json& object)
{
    ReadTexts(*this, object, Texts);
    SaleTagScaleModifier = ReadReal(object, "SaleTagScaleModifier");
    BannerHeight = ReadReal(object, "BannerHeight");
}

void DecorEventType::writeOwn(Json::Object& object) const
{
    WriteTexts(*this, object, Texts);
    object.emplace_back("SaleTagScaleModifier", double(SaleTagScaleModifier));
    object.emplace_back("BannerHeight", double(BannerHeight));
}

std::string_view AssetName(DecorSaleAsset asset)
{
    return asset == DecorSaleAsset::popup ? "popup" : "banner";
}

} // namespace quorvel
