#include "app/views/ViewSample.h"
#include "backend/BackendController.h"
#include "backend/PopupCompensate.h"
#include "backend/cloud/AccountPopups.h"
#include "engine/storage/Preferences.h"
#include "game/profile/UserProfile.h"
#include "support/driver/CloudSave.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {
namespace {

const ViewSample Samples[] = {
    {UIType::PopupSignIn, "sign-in", [](Player& player) { FillInSignIn(player, "ada.lovelace", "analytical"); }},
    {UIType::PopupSignIn, "sign-in-new-account",
     [](Player& player) {
         FillInSignIn(player, "ada.lovelace", "analytical");
         player.Tap("Create account");
     }},
    {UIType::PopupDataCloud, "compare-progress",
     [](Player&) {
         UserProfile::Instance()->SetCoin(140);
         UserProfile::Instance()->NumberHintFree() = 3;
         CloudRecords records;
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
         Preferences::SetInt(BackendManager::FacebookLinkedKey, 1);
         UIWrapper::OpenUI(UIType::UISaveProgress);
     }},
    {UIType::UILogout, "sign-out",
     [](Player& player) {
         Preferences::SetInt(BackendManager::FacebookLinkedKey, 1);
         UIWrapper::OpenUI(UIType::UISaveProgress);
         player.Tap("Sign out");
     }},
    {UIType::PopupCompensate, "compensation",
     [](Player&) {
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
