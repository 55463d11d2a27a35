/*
 * Lists the pictured views of accounts, cloud saves and compensation, each with an action that
 * brings its view up. Some actions hand ready-made data to UIWrapper, others reach the view by a
 * stored key, an event or taps. ComeBackToAGift takes the longest way, through the server's
 * database and a new launch. The profile and preferences are shared state that the actions change
 * and do not put back.
 */
#include "app/views/ViewSample.h"
#include "backend/BackendController.h"
#include "backend/PopupCompensate.h"
#include "backend/cloud/AccountPopups.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "server/admin/Admin.h"
#include "server/db/Sql.h"
#include "support/driver/CloudSave.h"
#include "support/driver/Device.h"
#include "ui/framework/UIWrapper.h"
#include "utils/general/Utils.h"

namespace quorvel {
namespace {

/// The operator grants the player a gift in the inbox, as the operator's command does, and the player comes back to
/// the game: its start-up finds the gift and brings it through the popup queue.
void ComeBackToAGift(Player& player)
{
    // The grant is addressed by the user id, which is read only once the login is through.
    player.WaitUntil([] { return BackendController::Instance()->IsLoginWithBackend(); }, "no login");
    const std::string id = BackendController::Instance()->GetBackendUserId();
    // The grant is written straight into the database file in the device's data folder, without a
    // request from the game.
    auto world = server::db::Open("sqlite:" + (player.GetDevice().DataDir() / "world.sqlite3").string());
    if (!world)
        throw DriverFailure("the world does not open: " + world.Message());
    // The grant takes its time in thousandths of the timestamp's unit: a timestamp of 1800000000
    // is passed as 1800000000000.
    const Status granted = server::admin::GrantInbox(**world, Utils::ConvertToTimestamp(Time::Now()) * 1000, id,
                                                     {{"Coin", 300}, {"NumberHintFree", 2}},
                                                     "Sorry for the trouble yesterday. Here is a little something.");
    // Thrown here so that the failure names its cause; otherwise the wait below would only say
    // that the gift did not come.
    if (!granted)
        throw DriverFailure("the gift is not granted: " + granted.Message());
    player.GetDevice().Launch();
    player.WaitUntil([] { return UIWrapper::IsUIOpening(UIType::PopupCompensate); }, "the gift did not come");
    player.GetDevice().Wait(1);
}

const ViewSample Samples[] = {
    {UIType::PopupSignIn, "sign-in", [](Player& player) { FillInSignIn(player, "ada.lovelace", "analytical"); }},
    {UIType::PopupSignIn, "sign-in-new-account",
     [](Player& player) {
         FillInSignIn(player, "ada.lovelace", "analytical");
         player.Tap("Create account");
     }},
    {UIType::PopupDataCloud, "compare-progress",
     [](Player&) {
         // The local side is kept small, with 140 coins and 3 hints against 18250 and 12 in the
         // cloud record, so the two sides are easy to tell apart.
         UserProfile::Instance()->SetCoin(140);
         UserProfile::Instance()->NumberHintFree() = 3;
         CloudRecords records;
         // Fields that the initialiser does not name keep their defaults.
         records["GameClassic"] = MakeCloudRecord(QCMainData{.NumberHintFree = 12,
                                                             .NumberFirecrackFree = 4,
                                                             .NumberBulleyesFree = 6,
                                                             .HighestLevel = 250,
                                                             .Coin = 18250});
         UIWrapper::OpenUI(UIType::PopupDataCloud, {records});
     }},
    {UIType::PopupDataCloud, "compare-progress-no-data",
     [](Player&) { UIWrapper::OpenUI(UIType::PopupDataCloud, {CloudRecords{}}); }},
    {UIType::UISaveProgress, "save-progress", [](Player&) { UIWrapper::OpenUI(UIType::UISaveProgress); }},
    {UIType::UISaveProgress, "save-progress-signed-in",
     [](Player&) {
         // The stored key is enough for the view to appear as signed in; no login takes place
         // here.
         Preferences::SetInt(BackendManager::FacebookLinkedKey, 1);
         UIWrapper::OpenUI(UIType::UISaveProgress);
     }},
    {UIType::UILogout, "sign-out",
     [](Player& player) {
         // Set before the save view opens, because the tap below needs the Sign out button, and
         // that button leads on to the logout view.
         Preferences::SetInt(BackendManager::FacebookLinkedKey, 1);
         UIWrapper::OpenUI(UIType::UISaveProgress);
         player.Tap("Sign out");
     }},
    {UIType::UISyncDone, "sync-done", [](Player&) { GameE().BackendSyncDataCloudDone(); }},
    {UIType::PopupCompensate, "compensation-granted", ComeBackToAGift},
    {UIType::PopupCompensate, "compensation",
     [](Player&) {
         // Opens the popup from values given here, with no grant or launch. The sample after this
         // one gives a message alone, so its amounts stay at their defaults.
         UIWrapper::OpenUICompensate({.Coin = 500,
                                      .NumberHintFree = 3,
                                      .NumberFirecrackFree = 2,
                                      .NumberBulleyesFree = 1,
                                      .NumberBeesFree = 2,
                                      .Message = "Sorry for the trouble yesterday. Here is a little something."});
     }},
    {UIType::PopupCompensate, "compensation-message",
     [](Player&) { UIWrapper::OpenUICompensate({.Message = "Thank you for playing with us."}); }},
};

} // namespace
} // namespace quorvel
