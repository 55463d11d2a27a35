/*
 * Handles the texts of a holiday event type, tells which of its two slots a SKU belongs to, and
 * turns a contents text into amounts on a product. One table of fields drives reading, writing and
 * the filling of gaps from a default type, so a new text needs only its member and a row there.
 * ApplySerializeDataToData has to run before a type's SKUs are compared with ones that lack the
 * store prefix.
 */
#include "monetization/store/HolidayOffer.h"

#include "utils/dates/DateWriting.h"
#include "utils/text/StringUtils.h"
#include "utils/timeline/TextFields.h"
#include "wire/Catalogue.h"

#include <charconv>

namespace quorvel {

using namespace CustomUtils::TimelineConfigV2;

namespace {

/// The nine texts of a type, in declared order.
constexpr TextField<HolidayOfferEventType> Texts[]{
    {"OfferName_s01", &HolidayOfferEventType::OfferName_s01},
    {"OfferName_s02", &HolidayOfferEventType::OfferName_s02},
    {"SKU_s01", &HolidayOfferEventType::SKU_s01},
    {"SKU_s02", &HolidayOfferEventType::SKU_s02},
    {"Items_s01", &HolidayOfferEventType::Items_s01},
    {"Items_s02", &HolidayOfferEventType::Items_s02},
    {"BonusText_s01", &HolidayOfferEventType::BonusText_s01},
    {"BonusText_s02", &HolidayOfferEventType::BonusText_s02},
    {"TitleTextColor", &HolidayOfferEventType::TitleTextColor},
};

} // namespace

void HolidayOfferEventType::ApplySerializeDataToData()
{
    SKU_s01 = wire::StripStorePrefix(SKU_s01);
    SKU_s02 = wire::StripStorePrefix(SKU_s02);
}

bool HolidayOfferEventType::IsValidHolidaySKU(const std::string& gameSKU, bool isS02) const
{
    return SKU(isS02) == gameSKU;
}

bool HolidayOfferEventType::IsValidHolidaySKU_both(const std::string& gameSKU) const
{
    return IsValidHolidaySKU(gameSKU, false) || IsValidHolidaySKU(gameSKU, true);
}

// Only texts that are empty take the default's value; those the type sets itself stay.
void HolidayOfferEventType::applySerializeDataFromDefaultConfig(const HolidayOfferEventType& defaultConfig)
{
    FillEmptyTexts(*this, defaultConfig, Texts);
}

void HolidayOfferEventType::readOwn(const Json& object)
{
    ReadTexts(*this, object, Texts);
}

void HolidayOfferEventType::writeOwn(Json::Object& object) const
{
    WriteTexts(*this, object, Texts);
}

// The start day keeps apart two events that sell the same SKU but begin on different days.
std::string HolidayOfferEvent::GeneratePrefKey(bool isS02) const
{
    return CustomUtils::StringUtils::ShortSKU(Type().SKU(isS02)) + "_" +
           CustomUtils::DateTimeUtils::yymmdd(StartDate, "");
}

std::string_view AssetName(HolidayAsset asset)
{
    switch (asset) {
    case HolidayAsset::button: return "button";
    case HolidayAsset::popup_bg: return "popup_bg";
    case HolidayAsset::inshop_bg: return "inshop_bg";
    case HolidayAsset::item_image_s1: return "item_image_s1";
    case HolidayAsset::item_image_s2: return "item_image_s2";
    }
    // Reached only by a value outside the enum, as each named asset returns above.
    return "";
}

bool HolidaySetting::IsS02SKU(std::string_view sku)
{
    return sku.find(SlotS02) != std::string_view::npos;
}

// Writes while it reads, so an error does not undo earlier pieces: "Coins:5,Bees" sets Coins to 5
// and then fails.
Status ApplyHolidayContents(ShopItemData& product, std::string_view contents)
{
    std::string text;
    for (const char c : contents) {
        if (c != ' ')
            text += c;
    }
    std::size_t from = 0;
    // The end position itself is still read as a piece. An empty text or a trailing comma, as in
    // "Coins:5,", therefore ends in an empty piece and an error.
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::string_view piece = std::string_view(text).substr(from, comma - from);
        from = comma + 1;
        const std::size_t colon = piece.find(':');
        if (colon == std::string_view::npos)
            return Error{"\"" + std::string(piece) + "\" has no \":\""};
        const std::string_view name = piece.substr(0, colon);
        const std::string_view number = piece.substr(colon + 1);
        int value = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // The whole piece after the colon must be used up, so "5x" fails, as does a number too
        // large for int. A leading minus is accepted.
        if (number.empty() || error != std::errc() || end != number.data() + number.size())
            return Error{"\"" + std::string(piece) + "\" has no whole number"};
        // Other names are passed over without an error, and a name given twice keeps its last
        // value.
        if (name == "Coins")
            product.Coins = value;
        else if (name == "Bees")
            product.Bees = value;
        else if (name == "Hints")
            product.Hints = value;
        else if (name == "Firecrackers")
            product.MultiHints = value;
        else if (name == "Bulleyes" || name == "Bullseyes")
            product.DirectedHints = value;
    }
    return {};
}

HolidayAsset GetImageHolidayAssetFromSku(std::string_view sku)
{
    return sku.find(HolidaySetting::SlotS01) != std::string_view::npos ? HolidayAsset::item_image_s1
                                                                       : HolidayAsset::item_image_s2;
}

} // namespace quorvel
