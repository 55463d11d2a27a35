#include "monetization/store/SpendingProfile.h"

#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(SpendingProfile, TheDefaultTableGivesEachSpendingItsTier)
{
    const auto table = LiveOpsMonetizationConfig::GetSpendingProfileDefault();
    const struct {
        int cents;
        const char* name;
    } cases[] = {{0, "Freeloader"}, {1, "Minow"},    {299, "Minow"},   {300, "Minow"},    {301, "Dolphin"},
                 {600, "Dolphin"},  {1900, "Whale"}, {1901, "Whale2"}, {-5, "Freeloader"}};
    for (const auto& [cents, name] : cases)
        EXPECT_EQ(CalculateSpendingProfile(table, cents).Name, name) << cents;

    // A table with a gap gives its first row where no row matches.
    const std::vector<SpendingProfile> gapped{{.Name = "Ten", .From = 10, .To = 20},
                                              {.Name = "Thirty", .From = 30, .To = 40}};
    EXPECT_EQ(CalculateSpendingProfile(gapped, 0).Name, "Ten");
}

TEST(SpendingProfile, HistoryEntriesSplitAtTheLastDashInOneDateFormat)
{
    const BoughtInfo purchase{.ShortSKU = "coins760", .TimePurchased = DateTime(2027, 3, 4)};
    EXPECT_EQ(purchase.ToSaveString(), "coins760-03/04/2027");
    EXPECT_EQ(BoughtInfo::FromCustomFormat("coins760-03/04/2027"), purchase);
    const BoughtInfo dashed = BoughtInfo::FromCustomFormat("odd-id-03/04/2027");
    EXPECT_EQ(dashed.ShortSKU, "odd-id");
    EXPECT_EQ(dashed.TimePurchased, DateTime(2027, 3, 4));
    EXPECT_EQ(BoughtInfo::FromCustomFormat("coins760-someday").TimePurchased, DateTime{});
}

TEST(SpendingProfile, OnlyTheLastThirtyDaysCount)
{
    Preferences::DeleteAll();
    const std::vector<ShopItemData> catalogue{{.Cost = 299, .SKU = "coins760"}, {.Cost = 599, .SKU = "removeads599"}};
    const DateTime today(2027, 5, 31, 18);
    SpendingHistory::Append({.ShortSKU = "coins760", .TimePurchased = today.Date().AddDays(-30)});
    SpendingHistory::Append({.ShortSKU = "coins760", .TimePurchased = today.Date().AddDays(-29)});
    SpendingHistory::Append({.ShortSKU = "coins760", .TimePurchased = today.Date()});
    SpendingHistory::Append({.ShortSKU = "coins760", .TimePurchased = today.Date()});
    SpendingHistory::Append({.ShortSKU = "unknown", .TimePurchased = today.Date()});
    EXPECT_EQ(Preferences::GetString(PlayerPrefKey::SpendingProfile).substr(0, 20), "coins760-05/01/2027;");

    const std::vector<BoughtInfo> history = SpendingHistory::Read();
    ASSERT_EQ(history.size(), 5U);
    EXPECT_EQ(history[2], history[3]) << "the same product twice on a day is two equal entries";
    const std::vector<BoughtInfo> window = SpendingHistory::InWindow(history, today);
    EXPECT_EQ(window.size(), 4U) << "thirty days ago no longer counts";
    EXPECT_EQ(SpendingHistory::SpendingUsdInt100(window, catalogue), 3 * 299) << "an unknown product counts 0";

    // Every entry ends in ";": what follows the last one is no entry.
    Preferences::SetString(PlayerPrefKey::SpendingProfile, "coins760-05/01/2027;coins760-05/02/2027");
    EXPECT_THAT(SpendingHistory::Read(), testing::ElementsAre(BoughtInfo::FromCustomFormat("coins760-05/01/2027")));
    Preferences::DeleteAll();
}

} // namespace
} // namespace quorvel
