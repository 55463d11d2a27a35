/*
 * Decides from a product's catalogue fields, the player's highest level and the stored start time
 * and purchase count whether an offer is open, may start again or has ended. Most rules compare
 * ElapsedSeconds with a duration, so SaveTimeStartBundle must have run before such a window can be
 * open. Some questions also act: IsAvaliableAdsSale299 and CheckIfCanRenew may start a window and
 * announce the sale.
 */
#include "monetization/store/ShopItemRules.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/CloudSavePort.h"
#include "monetization/store/LiveOpsMonetizationManager.h"
#include "monetization/store/SpecialBundleMgr.h"
#include "utils/logging/LogStrings.h"

#include <charconv>
#include <limits>

namespace quorvel::ShopItemRules {
namespace {

constexpr std::uint64_t LocalKind = std::uint64_t{1} << 63;
// 2^62 is about 4.6e18, above the ticks at the end of year 9999 (about 3.2e18), so a shifted value
// can be told from a plain one by size alone.
constexpr std::int64_t NegativeOffset = std::int64_t{1} << 62;

int Level()
{
    const Ref<GameCore> core = GameCore::Instance();
    return core ? core->GetHighestLevel() : 0;
}

// A product without rules gives 0, which would read as open to nearly everyone, so callers test
// product.Rules themselves before they compare.
int Gate(const ShopItemData& product)
{
    return product.Rules ? product.Rules->Level.ValueInt : 0;
}

bool StartsWith(const std::string& name, std::string_view prefix)
{
    return name.starts_with(prefix);
}

} // namespace

// Setting bit 63 makes the signed number negative: 5 ticks become the text -9223372036854775803.
// Negative ticks are shifted up first, because their own bit 63 is already set and could not carry
// the mark.
std::string ToBinaryText(DateTime local)
{
    std::int64_t ticks = Time::ToUtc(local).Ticks();
    if (ticks < 0)
        ticks += NegativeOffset;
    return std::to_string(static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | LocalKind));
}

std::optional<DateTime> FromBinaryText(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number: "12x" stops early and an empty text fails to parse, and
    // both give nothing.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    const auto bits = static_cast<std::uint64_t>(value);
    const bool isLocal = (bits & LocalKind) != 0;
    auto ticks = static_cast<std::int64_t>(bits & ~LocalKind);
    // A moment just after year 1 in a zone ahead of UTC was stored with 2^62 added.
    if (isLocal && ticks > DateTime::MaxValue().Ticks())
        ticks -= NegativeOffset;
    if (ticks < 0 || ticks > DateTime::MaxValue().Ticks())
        return std::nullopt;
    const DateTime utc = DateTime::FromTicks(ticks, DateTimeKind::Utc);
    return isLocal ? Time::ToLocal(utc) : utc;
}

// An unreadable text counts like a missing one, as never started. Callers test for that by
// comparing with DateTime{}.
DateTime TimeStartBundle(const ShopItemData& product)
{
    const std::string text = Preferences::GetString(StartPrefix + product.Name);
    if (text.empty())
        return {};
    return FromBinaryText(text).value_or(DateTime{});
}

void SaveTimeStartBundle(const ShopItemData& product)
{
    Preferences::SetString(StartPrefix + product.Name, ToBinaryText(Time::Now()));
    Port<CloudSavePort>().SetIsShopDataChanged(true);
}

// A product that never started counts from year 1, which gives over 60 billion seconds. That
// overflows 32 bits, so the result and the sums compared with it must stay 64-bit.
std::int64_t ElapsedSeconds(const ShopItemData& product)
{
    return static_cast<std::int64_t>((Time::Now() - TimeStartBundle(product)).TotalSeconds());
}

// Raises the sale event with the seconds left, for example 3000 for a duration of 3600 after 600
// seconds. Start times must be saved before this call, or nothing is left to announce.
void ShowBundle(const ShopItemData& product)
{
    Log::Info("[ShopItemView] SHOW BUNDLE ......... " + product.Name);
    if (product.Duration <= 0)
        return;
    if (const std::int64_t left = product.Duration - ElapsedSeconds(product); left > 0)
        GameE().OnHasSaleInShop(left);
}

bool DidPurchases(const ShopItemData& product)
{
    return Preferences::GetInt(OwnPrefix + product.Name) > 0;
}

bool IsJustRemoveAds(const ShopItemData& product)
{
    return product.RemovesAds && product.Bees <= 0 && product.Hints <= 0 && product.MultiHints <= 0 &&
           product.DirectedHints <= 0 && product.Coins <= 0;
}

bool IsRemoveAdsSale299(const ShopItemData& product)
{
    return product.Name == "removeadssale";
}

bool IsShopItem(const ShopItemData& product)
{
    return product.Active && !product.Special && !product.IsLoopBundle && !product.IsMilestoneOffer &&
           !product.IsLoopBundleV2 && !product.IsHolidayOffer && !product.IsCustomPackage;
}

// The level must be above the gate, so a gate of 10 opens at level 11. The loop V2 and holiday
// rules already open at 10.
bool IsAvaiable(const ShopItemData& product)
{
    return product.Active && product.Special && !DidPurchases(product) && product.Rules && Level() > Gate(product) &&
           product.Duration > 0 && ElapsedSeconds(product) < product.Duration;
}

// The first call for a product with a duration starts its window, so asking is not free of
// effects. Later calls only compare the time, and each positive answer announces the sale again.
bool IsAvaliableAdsSale299(const ShopItemData& product)
{
    if (product.IsLoopBundle || !product.Active || DidPurchases(product))
        return false;
    const bool neverStarted = TimeStartBundle(product) == DateTime{};
    bool available = false;
    if (neverStarted && product.Duration > 0) {
        SaveTimeStartBundle(product);
        available = true;
    } else {
        available = !neverStarted && ElapsedSeconds(product) < product.Duration;
    }
    if (available)
        ShowBundle(product);
    return available;
}

