// Coins and items earned and spent, the balances at a purchase, and the piggy bank.

#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "services/tracking/TrackingMgr.h"

namespace quorvel {
namespace {

// The player's level for the events below, read when an event is sent; 1 while there is no
// profile.
int HighestLevel()
{
    Ref<UserProfile> profile = UserProfile::Instance();
    return profile ? profile->HighestLevel() : 1;
}

/// The store id's part after its last dot.
std::string ProductId(const std::string& storeId)
{
    // "com.example.coins5" gives "coins5", and an id without a dot comes back unchanged.
    const auto dot = storeId.rfind('.');
    return dot == std::string::npos ? storeId : storeId.substr(dot + 1);
}

} // namespace

void TrackingMgr::InitTrackingResourcesCurrency()
{
    // One owner holds all three handlers, so they are attached and released together.
    Lifetime& owner = AddGroup("ResourcesCurrency");
    // The two last numbers of the event are not sent. Profile and core are looked up at each event
    // and not captured, so the handler works before either exists: level and chapter are then sent
    // as 1.
    GameE().VirtualCurrencyEarn.Add(owner, [](const std::string& from, const std::string& name, int value, int, int) {
        Ref<GameCore> core = GameCore::Instance();
        Send("earn_virtual_currency", {{"from", from},
                                       {"virtual_currency_name", name},
                                       {"value", value},
                                       {"level", HighestLevel()},
                                       {"chapter", core ? core->GetHighestChapter() : 1}});
    });
    GameE().VirtualCurrencySpend.Add(owner, [](const std::string& name, int value, const std::string& to, int) {
        Send("spend_virtual_currency",
             {{"virtual_currency_name", name}, {"value", value}, {"to", to}, {"level", HighestLevel()}});
    });
    GameE().SpendingContext.Add(owner, [](const std::string& productId, float price, float spentIn30Days) {
        Ref<UserProfile> profile = UserProfile::Instance();
        Ref<GameCore> core = GameCore::Instance();
        if (!profile || !core)
            return;
        // The balances are read while the event is handled. They are those from before the
        // purchase only as long as the event is raised before the bought goods are added. The
        // level comes from the core here, not from the helper above.
        Send("SPENDING_CONTEXT", {{"product_id", ProductId(productId)},
                                  {"price", price},
                                  {"iap_spent_30d", spentIn30Days},
                                  {"day_games_finish", core->TotalGamePlayedInDay},
                                  {"currency_coin_before", profile->Coin()},
                                  {"hint_before", profile->NumberHintFree()},
                                  {"firecracker_before", profile->NumberFirecrackFree()},
                                  {"bullseye_before", profile->NumberBulleyesFree()},
                                  {"bee_before", profile->NumberBeesFree()},
                                  {"level", core->GetHighestLevel()}});
    });
}

void TrackingMgr::InitTrackingPiggyBank()
{
    // The group has a single handler, so its new owner is passed straight on. The piggy's number
    // is sent as its id.
    GameE().TrackingPiggyBankCollect.Add(AddGroup("PiggyBank"), [](const std::string& type, int number) {
        Send("PIGGY_COLLECT", {{"piggy_type", type}, {"piggy_id", number}, {"level", HighestLevel()}});
    });
}

} // namespace quorvel
