/*
 * Answers questions from an item's own fields and counts its purchases in the preferences.
 */
#include "game/profile/ShopItemData.h"

#include "engine/storage/Preferences.h"
#include "game/ports/CloudSavePort.h"

#include <fmt/format.h>

namespace quorvel {

bool ShopItemData::IsPiggyBank() const
{
    return Name.find("piggybank") != std::string::npos;
}

void ShopItemData::OnPurchase() const
{
    const std::string key = "own" + Name;
    Preferences::SetInt(key, Preferences::GetInt(key) + 1);
    Port<CloudSavePort>().SetIsShopDataChanged(true);
}

std::string ShopItemData::LocalePrice() const
{
    // Cost 499 gives $4.99 and 450 gives $4.5, as no fixed number of decimals is asked for.
    return localPrice.empty() ? fmt::format("${}", Cost / 100.0) : localPrice;
}

} // namespace quorvel
