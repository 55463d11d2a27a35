/*
 * Holds the longer bodies of the manager without ads: the banner settings, which are stored and
 * announced although no banner exists, and the waits, which share one routine that reports
 * failure.
 */
#include "services/ads/DummyAdManager.h"

namespace quorvel::Zentrel {
namespace {

// Takes the callback by value so that the coroutine frame owns it; a reference could dangle once
// the caller has returned.
Routine ReportFailed(AdPollCallback cb)
{
    if (cb)
        cb(false, PollFullscreenAdErrorCode::Failed);
    // Makes this function a coroutine, as there is nothing to await.
    co_return;
}

} // namespace

DummyAdManager::DummyAdManager(bool enablePaddingBanner, bool usingAdaptiveBanner, std::string bannerAdId,
                               std::string interstitialAdId, bool)
    : enablePaddingBanner(enablePaddingBanner),
      usingAdaptiveBanner(usingAdaptiveBanner),
      bannerAdId(std::move(bannerAdId)),
      interstitialAdId(std::move(interstitialAdId))
{}

void DummyAdManager::RefreshBannerConfigs(const std::string& id, int x, int y, bool adaptive)
{
    // An empty id means "keep the current one". With padding 0, 0 and the mode unchanged, an empty
    // id returns here; y = 50 goes on and announces the change.
    if (adaptive == usingAdaptiveBanner && x == paddingX && y == paddingY && (id.empty() || id == bannerAdId))
        return;
    paddingX = x;
    paddingY = y;
    usingAdaptiveBanner = adaptive;
    if (!id.empty())
        bannerAdId = id;
    // Raised last, so that handlers read the new values.
    OnBannerDidUpdateConfigs();
}

Routine DummyAdManager::WaitForInterstitialAdLoadedAndCallback(AdPollCallback cb, float)
{
    return ReportFailed(std::move(cb));
}

Routine DummyAdManager::WaitForInterstitialAdLoadedAndCallback(std::string, AdPollCallback cb, float)
{
    return ReportFailed(std::move(cb));
}

Routine DummyAdManager::WaitForRewardedAdLoadedAndCallback(std::string, AdPollCallback cb, float)
{
    return ReportFailed(std::move(cb));
}

} // namespace quorvel::Zentrel
