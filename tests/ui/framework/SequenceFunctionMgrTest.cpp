/*
 * Drives the popup queue with flows that each append one character to a shared string as they run,
 * so the string shows which flows ran and in what order. A kind that is open holds back the kinds
 * behind it until CloseFunction, which Drain repeats until the queue reports NONE.
 */
#include "ui/framework/SequenceFunctionMgr.h"

#include "support/EngineTest.h"

namespace quorvel {
namespace {

using enum SeqFuncType;

class PopupQueue : public EngineTest {
protected:
    Action Flow(char mark)
    {
        return [this, mark] { ran += mark; };
    }

    void Drain()
    {
        while (!queue.IsRunningFunc(NONE))
            queue.CloseFunction();
    }

    SequenceFunctionMgr& queue = Scene::Root().AddChild<SequenceFunctionMgr>("Queue");
    std::string ran;
};

TEST_F(PopupQueue, DropsASecondFlowOfAKindUnlessItIsMerged)
{
    queue.OpenFunction(Shop, Flow('a'));
    queue.OpenFunction(Shop, Flow('x'));
    // Shop is already running, so its merged flow runs at once, while Bee's two kept flows wait
    // for the drain.
    queue.OpenFunction(Shop, Flow('b'), true);
    queue.OpenFunction(Bee, Flow('c'));
    queue.OpenFunction(Bee, Flow('y'));
    queue.OpenFunction(Bee, Flow('d'), true);
    EXPECT_EQ(ran, "ab");

    Drain();
    EXPECT_EQ(ran, "abcd");
}

TEST_F(PopupQueue, AKindMarkedAsNotPriorityStaysBehindForTheRun)
{
    for (const bool mark : {true, false}) {
        ran.clear();
        queue.OpenFunction(Shop);
        queue.OpenFunction(SoftPNPermission, Flow('z'), false, mark);
        queue.OpenFunction(Bee, Flow('a'));
        queue.OpenFunction(RateGame, Flow('b'));
        Drain();
        EXPECT_EQ(ran, "abz");
    }
}

TEST_F(PopupQueue, TheDailyTutorialWaitsForAnEmptyQueueAndThenHoldsIt)
{
    queue.OpenFunction(Shop);
    queue.OpenTutorialDC(Flow('t'));
    queue.OpenFunction(Bee, Flow('a'));
    Drain();
    EXPECT_EQ(ran, "at");

    queue.OpenFunction(RateGame, Flow('b'));
    // Closing does not end the tutorial's hold: 'b' runs only after CloseTutorialDC.
    queue.CloseFunction();
    EXPECT_EQ(ran, "at");
    queue.CloseTutorialDC();
    EXPECT_EQ(ran, "atb");
}

} // namespace
} // namespace quorvel
