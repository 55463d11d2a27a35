/*
 * Lists the views around ads that are to be pictured, each with its type, a name and an action
 * that brings it up. The actions ask the presenter or UIWrapper for the view directly, apart from
 * the hint bubble, which comes up by itself in a level that the player enters.
 */
#include "app/views/ViewSample.h"
#include "game/hubs/GameEvents.h"
#include "game/play/CoreAdsBreak.h"
#include "monetization/ads/HouseAdViews.h"
#include "monetization/ads/PopupAdsBreakLoading.h"
#include "monetization/ads/PopupRewardedAds.h"
#include "monetization/ads/WatchAdsForHint.h"
#include "support/driver/Progress.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {
namespace {

const ViewSample Samples[] = {
    {UIType::UIAdsBreakLoading, "ads-break", [](Player&) { UIWrapper::OpenAdsBreakLoading(3, {}); }},
    {UIType::HouseAdCard, "house-ad",
     [](Player&) { HouseAdPresenter{}.OpenCard({.format = AdFormat::Interstitial, .seconds = 5}, [](bool) {}); }},
    {UIType::HouseAdCard, "house-ad-rewarded",
     [](Player&) { HouseAdPresenter{}.OpenCard({.format = AdFormat::Rewarded, .seconds = 15}, [](bool) {}); }},
    {UIType::HouseAdBanner, "house-banner",
     [](Player&) {
         // As from the banner's level on, when the screens leave the strip free.
         GameE().OnRefreshLayout(true);
         HouseAdPresenter{}.SetBanner(true);
     }},
    {UIType::GameplayUI, "hint-bubble",
     [](Player& player) {
         // No ads break, whose notice would come at the same time.
         CoreAdsBreak::WAIT_TIME = 0;
         // Entered only after WAIT_TIME is set, so the level starts with the ads break already
         // ruled out.
         EnterLevel(player, 14);
         // The bubble comes in its own time, hence the explicit limit of 120.
         player.WaitUntil([] { return WatchAdsForHintManager::Instance()->IsBubbleOut(); }, "no bubble came", 120);
         player.GetDevice().Wait(2);
     }},
    {UIType::PopupRewardedAds, "rewarded-coins",
     [](Player&) { UIWrapper::GetUI<PopupRewardedAds>(UIType::PopupRewardedAds)->Show({}); }},
};

} // namespace
} // namespace quorvel
