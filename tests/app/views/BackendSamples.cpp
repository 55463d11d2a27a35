#include "app/views/ViewSample.h"
#include "backend/BackendController.h"
#include "backend/cloud/GameWrapper.h"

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
};

} // namespace
} // namespace quorvel
