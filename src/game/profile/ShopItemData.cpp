#include "game/profile/ShopItemData.h"

#include <fmt/format.h>

namespace quorvel {

bool ShopItemData::IsPiggyBank() const
{
    return Name.find("piggybank") != std::string::npos;
}

std::string ShopItemData::LocalePrice() const
{
    return localPrice.empty() ? fmt::format("${}", Cost / 100.0) : localPrice;
}

} // namespace quorvel
