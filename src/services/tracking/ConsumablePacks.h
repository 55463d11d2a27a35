#pragma once

#include "engine/data/Record.h"
#include "game/hubs/GameTypes.h"
#include "game/profile/ShopItemData.h"

#include <string>
#include <vector>

namespace quorvel {

/// One bought pack: what is left of it, and since when it is used.
struct ComsumableIAPData {
    /// The store id's part after its last dot.
    std::string ProductId;
    /// Short date texts, "MM/dd/yyyy"; the last day of use is empty until the first.
    std::string DatePurchased;
    std::string DateExactConsume;
    int LevelWhenPuchased = 0;
    /// Distinct days on which something of the pack was used.
    int ExactDaysCount = 0;
    int BeeNum = 0;
    int HintNum = 0;
    int FirecrackerNum = 0;
    int Bullseye = 0;
    int Coin = 0;
};
QUORVEL_RECORD(ComsumableIAPData, ProductId, DatePurchased, DateExactConsume, LevelWhenPuchased, ExactDaysCount, BeeNum,
               HintNum, FirecrackerNum, Bullseye, Coin)

struct ListComsumableIAPData {
    /// Oldest first.
    std::vector<ComsumableIAPData> ArrComsumableIAPData;
};
QUORVEL_RECORD(ListComsumableIAPData, ArrComsumableIAPData)

/// How long the contents of each bought pack last: every use of coins or items is taken from the open packs, oldest
/// first, and a pack used up is reported as "FINISH_CONSUMABLE_PACK" and dropped. The packs are kept in a file of the
/// data folder; a use that empties no pack is kept only in memory until the next save.
class ConsumablePacks {
public:
    static constexpr auto FileTrackingConsumableIAP = "file_consum_iap";

    /// A missing, empty or unreadable file gives no packs.
    void Load();
    /// Opens a pack for a bought product of the catalogue, while the analytics service is available.
    void PurchaseSucceeded(const std::string& productId);
    void ConsumeItem(ItemType kind, int amount);
    /// Writes the packs when something changed since the last save.
    void SaveComsumableIAPData();

    const std::vector<ComsumableIAPData>& Packs() const { return packs; }

private:
    /// Reports a used-up pack and drops it; one whose date cannot be read, or that cannot be reported now, stays.
    void Report(std::size_t position);

    std::vector<ComsumableIAPData> packs;
    bool needsSaving = false;
    std::vector<ShopItemData> catalogue;
};

} // namespace quorvel
