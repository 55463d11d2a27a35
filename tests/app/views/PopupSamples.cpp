/*
 * Brings general popups up one by one, each from a small function that opens it through UIWrapper.
 * None of these functions uses the player it is given, so each popup opens over whatever the game
 * is already showing.
 */
#include "app/views/KitSampler.h"
#include "app/views/ViewSample.h"
#include "ui/framework/UIWrapper.h"
#include "ui/framework/ViewRegistry.h"
#include "ui/screens/popups/PopupAction.h"
#include "ui/screens/popups/PopupMessage.h"

namespace quorvel {
namespace {

using namespace UIWrapper;

const ViewSample Samples[] = {
    {UIType::CheatTool, "kit",
     [](Player&) {
         // The class is registered under the type before the open, because OpenUI is told only the
         // type.
         RegisterView<KitSampler>(UIType::CheatTool);
         OpenUI(UIType::CheatTool);
     }},
    {UIType::PopupMessage, "message", [](Player&) { OpenPopupMesEndGame(); }},
    {UIType::PopupMessage, "message-untitled", [](Player&) { ShowNoInternetConnectionPopup(); }},
    {UIType::PopupAction, "action",
     [](Player&) {
         OpenPopupAction("Leave team", "Do you really want to leave Word Wizards?", "Leave", "Stay", {}, {});
     }},
    {UIType::PopupQuitGame, "quit", [](Player&) { OpenUI(UIType::PopupQuitGame); }},
    {UIType::PreventClick, "tap-block", [](Player&) { OpenUI(UIType::PreventClick); }},
};

} // namespace
} // namespace quorvel
