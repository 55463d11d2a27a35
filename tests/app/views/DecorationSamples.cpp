/*
 * Brings the game to moments of its decoration feature, one per entry of the table at the end: the
 * store, the collection, a purchase, the free gift, the tutorial and the sale. The entries share
 * three helpers that put a player in the store, start a sale or walk the tutorial, and then add
 * the taps that set them apart. State goes in through singletons such as DecorationManager and
 * UserProfile, so it has to be in place before the screen that reads it opens. The waits between
 * taps let the screens catch up.
 */
#include "app/views/ViewSample.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"
#include "platform/local/LocalReachability.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/decoration/DecorationPopups.h"
#include "progression/decoration/DecorationSetting.h"
#include "progression/decoration/UIDecoration.h"
#include "progression/decoration/UIPopupConfirmDecor.h"
#include "progression/leaderboards/LeaderboardManager.h"
#include "support/driver/Progress.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {
namespace {

/// A player with coins who wears a tile and a background of their own, on the decoration store.
void OpenStore(Player& player, const char* groupTab)
{
    // The order is own first, then wear: each id is added to the player's decorations before the
    // tile or background with that id is put on.
    DecorationManager& decoration = *DecorationManager::Instance();
    decoration.AddDecorationId(DecorGroup::Tile, 9);
    decoration.ChangeTile(9);
    decoration.AddDecorationId(DecorGroup::Background, 5);
    decoration.GetBackground(5, false);
    decoration.ChangeName("Wordsmith");
    UserProfile::Instance()->SetCoin(1200);
    // Second on the world's board of all time: the card wears that trophy.
    UserProfile::Instance()->SetBrilliancePoint(9852);
    // The rank is written straight into the manager, so the card needs no answer from a
    // leaderboard service. It is set before the store opens, as the card is drawn from it.
    LeaderboardManager::Instance()->UserRankTemp = 2;
    UIWrapper::OpenDecoration(false, false);
    player.GetDevice().Wait(1);
    // The tab comes from the caller, so the same player can be shown on Tiles or on Backgrounds.
    // The longer wait after the tap lets the tab's contents settle.
    player.Tap(groupTab);
    player.GetDevice().Wait(2);
}

/// A taught player on the first day of a sale, its pictures in.
void StartSale(Player& player)
{
    DecorationManager& decoration = *DecorationManager::Instance();
    // The finished tutorial is recorded twice, in the stored preference and in the manager's own
    // flag, because the manager is already running when the preference changes.
    Preferences::SetInt("DecorTutFinishedKey", 1);
    decoration.IsFinishedTutorialFlag = true;
    decoration.TimelineConfig.AddEventToday("ds_harbour", Time::Now().Date());
    // The event has to be in the timeline before the schedule is refreshed, since it is the
    // refresh that takes up today's event.
    decoration.RefreshSchedule();
    player.WaitUntil([&decoration] { return decoration.IsEventWorking(); }, "the sale and its pictures", 60);
}

/// A player who reached decoration and took its gift, led through the tutorial as far as `until`.
void TeachUntil(Player& player, DecorTutorialStep until)
{
    // Reaching the unlock level comes first. The tutorial is then reset and the main menu's check
    // called by hand, which brings up the gift that the next tap collects.
    ReachLevel(player, DecorationSetting::LevelUnlockDecoration);
    DecorationManager& decoration = *DecorationManager::Instance();
    decoration.ResetTutorial();
    decoration.HandleCheckDecorationMainMenu();
    player.Tap("Collect");
    // Collecting the gift moves the tutorial on only after a while, so the walk starts from a
    // known step instead of a fixed delay.
    player.WaitUntil([&decoration] { return decoration.TutStep() == DecorTutorialStep::Step2; }, "the tutorial");
    // Each tap is what the step's arrow points at.
    for (const char* target : {"Decoration", "DecorLilac dawn", "Tiles", "DecorLagoon", "Continue", "Store"}) {
        player.GetDevice().Wait(1);
        // The walk stops on the step the manager reports, not on a count of taps. For Step2 the
        // first check already holds and nothing is tapped; for Step3 the loop taps Decoration and
        // goes on until the manager reports Step3 or later. The steps are compared with >=, so
        // their order in the enum matters.
        if (decoration.TutStep() >= until)
            break;
        player.Tap(target);
    }
    // Gives the step just reached time to draw its arrow and text before the sample is taken.
    player.GetDevice().Wait(1.5f);
}

// Each entry names the view it shows, gives the sample a name and holds the function that leads a
// player there. Several entries may share one view, so the name is what tells them apart.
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
         // The purse is emptied to 100 only after OpenStore, which sets 1200 coins itself and
         // would overwrite an earlier value.
         UserProfile::Instance()->SetCoin(100);
         player.Tap("Pine dusk");
         player.GetDevice().Wait(2);
     }},
    {UIType::DecorationUI, "decoration-store-sale",
     [](Player& player) {
         // The sale has to be working before the store opens, so that the store is built with it.
         StartSale(player);
         OpenStore(player, "Backgrounds");
     }},
    {UIType::DecorFreeGift, "decoration-free-gift",
     [](Player& player) {
         ReachLevel(player, DecorationSetting::LevelUnlockDecoration);
         DecorationManager::Instance()->ResetTutorial();
         DecorationManager::Instance()->HandleCheckDecorationMainMenu();
         player.GetDevice().Wait(2);
     }},
    {UIType::UIDecorTutorial, "decoration-tutorial-button",
     [](Player& player) { TeachUntil(player, DecorTutorialStep::Step2); }},
    {UIType::UIDecorTutorial, "decoration-tutorial-background",
     [](Player& player) { TeachUntil(player, DecorTutorialStep::Step3); }},
    {UIType::UIDecorTutorial, "decoration-tutorial-name",
     [](Player& player) { TeachUntil(player, DecorTutorialStep::Step6); }},
    {UIType::UIDecorTutorial, "decoration-tutorial-store-tab",
     [](Player& player) { TeachUntil(player, DecorTutorialStep::Step7); }},
    {UIType::UIDecorTutorial, "decoration-tutorial-store",
     [](Player& player) { TeachUntil(player, DecorTutorialStep::Step8); }},
    {UIType::UIPopupDecorEffect, "decoration-effect",
     [](Player& player) {
         // This buys the tile for real: pick it, buy it, then choose to use it at once. The last
         // wait is only 0.3, to stop while the effect is still playing.
         OpenStore(player, "Tiles");
         player.Tap("DecorMint");
         player.Tap("Buy");
         player.GetDevice().Wait(1);
         player.Tap("UseNow");
         player.GetDevice().Wait(0.3f);
     }},
    {UIType::PopupMessage, "decoration-background-offline",
     [](Player& player) {
         DecorationManager& decoration = *DecorationManager::Instance();
         // The served catalogue's first extra background, whose full-size picture is only on the server.
         player.WaitUntil([&decoration] { return decoration.GetBGDecorationData().size() > 19; },
                          "the served catalogue", 60);
         // The player owns background 19 but has not put it on yet, so its full-size picture is
         // still to be fetched when it is asked for below.
         decoration.AddDecorationId(DecorGroup::Background, 19);
         UIWrapper::OpenDecoration(false, false);
         player.Tap("Collection");
         player.Tap("Tiles");
         // The connection is cut only now, after the catalogue has been served and the collection
         // opened, because both come before the failure to be shown. The cast needs the platform
         // to be running with a LocalReachability.
         std::dynamic_pointer_cast<LocalReachability>(Platform().reachability)->SetReachable(false);
         decoration.GetBackground(19, false);
         // Checking the text ties the sample to the offline message, not just to some
         // PopupMessage.
         player.Expect("Please connect to the internet");
         player.GetDevice().Wait(3);
     }},
    {UIType::UIDecorSalePopUp, "decoration-sale-popup",
     [](Player& player) {
         StartSale(player);
         // Calls the introduction directly, which spares the sample from playing up to the moment
         // when the game would start it.
         DecorationManager::Instance()->TriggerIntroduceFlow();
         player.GetDevice().Wait(2);
     }},
};

} // namespace
} // namespace quorvel
