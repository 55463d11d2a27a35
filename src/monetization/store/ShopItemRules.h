#pragma once

#include "engine/core/DateTime.h"
#include "game/profile/ShopItemData.h"

#include <cstdint>
#include <optional>
#include <string>

// The offer state of a catalogue product: its start time and purchases kept in the preferences, and what follows from
// them. Keys are the prefix followed by the product's name.

namespace quorvel::ShopItemRules {

inline constexpr auto OwnPrefix = "own";
inline constexpr auto StartPrefix = "start_bundle";

/// A local moment as the 64-bit text of "start_bundle": UTC ticks since year 1, bit 63 set for a local time.
std::string ToBinaryText(DateTime local);
/// Nothing for a text that is not such a number.
std::optional<DateTime> FromBinaryText(std::string_view text);

DateTime TimeStartBundle(const ShopItemData& product);
void SaveTimeStartBundle(const ShopItemData& product);
/// Whole seconds since the start time; huge for a product that never started.
std::int64_t ElapsedSeconds(const ShopItemData& product);
void ShowBundle(const ShopItemData& product);
bool DidPurchases(const ShopItemData& product);

bool IsJustRemoveAds(const ShopItemData& product);
bool IsRemoveAdsSale299(const ShopItemData& product);
bool IsShopItem(const ShopItemData& product);
bool IsAvaiable(const ShopItemData& product);
bool IsAvaliableAdsSale299(const ShopItemData& product);
bool IsWelcomeAndMilestoneBundleActive(const ShopItemData& product, const std::string& nameMilestone);
bool IsLoopBundleV2Active(const ShopItemData& product, int index);
/// The current spending profile's TimeLimit, after refreshing the profile.
std::int64_t GetLoopOfferV2Duration();
/// A holiday product activated for today's event, not bought, and within the event's dates.
bool IsHolidayOfferActive(const ShopItemData& product);
bool CheckIfCanRenew(const ShopItemData& product);
bool IsSpecialBundleNotShowed(const ShopItemData& product);
/// A first-generation loop bundle of that index, past its level gate and within its window.
bool IsLoopBundleActive(const ShopItemData& product, int index);
/// A special bundle not yet bought, asked at the highest level, within its window.
bool IsClubOffer(const ShopItemData& product, int levelCheck);
/// The shop's kind rank.
int GetTypeOrder(const ShopItemData& product);

} // namespace quorvel::ShopItemRules
