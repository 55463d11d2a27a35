/*
 * Turns the stored purchase history into a spending profile. Read takes the entries from one
 * preferences text, InWindow keeps those of the last 30 days, SpendingUsdInt100 prices them in
 * cents, and CalculateSpendingProfile finds the row whose dollar bounds hold the sum. That text is
 * the only state, so an appended purchase counts from the next Read on.
 */
#include "monetization/store/SpendingProfile.h"

#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "utils/general/Utils.h"

#include <numeric>

namespace quorvel {

namespace {

constexpr int WindowDays = 30;

} // namespace

std::vector<SpendingProfile> LiveOpsMonetizationConfig::GetSpendingProfileDefault()
{
    const auto row = [](std::string name, int index, int from, int to) {
        return SpendingProfile{.Name = std::move(name),
                               .Index = index,
                               .From = from,
                               .To = to,
                               .OfferCounter = 4,
                               .TimeLimit = 172800,
                               .WaitInterval = 172800,
                               .LongWaitInterval = 432000};
    };
    // From -1 lets a spending of 0 into the first row: -100 < 0 <= 0. Each To is the next row's
    // From, so no sum falls between rows: 300 cents is still Minow, 301 is Dolphin.
    return {row("Freeloader", 0, -1, 0), row("Minow", 1, 0, 3), row("Dolphin", 2, 3, 6), row("Whale", 3, 6, 19),
            row("Whale2", 4, 19, 1000000)};
}

std::string BoughtInfo::ToSaveString() const
{
    return ShortSKU + "-" + TimePurchased.ToShortDateString();
}

BoughtInfo BoughtInfo::FromCustomFormat(std::string_view text)
{
    const std::size_t dash = text.rfind('-');
    if (dash == std::string_view::npos)
        return {.ShortSKU = std::string(text)};
    const std::optional<DateTime> day = DateTime::Parse(text.substr(dash + 1));
    return {.ShortSKU = std::string(text.substr(0, dash)), .TimePurchased = day ? day->Date() : DateTime{}};
}

// The price comes from the catalogue passed in, not from the purchase, so a product that has left
// the catalogue counts as 0.
int BoughtInfo::GetCost(const std::vector<ShopItemData>& catalogue) const
{
    for (const ShopItemData& product : catalogue) {
        if (Utils::ConvertSKUtoID(product.SKU) == ShortSKU)
            return product.Cost;
    }
    return 0;
}

std::vector<BoughtInfo> SpendingHistory::Read()
{
    return Utils::LoadPlayerPrefsToListBoughtInfo<BoughtInfo>(PlayerPrefKey::SpendingProfile);
}

// Rewrites the whole text. Repeated purchases stay separate entries and each counts towards the
// spending.
void SpendingHistory::Append(const BoughtInfo& purchase)
{
    std::string text;
    for (const BoughtInfo& entry : Read())
        text += entry.ToSaveString() + ";";
    text += purchase.ToSaveString() + ";";
    Preferences::SetString(PlayerPrefKey::SpendingProfile, text);
}

// The end is exclusive: a purchase of March 1 counts through March 30 and drops out at midnight on
// March 31. One dated after `now` does not count.
std::vector<BoughtInfo> SpendingHistory::InWindow(const std::vector<BoughtInfo>& history, DateTime now)
{
    std::vector<BoughtInfo> window;
    for (const BoughtInfo& entry : history) {
        // An entry whose date did not read counts for no window.
        if (entry.TimePurchased != DateTime{} && now >= entry.TimePurchased &&
            now < entry.TimePurchased.AddDays(WindowDays))
            window.push_back(entry);
    }
    return window;
}

int SpendingHistory::SpendingUsdInt100(const std::vector<BoughtInfo>& window,
                                       const std::vector<ShopItemData>& catalogue)
{
    return std::accumulate(window.begin(), window.end(), 0,
                           [&](int sum, const BoughtInfo& entry) { return sum + entry.GetCost(catalogue); });
}

SpendingProfile CalculateSpendingProfile(const std::vector<SpendingProfile>& table, int usd)
{
    for (const SpendingProfile& row : table) {
        if (row.From * 100 < usd && usd <= row.To * 100)
            return row;
    }
    // A sum outside all rows, even one above the highest, gets the first row.
    return table.empty() ? SpendingProfile{} : table.front();
}

} // namespace quorvel
