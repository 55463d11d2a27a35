/*
 * Shows the coins to be paid and a random tip, waits 2.5 seconds in a routine, then runs the
 * caller's callback and closes the view.
 */
#include "monetization/ads/PopupAdsBreakLoading.h"

#include "engine/core/Random.h"
#include "game/play/CoreAdsBreak.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"

namespace quorvel {

void PopupAdsBreakLoading::Build()
{
    Compose(kit::Dialog{.heading = "Ads break"}, kit::Heading{.into = &ValuaTxt}, kit::Body{.into = &ContentTxt});
}

void PopupAdsBreakLoading::Show(int value, Action callback)
{
    adsBreakCallback = std::move(callback);
    ValuaTxt->SetText("+" + std::to_string(value) + " 🪙");
    ContentTxt->SetText(
        bonusContent[static_cast<std::size_t>(EffectsRandom().Range(0, static_cast<int>(bonusContent.size())))]);
    // A second Show stops the earlier wait, so that routine cannot end the new break ahead of its
    // time.
    animation.Stop();
    animation = StartRoutine(PlayAdsBreakLoading());
}

Routine PopupAdsBreakLoading::PlayAdsBreakLoading()
{
    co_await WaitSeconds{Seconds};
    CoreAdsBreak::HasShownAdsBreak = false;
    // The callback is taken out of the field before it runs, so it cannot run twice.
    if (Action callback = std::exchange(adsBreakCallback, {}))
        callback();
    CloseView(false);
}

void UIWrapper::OpenAdsBreakLoading(int value, Action callback)
{
    if (Ref<PopupAdsBreakLoading> view = UIWrapper::OpenUI<PopupAdsBreakLoading>(UIType::UIAdsBreakLoading))
        view->Show(value, std::move(callback));
    else if (callback)
        callback();
}

} // namespace quorvel
