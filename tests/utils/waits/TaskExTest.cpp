/*
 * Runs polling waits inside a component's coroutine and checks when the condition is asked and how
 * the wait ends: by success, exception, timeout or the loss of its owner.
 */
#include "utils/waits/TaskEx.h"

#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

namespace quorvel::CustomUtils {
namespace {

class Waiter : public Component {
public:
    void Await(Routine wait) { StartRoutine(Watch(std::move(wait))); }

    std::string Outcome;

private:
    // Turns the end of a wait into text: "done", or the short type name of the exception. An empty
    // Outcome means that it is still waiting.
    Routine Watch(Routine wait)
    {
        try {
            co_await std::move(wait);
            Outcome = "done";
        } catch (const std::exception& error) {
            Outcome = ShortTypeName(typeid(error));
        }
    }
};

class TaskExTest : public EngineTest {
protected:
    Waiter& waiter = Scene::Root().AddChild<Waiter>("Waiter");
};

TEST_F(TaskExTest, AsksAtOnceAndThenAtItsFrequency)
{
    int asked = 0;
    waiter.Await(TaskEx::WaitWhile([&] { return ++asked < 3; }, 500));
    // The first question comes before time moves. The others follow at 0.5 and 1.0 seconds, and
    // the third ends the wait.
    EXPECT_EQ(asked, 1);
    RunFor(0.9f);
    EXPECT_EQ(waiter.Outcome, "");
    RunFor(0.2f);
    EXPECT_EQ(waiter.Outcome, "done");
}

TEST_F(TaskExTest, PassesOnWhatTheConditionThrows)
{
    waiter.Await(TaskEx::WaitUntil([]() -> bool { throw std::range_error("bad"); }));
    EXPECT_EQ(waiter.Outcome, "range_error");
}

TEST_F(TaskExTest, StopsAskingWhenItsOwnerGoes)
{
    int asked = 0;
    waiter.Await(TaskEx::WaitUntil([&] { return ++asked < 0; }));
    waiter.Object().DestroyNow();
    RunFor(1);
    EXPECT_EQ(asked, 1);
}

TEST_F(TaskExTest, TimesOutBetweenTwoPolls)
{
    // The poll interval is 5000 ms and the limit 100 ms, so the timeout cannot wait for the next
    // poll.
    waiter.Await(TaskEx::WaitUntil([] { return false; }, 5000, 100));
    RunFor(0.15f);
    EXPECT_EQ(waiter.Outcome, "TimeoutError");
}

} // namespace
} // namespace quorvel::CustomUtils
