#include "app/views/ViewSample.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/profile/UserProfile.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/decoration/UIDecoration.h"
#include "progression/decoration/UIPopupConfirmDecor.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {
namespace {

/// A player with coins who wears a tile and a background of their own, on the decoration store.
void OpenStore(Player& player, const char* groupTab)
{
    DecorationManager& decoration = *DecorationManager::Instance();
    decoration.AddDecorationId(DecorGroup::Tile, 9);
    decoration.ChangeTile(9);
    decoration.AddDecorationId(DecorGroup::Background, 5);
    decoration.GetBackground(5, false);
    decoration.ChangeName("Wordsmith");
    UserProfile::Instance()->SetCoin(1200);
    UIWrapper::OpenDecoration(false, false);
    player.GetDevice().Wait(1);
    player.Tap(groupTab);
    player.GetDevice().Wait(2);
}

/// A taught player on the first day of a sale, its pictures in.
void StartSale(Player& player)
{
    DecorationManager& decoration = *DecorationManager::Instance();
    Preferences::SetInt("DecorTutFinishedKey", 1);
    decoration.IsFinishedTutorialFlag = true;
    decoration.TimelineConfig.AddEventToday("ds_harbour", Time::Now().Date());
    decoration.RefreshSchedule();
    player.WaitUntil([&decoration] { return decoration.IsEventWorking(); }, "the sale and its pictures", 60);
}

const ViewSample Samples[] = {
    {UIType::DecorationUI, "decoration-store-tiles", [](Player& player) { OpenStore(player, "Tiles"); }},
    {UIType::DecorationUI, "decoration-store-backgrounds", [](Player& player) { OpenStore(player, "Backgrounds"); }},
    {UIType::DecorationUI, "decoration-collection",
     [](Player& player) {
         OpenStore(player, "Tiles");
         player.Tap("Collection");
         player.GetDevice().Wait(2);
     }},
    {UIType::UIPopupConfirmDecor, "decoration-confirm",
     [](Player& player) {
         OpenStore(player, "Tiles");
         player.Tap("Mint");
         player.GetDevice().Wait(2);
     }},
    {UIType::UIPopupConfirmDecor, "decoration-not-enough-coins",
     [](Player& player) {
         OpenStore(player, "Backgrounds");
         UserProfile::Instance()->SetCoin(100);
         player.Tap("Pine dusk");
         player.GetDevice().Wait(2);
     }},
    {UIType::DecorationUI, "decoration-store-sale",
     [](Player& player) {
         StartSale(player);
         OpenStore(player, "Backgrounds");
     }},
    {UIType::UIDecorSalePopUp, "decoration-sale-popup",
     [](Player& player) {
         StartSale(player);
         DecorationManager::Instance()->TriggerIntroduceFlow();
         player.GetDevice().Wait(2);
     }},
};

} // namespace
} // namespace quorvel
