#include "app/views/ViewSample.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "ui/screens/loading/UILoading.h"

namespace quorvel {
namespace {

const ViewSample Samples[] = {
    {UIType::CoinDisplayState, "coins-on-sale",
     [](Player&) {
         UserProfile::Instance()->SetCoin(123456);
         GameE().OnHasSaleInShop(600);
     }},
    // A reason that nothing ends by itself: a failed ad load ends the ads' own.
    {UIType::Loading, "loading-overlay", [](Player&) { UIWrapper::OpenUILoading(UILoadingType::TEAM_FEATURE); }},
};

} // namespace
} // namespace quorvel
