/*
 * Shows the shop, the purchase sheet and the piggy bank, each with the level, date, savings or
 * offers it depends on set beforehand. The shop samples prepare their offers first and then open
 * the shop from its button, while the piggy bank samples replace the manager's data and tell the
 * UI afterwards. In both cases the state has to be in place before the view is brought up, since
 * the opening calls carry none of it.
 */
#include "app/views/ViewSample.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/profile/ShopItemData.h"
#include "game/profile/UserProfile.h"
#include "monetization/piggy/PiggyBankManager.h"
#include "monetization/piggy/UIPiggyBank.h"
#include "monetization/store/LiveOpsMonetizationManager.h"
#include "monetization/store/ShopItemRules.h"
#include "support/driver/LiveEvents.h"
#include "support/driver/Sight.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {
namespace {

// Opens the shop as a player would, so a screen with the Coins button must be in front.
void OpenShop(Player& player)
{
    player.Tap("Coins");
    player.Expect("Shop");
}

/// Down the list until the target is in sight.
void ScrollTo(Player& player, std::string_view target)
{
    // A target already in sight needs no drag. One that is still missing after 8 drags ends the
    // loop without an error.
    for (int drag = 0; drag < 8 && !Sight().Find(target); ++drag) {
        const Vec2 stroke[] = {{0, -4}, {0, 4}};
        player.Stroke(stroke, 6);
        // Lets the list settle before the next pass looks for the target again.
        player.GetDevice().Wait(1.5f);
    }
}

// Shows the piggy bank with the given data at level 12. The data goes in first, because the UI
// update takes no argument. Fields that a caller leaves out, such as IndexUnlocked, keep their
// defaults.
void Bank(PiggyBankData data)
{
    UserProfile::Instance()->SetHighestLevel(12);
    PiggyBankManager::Instance()->ReplaceData(std::move(data));
    UIWrapper::UpdateUIPiggyBank();
}

/// The home screen's button for those savings.
void BankButton(Player& player, float savings)
{
    UserProfile::Instance()->SetHighestLevel(12);
    PiggyBankManager::Instance()->ReplaceData({.SavingCoin = savings});
    // Announced only once the new savings are in, so that whoever listens reads those and not the
    // old ones.
    GameE().PiggyBankLoaded();
    player.GetDevice().Wait(1);
}

/// On the day of a holiday event, with its pictures in and both of its products on offer.
void HolidayDay(Player& player)
{
    // The day moves first, because the pictures and today's offer are both looked up for the
    // current date.
    player.GetDevice().SkipDays(8);
    UserProfile::Instance()->SetHighestLevel(30);
    const Ref<LiveOpsMonetizationManager> config = LiveOpsMonetizationManager::Instance();
    config->RefreshHolidayPictures(false);
    WaitForTheHolidayPictures(player);
    const auto today = config->FindTodayOffer();
    for (const bool isS02 : {false, true})
        Preferences::SetInt(PlayerPrefKey::IsHolidayOfferActivated + today->GeneratePrefKey(isS02), 1);
}

const ViewSample Samples[] = {
    {UIType::ShopDisplayNew, "shop", OpenShop},
    {UIType::ShopDisplayNew, "shop-coins",
     [](Player& player) {
         OpenShop(player);
         ScrollTo(player, "Buy coins6240");
     }},
    {UIType::ShopDisplayNew, "shop-special-bundle",
     [](Player& player) {
         UserProfile::Instance()->SetHighestLevel(40);
         // The bundle's start time is saved before the shop opens. The catalogue is searched by
         // name, and other products are left as they are.
         for (const ShopItemData& product : ServiceE().GetPackages()) {
             if (product.Name == "specialbundle1")
                 ShopItemRules::SaveTimeStartBundle(product);
         }
         OpenShop(player);
     }},
    {UIType::ShopDisplayNew, "shop-holiday",
     [](Player& player) {
         HolidayDay(player);
         OpenShop(player);
     }},
    {UIType::PurchaseSheet, "purchase-sheet",
     [](Player& player) {
         OpenShop(player);
         player.Tap("Buy bundlestarter");
         player.Expect("Nothing is charged");
     }},
    {UIType::UIPiggyBank, "piggy-bank-saving", [](Player&) { Bank({.SavingCoin = 180}); }},
    {UIType::UIPiggyBank, "piggy-bank-half", [](Player&) { Bank({.IndexUnlocked = 3, .SavingCoin = 700}); }},
    {UIType::UIPiggyBank, "piggy-bank-full", [](Player&) { Bank({.IndexUnlocked = 1, .SavingCoin = 1500}); }},
    {UIType::UIPiggyBank, "piggy-bank-free", [](Player&) { Bank({.IndexUnlocked = 4, .SavingCoin = 900}); }},
    {UIType::MainMenuBtnHelper, "piggy-button-ready", [](Player& player) { BankButton(player, 700); }},
    {UIType::MainMenuBtnHelper, "piggy-button-full", [](Player& player) { BankButton(player, 1000); }},
    {UIType::PiggyBankInfo, "piggy-bank-info",
     [](Player& player) {
         // The tap needs the bank on screen, which Bank has just seen to.
         Bank({.SavingCoin = 180});
         player.Tap("PiggyInfo");
     }},
};

} // namespace
} // namespace quorvel
