/*
 * Checks how a scroll view shares the finger with the button that fills its content, and how it
 * moves once let go. The tests drag, fling, tap or turn the wheel, let time run, and compare the
 * offset, which grows as the finger moves up and ends at the content's height less the viewport's.
 * OnRested and the button's clicks are counted by the fixture.
 */
#include "engine/widgets/ScrollView.h"

#include "engine/widgets/Button.h"
#include "support/PointerTest.h"

namespace quorvel {
namespace {

/// A viewport 1000 high, over content that is all one button.
struct ScrollViewTest : PointerTest {
    ScrollViewTest()
    {
        view = AddPanel(*canvas, {}, {800, 1000}).Add<ScrollView>();
        view->Content().SetSizeDelta({0, 5000});
        view->OnRested.Add(owner, [this] { ++rests; });
        AddPanel(view->Content()).Fill().Add<Button>().OnClick.Add(owner, [this] { ++clicks; });
    }

    // Lets go with the finger still moving, 400 up from where it began, so the content keeps its
    // speed.
    void Fling()
    {
        Drag({0, -200}, {0, 200});
        Release();
    }

    Ref<ScrollView> view;
    int clicks = 0;
    int rests = 0;
};

TEST_F(ScrollViewTest, AShakyTapClicksButADragScrollsInstead)
{
    // Twelve units are still a tap. The 300 below are a drag, of which about 10 are used up before
    // the content follows.
    Drag({}, {0, 12});
    Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(view->Offset(), 0);

    Drag({}, {0, 300});
    // Holding still before the release takes the speed away, so the content stays where it was
    // dropped.
    RunFor(0.2f);
    Release();
    const float dropped = view->Offset();
    RunFor(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(dropped, 290, 15);
    EXPECT_EQ(view->Offset(), dropped);
}

TEST_F(ScrollViewTest, AFlingCoastsAndComesToRest)
{
    Fling();
    EXPECT_NEAR(view->Velocity(), 2000, 800);
    ASSERT_TRUE(RunUntil([&] { return rests == 1; }, 2.5f));
    EXPECT_GT(view->Offset(), 900);

    // Added after the rest, so that any later movement fails the test.
    view->OnScrolled.Add(owner, [] { ADD_FAILURE() << "It moved again"; });
    RunFor(1);
    EXPECT_EQ(rests, 1);
}

TEST_F(ScrollViewTest, ATapCatchesAFlingAndClicksNothing)
{
    Fling();
    const float caught = view->Offset();
    TapAt({});
    RunFor(1);
    EXPECT_EQ(view->Offset(), caught);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewTest, ItResistsAtTheEndsAndSpringsBackExactly)
{
    // The finger pulls 800 past the start, yet the content gives way by only about 300.
    Drag({0, 400}, {0, -400});
    EXPECT_NEAR(view->Offset(), -300, 50);
    Release();
    RunFor(1);
    EXPECT_EQ(view->Offset(), 0);
    EXPECT_EQ(view->NormalizedPosition(), 1);

    // Near 3,000,000 neighbouring floats are 0.25 apart, so a spring that merely came close would
    // miss the exact end.
    view->Content().SetSizeDelta({0, 3'000'000});
    view->SetOffset(view->MaxOffset() - 500);
    Fling();
    EXPECT_TRUE(RunUntil([&] { return view->Offset() > view->MaxOffset(); }, 1));
    RunFor(1);
    EXPECT_EQ(view->Offset(), view->MaxOffset());
    EXPECT_EQ(rests, 2);

    // The end moves to 1500 - 1000 = 500 while the view rests far beyond it, and it has to come
    // back by itself.
    view->Content().SetSizeDelta({0, 1500});
    RunFor(1.5f);
    EXPECT_EQ(view->Offset(), 500);
}

TEST_F(ScrollViewTest, WheelNotchesAddUpAndStopAtTheEnds)
{
    TurnWheelAt({}, -1);
    TurnWheelAt({}, -2);
    RunFor(1);
    EXPECT_EQ(view->Offset(), 3 * view->WheelStep);
    // The viewport reaches from -500 to 500, so a notch at 900 misses it. The 50 notches back stop
    // at 0.
    TurnWheelAt({0, 900}, -1);
    TurnWheelAt({}, 50);
    RunFor(1);
    EXPECT_EQ(view->Offset(), 0);
}

TEST_F(ScrollViewTest, ADragGoesToTheViewThatRunsItsWay)
{
    auto& inner = AddPanel(view->Content()).Fill().Add<ScrollView>(Axis::Horizontal);
    inner.Content().SetSizeDelta({3000, 0});
    // Without inertia the release leaves the inner view where the finger took it.
    inner.Inertia = false;
    Drag({200, 0}, {-100, 50});
    Release();
    RunFor(1);
    EXPECT_NEAR(inner.Offset(), 290, 15);
    EXPECT_EQ(view->Offset(), 0);

    // Mostly upward this time, so the outer view takes the drag and the inner one keeps its
    // offset.
    Drag({}, {-50, 300});
    EXPECT_NEAR(inner.Offset(), 290, 15);
    EXPECT_NEAR(view->Offset(), 290, 15);
}

TEST_F(ScrollViewTest, ADragEndsWhenTheViewIsHiddenOrDestroyedInTheMiddleOfIt)
{
    Drag({}, {0, 300});
    view->Object().SetActive(false);
    MoveTo({0, 400});
    EXPECT_FALSE(view->IsDragging());
    view->Object().SetActive(true);
    Release();
    RunFor(1);
    EXPECT_NEAR(view->Offset(), 290, 15);

    // Destroys the view from inside its own event, at the first movement of the fling.
    view->OnScrolled.Add(owner, [&] { view->Object().DestroyNow(); });
    Fling();
    EXPECT_FALSE(view);
    EXPECT_EQ(clicks, 0);
}

} // namespace
} // namespace quorvel
