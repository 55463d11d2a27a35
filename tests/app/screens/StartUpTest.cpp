/*
 * Checks the loading screen at start: how long it stays, what it holds back, how estimates move
 * its bar, and when its timing reports are released. The tests step through time and read the
 * screen, its progress bar and the names collected from TrackingTimeElapsed. Most waits are
 * counted from launch, so changing one shifts the later checks of that test.
 */
#include "engine/scene/Scene.h"
#include "game/hubs/GameEvents.h"
#include "support/driver/GameTest.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Controls.h"
#include "ui/screens/startup/UILoadingEntrance.h"
#include "utils/timing/CustomStopwatch.h"

namespace quorvel {
namespace {

using enum UILoadingType;
using testing::ElementsAre;
using testing::IsEmpty;

class StartUpTest : public GameTest {
protected:
    // Before the analytics table stands, the screen holds its reports; without it, it always does.
    StartUpTest() : GameTest(std::set<std::string>{"services"})
    {
        GameE().TrackingTimeElapsed.Add(
            owner, [this](const std::string& name, const CustomUtils::CustomStopwatch&) { reported.push_back(name); });
    }

    static bool IsShown() { return Sight().Shows("Loading"); }

    // Bound when the fixture is built, so the loading screen must already exist once GameTest has
    // been constructed.
    UILoadingEntrance& entrance = *UILoadingEntrance::Instance();
    std::vector<std::string> reported;
};

TEST_F(StartUpTest, ShowsInTheFirstFrameBeforeTheGameIsBuilt)
{
    EXPECT_TRUE(IsShown());
    EXPECT_NE(Scene::LoadedName(), UILoadingEntrance::GameplayScene);
}

TEST_F(StartUpTest, HoldsPopupsTapsAndTheBackKeyUntilHomeHasComeIn)
{
    bool hasRun = false;
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::Compensate, [&] { hasRun = true; });
    device.Wait(2.3f);
    player.Press(Key::Escape);
    EXPECT_TRUE(IsShown());

    device.Wait(1.2f);
    EXPECT_FALSE(IsShown());
    // At 3.5 seconds the screen is gone, but the popup and "Play" are still held; at 4 seconds
    // both are free.
    EXPECT_FALSE(hasRun);
    EXPECT_FALSE(Sight().Find("Play"));

    device.Wait(0.5f);
    EXPECT_TRUE(hasRun);
    EXPECT_TRUE(Sight().Find("Play"));
    // The back key pressed during loading is dropped, not kept for later, so no quit popup opens.
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::PopupQuitGame));
}

TEST_F(StartUpTest, OnlyTheEndCutsAForcedEstimateShort)
{
    device.Wait(1);
    entrance.SetLoading(10, true, COLD_START);
    // The shorter estimate must not replace the forced 10 seconds: 5 seconds later the screen is
    // still open, though 2 would have passed.
    entrance.SetLoading(2, false, ADS_MGR);
    device.Wait(5);
    EXPECT_TRUE(entrance.IsOpening);

    entrance.EndUILoadingEntrance();
    device.Wait(0.55f);
    EXPECT_FALSE(entrance.IsOpening);
    EXPECT_EQ(entrance.ProgressBar->Fraction(), 1);
}

TEST_F(StartUpTest, ALateEstimateSetsTheBarBackOnlyALittle)
{
    device.Wait(1.98f);
    ASSERT_GT(entrance.ProgressBar->Fraction(), 0.95f);
    entrance.SetLoading(2, false, BACKEND_LINKING);
    // The bar was above 0.95 and goes back to exactly that, while the new estimate still keeps the
    // screen open 1.9 seconds later.
    EXPECT_FLOAT_EQ(entrance.ProgressBar->Fraction(), 0.95f);
    device.Wait(1.9f);
    EXPECT_TRUE(entrance.IsOpening);
}

TEST_F(StartUpTest, EarlyReportsWaitForTheScreenToHideAndComeOnce)
{
    device.Wait(1);
    for (int time = 0; time < 2; ++time) {
        entrance.EndStopwatch_LoadFirstInter();
        entrance.EndStopwatch_StartLoadColdStart();
    }
    EXPECT_THAT(reported, IsEmpty()) << "nor the backend's login and title data, which have answered by now";
    device.Wait(3);
    // Each report comes once although both were ended twice, and the backend's two come first.
    EXPECT_THAT(reported,
                ElementsAre("login_backend", "get_title_data", "load_first_inter_ad", "get_cold_start_config"));
}

TEST_F(StartUpTest, TheFirstLongStretchOfDownloadsIsReported)
{
    entrance.CheckStopwatchAsset(true, ASSET_WE);
    device.Wait(0.1f);
    entrance.CheckStopwatchAsset(true, ASSET_BP);
    device.Wait(0.2f);
    entrance.CheckStopwatchAsset(false, ASSET_WE);
    device.Wait(0.1f);
    // The two downloads overlap, so they form one stretch from the first start to the last end:
    // 0.1 + 0.2 + 0.1 = 0.4 seconds.
    entrance.CheckStopwatchAsset(false, ASSET_BP);
    EXPECT_THAT(reported, IsEmpty());

    for (int time = 0; time < 2; ++time) {
        device.Wait(3);
        entrance.CheckStopwatchAsset(true, ASSET_TILE);
        device.Wait(1);
        entrance.CheckStopwatchAsset(false, ASSET_TILE);
    }
    // Two stretches of a full second follow, yet "asset" is reported only once.
    EXPECT_THAT(reported, ElementsAre("login_backend", "get_title_data", "asset"));
}

} // namespace
} // namespace quorvel
