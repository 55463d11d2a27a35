#pragma once

#include "engine/core/DateTime.h"
#include "engine/data/Record.h"
#include "game/profile/ShopItemData.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvel {

/// One row of the table of spending profiles. A profile applies to a 30-day spending strictly above From dollars and
/// at most To dollars.
struct SpendingProfile {
    std::string Name;
    int Index = 0;
    int From = 0;
    int To = 0;
    /// Loop-bundle offers before less-offer mode starts.
    int OfferCounter = 0;
    /// Seconds, each.
    int TimeLimit = 0;
    int WaitInterval = 0;
    int LongWaitInterval = 0;
};
QUORVEL_RECORD(SpendingProfile, Name, Index, From, To, OfferCounter, TimeLimit, WaitInterval, LongWaitInterval)

struct MonetizationData {
    std::vector<SpendingProfile> SpendingProfileData;
};
QUORVEL_RECORD(MonetizationData, SpendingProfileData)

namespace LiveOpsMonetizationConfig {

inline constexpr auto FileMonetizationDataLocal = "monetization_data_local";
inline constexpr auto MonetizationCloudFile = "monetization_config_android";

std::vector<SpendingProfile> GetSpendingProfileDefault();

} // namespace LiveOpsMonetizationConfig

/// One purchase of the history: "coins760-03/14/2027".
struct BoughtInfo {
    std::string ShortSKU;
    /// Midnight of the purchase's day; the earliest moment when the stored date did not read.
    DateTime TimePurchased;

    /// The short id, "-" and the day as "MM/dd/yyyy", whatever the device's culture.
    std::string ToSaveString() const;
    /// Splits at the last "-", so that a short id may hold one.
    static BoughtInfo FromCustomFormat(std::string_view text);
    /// The price of the first product of the catalogue with that short id, in cents; 0 for none.
    int GetCost(const std::vector<ShopItemData>& catalogue) const;

    bool operator==(const BoughtInfo&) const = default;
};

namespace SpendingHistory {

/// The preferences text under "SpendingProfile": each entry followed by ";".
std::vector<BoughtInfo> Read();
void Append(const BoughtInfo& purchase);
/// The entries whose 30 days hold `now`.
std::vector<BoughtInfo> InWindow(const std::vector<BoughtInfo>& history, DateTime now);
int SpendingUsdInt100(const std::vector<BoughtInfo>& window, const std::vector<ShopItemData>& catalogue);

} // namespace SpendingHistory

/// The first row with From x 100 < usd <= To x 100, in table order; else the first row.
SpendingProfile CalculateSpendingProfile(const std::vector<SpendingProfile>& table, int usd);

} // namespace quorvel
