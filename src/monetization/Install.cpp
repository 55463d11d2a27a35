#include "monetization/Install.h"

#include "engine/scene/SceneObject.h"
#include "game/ports/AdsPort.h"
#include "monetization/ads/AdsMgr.h"
#include "monetization/ads/PopupAdsBreakLoading.h"
#include "ui/framework/ViewRegistry.h"

namespace quorvel {

void InstallMonetization(SceneObject& root)
{
    Bind<AdsPort>(root.AddChild<AdsMgr>("AdsMgr"));
    RegisterView<PopupAdsBreakLoading>(UIType::UIAdsBreakLoading);
}

} // namespace quorvel
