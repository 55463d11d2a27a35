#include "monetization/Install.h"

#include "engine/scene/SceneObject.h"
#include "game/ports/AdsPort.h"
#include "monetization/ads/AdsMgr.h"
#include "monetization/ads/HouseAdViews.h"
#include "monetization/ads/PopupAdsBreakLoading.h"
#include "monetization/ads/PopupRewardedAds.h"
#include "monetization/ads/WatchAdsForHint.h"
#include "theme/Order.h"
#include "ui/framework/FeatureButton.h"
#include "ui/framework/ViewRegistry.h"

namespace quorvel {

void InstallMonetization(SceneObject& root)
{
    Bind<AdsPort>(root.AddChild<AdsMgr>("AdsMgr"));
    root.AddChild<WatchAdsForHintManager>("WatchAdsForHintManager");
    RegisterFeatureButton(ButtonSlot::WatchAdsForHint, UIButtonWA4H::Build);
    RegisterView<PopupRewardedAds>(UIType::PopupRewardedAds);
    RegisterView<PopupAdsBreakLoading>(UIType::UIAdsBreakLoading);
    RegisterView<HouseAdBanner>(UIType::HouseAdBanner, {.order = theme::Order::AdBanner});
    RegisterView<HouseAdCard>(UIType::HouseAdCard, {.order = theme::Order::AdCard});
}

} // namespace quorvel
