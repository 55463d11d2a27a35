#include "app/views/ViewSample.h"
#include "backend/BackendController.h"
#include "backend/PopupCompensate.h"

namespace quorvel {
namespace {

const ViewSample Samples[] = {
    {UIType::PopupSignIn, "sign-in",
     [](Player& player) {
         GameWrapper::OnClickLinkFacebook();
         player.Tap("Name");
         player.Type("ada.lovelace");
         player.Tap("Password");
         player.Type("analytical");
     }},
    {UIType::PopupSignIn, "sign-in-new-account",
     [](Player& player) {
         GameWrapper::OnClickLinkFacebook();
         player.Tap("Name");
         player.Type("ada.lovelace");
         player.Tap("Password");
         player.Type("analytical");
         player.Tap("Create account");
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
