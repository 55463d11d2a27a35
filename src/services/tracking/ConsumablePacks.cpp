/*
 * Follows bought packs from purchase to last use, to tell the analytics how long their contents
 * lasted. A purchase copies the product's amounts into a new pack at the end of the list; each use
 * then walks the list from the front, lowers the counts and collects the positions of packs that
 * are empty. Those are reported and erased, and the list is written to its file. The saving flag
 * ties the steps together: changes set it, and only a successful write clears it. Load replaces
 * the whole list, so it belongs before the first purchase or use.
 */
#include "services/tracking/ConsumablePacks.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/profile/UserProfile.h"
#include "services/ports/ShopCataloguePort.h"
#include "services/tracking/TrackingMgr.h"
#include "utils/files/LiveopsUtils.h"

#include <stdexcept>

namespace quorvel {
namespace {

/// What is left of one kind in a pack; none for a kind that no pack holds.
int* Held(ComsumableIAPData& pack, ItemType kind)
{
    // The pointer lets ConsumeItem test and lower the same field without a second switch.
    switch (kind) {
    case ItemType::HINT: return &pack.HintNum;
    case ItemType::BULLEYES: return &pack.Bullseye;
    case ItemType::FIRECRACK: return &pack.FirecrackerNum;
    case ItemType::COIN: return &pack.Coin;
    case ItemType::BEES: return &pack.BeeNum;
    case ItemType::TOKEN: break;
    }
    return nullptr;
}

bool IsUsedUp(const ComsumableIAPData& pack)
{
    return pack.BeeNum <= 0 && pack.HintNum <= 0 && pack.FirecrackerNum <= 0 && pack.Bullseye <= 0 && pack.Coin <= 0;
}

// The level to report, 1 while there is no profile.
int HighestLevel()
{
    Ref<UserProfile> profile = UserProfile::Instance();
    return profile ? profile->HighestLevel() : 1;
}

} // namespace

void ConsumablePacks::Load()
{
    // Cleared before reading, so that packs from an earlier load do not survive a file that is
    // missing or cannot be read.
    packs.clear();
    const std::optional<std::string> text = LiveopsUtils::LoadDataFromFile(FileTrackingConsumableIAP);
    if (!text || text->empty())
        return;
    Result<ListComsumableIAPData> read = FromJson<ListComsumableIAPData>(*text);
    if (!read) {
        Log::Warning("The bought packs' file cannot be read: " + read.Message());
        return;
    }
    packs = std::move(read->ArrComsumableIAPData);
}

void ConsumablePacks::SaveComsumableIAPData()
{
    if (!needsSaving)
        return;
    try {
        LiveopsUtils::SaveDataToFile(ToJson(ListComsumableIAPData{.ArrComsumableIAPData = packs}),
                                     FileTrackingConsumableIAP);
        // Reached only when the write did not throw.
        needsSaving = false;
    } catch (const std::runtime_error& error) {
        // The flag stays, so the next save tries again.
        Log::Error(std::string("The bought packs cannot be saved: ") + error.what());
    }
}

void ConsumablePacks::PurchaseSucceeded(const std::string& productId)
{
    if (!TrackingMgr::IsServiceAvailable())
        return;
    if (IsBound<ShopCataloguePort>())
        catalogue = Port<ShopCataloguePort>().GetPackages();
    const ShopCataloguePort& shop = Port<ShopCataloguePort>();
    // A product that only removes ads has no contents to use up, so it opens no pack even when its
    // id matches.
    const auto product = std::ranges::find_if(
        catalogue, [&](const ShopItemData& item) { return item.SKU == productId && !shop.IsJustRemoveAds(item); });
    if (product == catalogue.end())
        return;
    const auto dot = productId.find_last_of('.');
    // An id such as "com.example.pack1" is kept as "pack1"; one without a dot is kept whole.
    packs.push_back({.ProductId = dot == std::string::npos ? productId : productId.substr(dot + 1),
                     .DatePurchased = Time::Now().ToShortDateString(),
                     .LevelWhenPuchased = HighestLevel(),
                     .ExactDaysCount = 0,
                     .BeeNum = product->Bees,
                     .HintNum = product->Hints,
                     .FirecrackerNum = product->MultiHints,
                     .Bullseye = product->DirectedHints,
                     .Coin = product->Coins});
    needsSaving = true;
    SaveComsumableIAPData();
}

void ConsumablePacks::ConsumeItem(ItemType kind, int amount)
{
    // A use is never a gain: a negative amount would fill the packs again.
    if (packs.empty() || amount < 0)
        return;
    // Set before the walk, so it holds even when no pack has anything of this kind.
    needsSaving = true;
    const std::string today = Time::Now().ToShortDateString();
    std::vector<std::size_t> usedUp;
    // With packs of 3 and 5 hints, a use of 4 empties the first, leaves an amount of 1, and takes
    // the second to 4.
    for (std::size_t position = 0; position < packs.size(); ++position) {
        ComsumableIAPData& pack = packs[position];
        if (int* held = Held(pack, kind); held && *held > 0) {
            // Several uses on one day raise the count once, because the date is stored along with
            // it.
            if (pack.DateExactConsume != today) {
                ++pack.ExactDaysCount;
                pack.DateExactConsume = today;
            }
            // Strictly more, so that a pack emptied exactly goes on to the used-up check below. A
            // pack that keeps something cannot be used up, so the walk may stop here.
            if (*held > amount) {
                *held -= amount;
                break;
            }
            amount -= *held;
            *held = 0;
        }
        // Also reached by packs that hold nothing of this kind. The positions come out ascending,
        // which the reversed walk below relies on.
        if (IsUsedUp(pack))
            usedUp.push_back(position);
    }
    // From the last back, so that dropping one moves none of the others.
    for (auto position = usedUp.rbegin(); position != usedUp.rend(); ++position)
        Report(*position);
    // The file is written once for all the packs of this use, and not for a use that only lowered
    // counts.
    if (!usedUp.empty())
        SaveComsumableIAPData();
}

void ConsumablePacks::Report(std::size_t position)
{
    const ComsumableIAPData& pack = packs[position];
    const std::optional<DateTime> purchased = DateTime::Parse(pack.DatePurchased);
    // Unreported, the pack stays and is reported at a later use that walks over it.
    if (!purchased || !TrackingMgr::IsServiceAvailable())
        return;
    const int level = HighestLevel();
    // The days count both ends: the purchase is taken at midnight, so a pack bought on the 3rd and
    // finished on the 5th gives 2 + 1 = 3. Levels are the difference alone, 0 when none was
    // gained.
    TrackingMgr::Send("FINISH_CONSUMABLE_PACK", {{"product_id", pack.ProductId},
                                                 {"total_days_count", (Time::Now() - purchased->Date()).Days() + 1},
                                                 {"total_levels_count", level - pack.LevelWhenPuchased},
                                                 {"exact_days_count", pack.ExactDaysCount},
                                                 {"level_max", level}});
    // Erased last, since the reference above points into the vector and the event is built from
    // it.
    packs.erase(packs.begin() + std::ptrdiff_t(position));
}

} // namespace quorvel