bool IsWelcomeAndMilestoneBundleActive(const ShopItemData& product, const std::string& nameMilestone)
{
    // The purchase check guards the welcome name only; a match with nameMilestone is accepted
    // whether or not the product was bought.
    const bool named = product.Name == nameMilestone || (product.Name == "offer_welcome" && !DidPurchases(product));
    return product.IsMilestoneOffer && named && product.Duration > 0 && ElapsedSeconds(product) < product.Duration;
}

std::int64_t GetLoopOfferV2Duration()
{
    const Ref<SpecialBundleMgr> offers = SpecialBundleMgr::Instance();
    if (!offers)
        return 0;
    // The refresh must come before the read, and it can also reset the tier counters when the
    // profile has changed.
    offers->CheckSpendingProfile();
    return offers->CurrentSpendingProfile().TimeLimit;
}

bool IsLoopBundleV2Active(const ShopItemData& product, int index)
{
    if (!product.IsLoopBundleV2 || product.IndexLoopBundle != index || !product.Rules || Level() < Gate(product))
        return false;
    const std::int64_t duration = GetLoopOfferV2Duration();
    // The window's length comes from the spending profile, not from product.Duration. A duration
    // of 0, as when the manager is absent, keeps the bundle closed.
    return duration > 0 && ElapsedSeconds(product) < duration;
}

bool IsHolidayOfferActive(const ShopItemData& product)
{
    if (!product.IsHolidayOffer)
        return false;
    for (const std::string_view retired : {"holidayofferxmas", "holidayoffernewyear", "stpatrick01", "stpatrick02"}) {
        if (product.SKU.find(retired) != std::string::npos)
            return false;
    }
    const Ref<LiveOpsMonetizationManager> config = LiveOpsMonetizationManager::Instance();
    if (!SpecialBundleMgr::Instance() || !GameCore::Instance() || !config)
        return false;
    const auto log = [](const std::string& line) { Log::Info(LogStrings::Holiday(line)); };
    if (!product.Rules || Level() < Gate(product)) {
        log("Wrong Level Rule");
        return false;
    }
    const auto today = config->FindTodayHolidayOfferEventFromShopItemData(product);
    if (!today) {
        log("todayOffer is null");
        return false;
    }
    // SpecialBundleMgr sets both flags under this same key, one when it offers the product and one
    // on purchase. The key must be built the same way in each place.
    const std::string key = today->GeneratePrefKey(HolidaySetting::IsS02SKU(product.SKU));
    if (Preferences::GetInt(PlayerPrefKey::IsHolidayOfferActivated + key) != 1 ||
        Preferences::GetInt(PlayerPrefKey::IsHolidayOfferBought + key) != 0) {
        log(key + " not activated");
        return false;
    }
    const DateTime now = Time::Now();
    // The start moment belongs to the event and the end moment does not.
    if (now < today->StartDate || now >= today->EndDate) {
        log(key + " not in time");
        return false;
    }
    log(key + " activating!");
    return true;
}

bool CheckIfCanRenew(const ShopItemData& product)
{
    if (product.IsLoopBundle || !product.Active || !product.Special || DidPurchases(product) || !product.Rules ||
        Level() <= Gate(product))
        return false;
    const bool neverStarted = TimeStartBundle(product) == DateTime{};
    // A first start needs only a duration. A repeat needs the old window and the cooldown to have
    // passed: with 3600 and 7200 it comes after more than 10800 seconds. Without a cooldown the
    // bundle never returns.
    const bool renews = neverStarted ? product.Duration > 0
                                     : product.Cooldown > 0 && product.Duration > 0 &&
                                           ElapsedSeconds(product) > std::int64_t{product.Cooldown} + product.Duration;
    if (!renews)
        return false;
    SaveTimeStartBundle(product);
    ShowBundle(product);
    return true;
}

// The level gate is not checked here, so a bundle the player has not yet reached also counts as
// not shown.
bool IsSpecialBundleNotShowed(const ShopItemData& product)
{
    return !product.IsLoopBundle && product.Active && product.Special && !DidPurchases(product) &&
           TimeStartBundle(product) == DateTime{};
}

bool IsLoopBundleActive(const ShopItemData& product, int index)
{
    return product.IsLoopBundle && product.IndexLoopBundle == index && product.Rules && Gate(product) < Level() &&
           product.Duration > 0 && ElapsedSeconds(product) < product.Duration;
}

bool IsClubOffer(const ShopItemData& product, int levelCheck)
{
    return product.Active && product.Special && !DidPurchases(product) && product.Rules && levelCheck == Level() &&
           product.Duration > 0 && ElapsedSeconds(product) < product.Duration;
}

int GetTypeOrder(const ShopItemData& product)
{
    // The first match wins, so the order of the tests matters: a special product whose name starts
    // with "removeads" ranks -1, not 2, while a holiday or milestone prefix beats the special
    // flag.
    const std::string& name = product.Name;
    if (name == "title")
        return -99;
    if (StartsWith(name, "holidayoffer01"))
        return -4;
    if (StartsWith(name, "holidayoffer02"))
        return -3;
    if (StartsWith(name, "offer_ms") || StartsWith(name, "offer_welcome"))
        return -2;
    if (product.Special)
        return -1;
    if (StartsWith(name, "offer2tier"))
        return 1;
    if (StartsWith(name, "bundle"))
        return 3;
    if (StartsWith(name, "bees"))
        return 4;
    if (StartsWith(name, "removeads"))
        return 2;
    if (StartsWith(name, "coins"))
        return 5;
    return 99;
}

} // namespace quorvel::ShopItemRules
