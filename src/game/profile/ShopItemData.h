#pragma once

#include "engine/data/Record.h"

#include <optional>
#include <string>

namespace quorvel {

struct LevelRule {
    int Relation = 0;
    /// The level.
    int ValueInt = 0;
};
QUORVEL_RECORD(LevelRule, Relation, ValueInt)

struct BundleRule {
    LevelRule Level;
};
QUORVEL_RECORD(BundleRule, Level)

/// A product of the shop's catalogue.
struct ShopItemData {
    int Tier = 0;
    /// The spending tier of an offer, and its place in that tier's rotation.
    int TierAndroid = 0;
    int IndexTier = 0;
    bool IsLoopBundle = false;
    bool IsMilestoneOffer = false;
    bool IsLoopBundleV2 = false;
    bool IsOneTimeOffer = false;
    bool IsHolidayOffer = false;
    bool IsCustomPackage = false;
    std::string Name;
    bool Active = true;
    bool Special = false;
    std::string Description;
    /// In US cents.
    int Cost = 0;
    std::string Icon;
    std::string Background;
    std::string Bonus;
    int Order = 0;
    std::string SKU;
    bool Consumable = false;
    bool RemovesAds = false;
    std::string Badge;
    std::string BadgeIcon = "BadgeIcon";
    int Coins = 0;
    int Bees = 0;
    int Hints = 0;
    /// Firecrackers.
    int MultiHints = 0;
    /// Bullseyes.
    int DirectedHints = 0;
    int IndexLoopBundle = 0;
    std::optional<BundleRule> Rules;
    /// In seconds, both.
    int Cooldown = 0;
    int Duration = 0;
    std::string localPrice;
    std::string Currency;

    bool IsPiggyBank() const;
    /// Counts one more purchase under "own" + Name, which the cloud save's shop record carries.
    void OnPurchase() const;
    /// The store's own price text when it is known, else the price in dollars.
    std::string LocalePrice() const;
};
QUORVEL_RECORD(ShopItemData, Tier, TierAndroid, IndexTier, IsLoopBundle, IsMilestoneOffer, IsLoopBundleV2,
               IsOneTimeOffer, IsHolidayOffer, IsCustomPackage, Name, Active, Special, Description, Cost, Icon,
               Background, Bonus, Order, SKU, Consumable, RemovesAds, Badge, BadgeIcon, Coins, Bees, Hints, MultiHints,
               DirectedHints, IndexLoopBundle, Rules, Cooldown, Duration, localPrice, Currency)

} // namespace quorvel
