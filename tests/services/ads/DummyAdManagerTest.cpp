/*
 * Checks an ad manager that has no ads to offer: queries answer as if nothing had loaded, shows
 * answer false without a reward, and waits end at once with a failure. The fixture gives every
 * test the same manager, with stored ids "banner" and "inter", and counts the banner updates it
 * announces. The tests then call the manager directly and read callbacks without stepping a frame.
 */
#include "services/ads/DummyAdManager.h"

#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace quorvel::Zentrel {
namespace {

class DummyAdManagerTest : public EngineTest {
protected:
    DummyAdManagerTest()
    {
        ads.OnBannerDidUpdateConfigs.Add(owner, [this] { ++updates; });
    }

    DummyAdManager ads{true, false, "banner", "inter", true};
    int updates = 0;
};

TEST_F(DummyAdManagerTest, AnswersAsIfNoAdWereThere)
{
    // Joined with ||, these queries fail together if one of them turns true; the message does not
    // tell which.
    EXPECT_FALSE(ads.IsPlayingFullscreenlAds() || ads.IsInterstitialAdLoaded() || ads.IsBannerAdActive());
    EXPECT_TRUE(ads.IsInterstitialAdFailedToLoad());
    EXPECT_TRUE(ads.CheckInterstitialAdFailedToLoad("inter"));
    EXPECT_FALSE(ads.IsInterstitialReady() || ads.IsSoftLaunchAdReady() || ads.IsColdStartAdReady() ||
                 ads.IsAdBreakReady() || ads.CheckInterstitialAdLoaded("inter") || ads.IsRewardedAdLoaded() ||
                 ads.IsRewardedAdLoaded("rewarded"));
    EXPECT_TRUE(ads.IsPaddingBannerSupported());
    EXPECT_EQ(ads.InterstitialAdId(), "inter");
    EXPECT_EQ(ads.BannerAdId(), "banner");
    EXPECT_EQ(ads.ColdsStartAdId(), "");
    EXPECT_EQ(ads.BannerPlacementId(), "");
    EXPECT_EQ(ads.PaddingBannerX(), 0);
    EXPECT_EQ(ads.PaddingBannerY(), 0);
    ads.RefreshInterstitialConfigs("");
    EXPECT_EQ(ads.InterstitialAdId(), "") << "stored whatever it is";
}

TEST_F(DummyAdManagerTest, EveryShowEndsInOneFalseAndEveryWaitFailsInTheFrameItStarts)
{
    // All seven shows write into this one list, so its length also proves that none calls back
    // twice or stays silent.
    std::vector<bool> shown;
    const auto record = [&](bool value) { shown.push_back(value); };
    ads.ShowInterstitial("level_end", record, false);
    ads.ShowAdBreak("break", record, false);
    ads.ShowAdSoftLaunch("soft", record, false);
    ads.ShowAdColdStart("cold", record, false);
    ads.ShowInterstitialAd("inter", "level_end", record, false);
    int rewarded = 0;
    ads.ShowRewardedAd(
        "hint", [&](const std::string&, double) { ++rewarded; }, record, false);
    ads.ShowRewardedAd(
        "hint", "rewarded", [&](const std::string&, double) { ++rewarded; }, record, false);
    // Five interstitial shows and two rewarded ones make seven. No frame runs in between, so the
    // callbacks must come before the show calls return.
    EXPECT_EQ(shown, std::vector<bool>(7, false));
    EXPECT_EQ(rewarded, 0);

    Component& host = Scene::Root().AddChild("Host").Add<Component>();
    std::vector<std::pair<bool, PollFullscreenAdErrorCode>> polled;
    const auto poll = [&](bool loaded, PollFullscreenAdErrorCode code) { polled.emplace_back(loaded, code); };
    host.StartRoutine(ads.WaitForInterstitialAdLoadedAndCallback(poll, 30));
    host.StartRoutine(ads.WaitForInterstitialAdLoadedAndCallback("inter", poll, 30));
    host.StartRoutine(ads.WaitForRewardedAdLoadedAndCallback("rewarded", poll, 30));
    // No frame is stepped after the routines start, so the time-out of 30 plays no part.
    EXPECT_EQ(polled,
              (std::vector<std::pair<bool, PollFullscreenAdErrorCode>>(3, {false, PollFullscreenAdErrorCode::Failed})));
}

TEST_F(DummyAdManagerTest, NewBannerSettingsAreToldOnlyWhenTheyChangeSomething)
{
    ads.RefreshBannerConfigs("banner", 0, 0, false);
    ads.RefreshBannerConfigs("", 0, 0, false);
    EXPECT_EQ(updates, 0);
    // Only the vertical padding differs here, from 0 to 90, and that is enough for one update.
    ads.RefreshBannerConfigs("", 0, 90, false);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(ads.PaddingBannerY(), 90);
    EXPECT_EQ(ads.BannerAdId(), "banner") << "an empty id keeps the stored one";
    ads.RefreshBannerConfigs("banner2", 0, 90, false);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(ads.BannerAdId(), "banner2");
    ads.SetSafeTopAdaptiveBanner(300);
    EXPECT_EQ(updates, 3);
}

} // namespace
} // namespace quorvel::Zentrel
