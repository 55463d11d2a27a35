/*
 * Checks a frame rate display, whose colour follows a smoothed rate, and a hand that travels from
 * letter to letter as a demonstration. The display gets its frame times straight through Advance,
 * so the numbers are exact, while the hand moves as the engine runs its frames. The hand is shown
 * from PlayTutorialAlong until it has reached the last letter or a touch ends the run.
 */
#include "tools/frametime/FPSUpdater.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextLabel.h"
#include "support/EngineTest.h"
#include "tools/frametime/StandaloneAutoPlay.h"

namespace quorvel {
namespace {

using FrameTimeTest = EngineTest;

TEST_F(FrameTimeTest, ASteadyRateSettlesGreenAndADropTurnsRedOnlyOnceTheAverageFalls)
{
    SceneObject& object = Scene::Root().AddChild("Label");
    object.Add<TextLabel>();
    FPSUpdater& display = object.Add<FPSUpdater>();
    Step();
    // Three hundred frames are five seconds at this rate, long enough for the average to settle on
    // 1000 / 60 = 16.7 ms.
    for (int frame = 0; frame < 300; ++frame)
        display.Advance(1.f / 60);
    EXPECT_EQ(display.text, "16.7 ms (60 fps)");
    EXPECT_EQ(display.fpsText->Style().color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(Time::TargetFrameRate(), 60);

    // A smoothed rate a hair above 60 stays green; one slow frame pulls it under.
    display.deltaTime = 1.f / 61;
    display.Advance(1.f / 61);
    EXPECT_EQ(display.fpsText->Style().color, (Color{0, 1, 0, 1}));
    // A single frame of 50 ms, three times the usual length, is enough to bring the average under
    // 60.
    display.Advance(1.f / 20);
    EXPECT_LT(display.fps, 60);
    EXPECT_EQ(display.fpsText->Style().color, (Color{1, 0, 0, 1}));
}

class AutoPlayTest : public EngineTest {
protected:
    AutoPlayTest()
    {
        hand = Scene::Root().AddChild("Hand");
        demo = Scene::Root().AddChild<StandaloneAutoPlay>("AutoPlay");
        demo->Hand = hand;
        demo->Speed = 4;
        Step();
    }

    Ref<SceneObject> hand;
    Ref<StandaloneAutoPlay> demo;
};

TEST_F(AutoPlayTest, TheHandVisitsEachLetterAndHidesAfterTheLast)
{
    EXPECT_FALSE(hand->IsActiveSelf());
    const std::vector<Vec2> letters{{0, 0}, {1, 0}, {1, 2}};
    demo->PlayTutorialAlong("TEA", letters);
    EXPECT_TRUE(hand->IsActiveSelf());
    std::vector<int> reached;
    // The condition is asked again as the engine runs, so it doubles as a recorder that notes each
    // new state once. Three letters give the states 0 to 3, the last one meaning that no letter is
    // left.
    ASSERT_TRUE(RunUntil([&] {
        if (reached.empty() || reached.back() != demo->state)
            reached.push_back(demo->state);
        return !demo->IsPlaying();
    }));
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3}));
    // The comparison is exact, so the hand has to be set on the letter and not merely come near
    // it.
    EXPECT_EQ(hand->Position(), letters.back());
    EXPECT_FALSE(hand->IsActiveSelf());
}

TEST_F(AutoPlayTest, AHandFasterThanItsStepsStillLandsOnEachLetter)
{
    // At 100 units a second a frame moves the hand well past a letter one unit away.
    demo->Speed = 100;
    const std::vector<Vec2> letters{{0, 0}, {1, 0}, {1, -1}};
    demo->PlayTutorialAlong("TEA", letters);
    ASSERT_TRUE(RunUntil([&] { return !demo->IsPlaying(); }, 3));
    EXPECT_EQ(demo->state, 3);
    EXPECT_EQ(hand->Position(), letters.back());
}

TEST_F(AutoPlayTest, ATouchStopsItForGood)
{
    // Five units at speed 4 take 1.25 seconds, so the hand is still on its way when the touch
    // comes.
    demo->PlayTutorialAlong("TEA", {{0, 0}, {5, 0}});
    Step(5);
    InputFeed::SetPointerPressed(true);
    Step();
    InputFeed::SetPointerPressed(false);
    Step();
    EXPECT_FALSE(demo->IsPlaying());
    EXPECT_FALSE(hand->IsActiveSelf());
    const Vec2 stopped = hand->Position();
    // Two seconds are longer than the whole trip, so a hand that had only paused would have moved
    // by now.
    RunFor(2);
    EXPECT_EQ(hand->Position(), stopped);
}

} // namespace
} // namespace quorvel
