#include "events/schedule/ScheduleCheck.h"

#include "support/EngineTest.h"

// One evaluation of a schedule at a time, whose after-actions run once each when it ends, however they were asked.

namespace quorvel {
namespace {

/// Its evaluation waits two frames, as one that waits for its pictures does.
class Feature final : public Component {
public:
    Routine Evaluate()
    {
        ++started;
        co_await NextFrame{};
        co_await NextFrame{};
        ++finished;
    }

    ScheduleCheck check{*this, [this] { return Evaluate(); }};
    int started = 0;
    int finished = 0;
};

class ScheduleCheckTest : public EngineTest {
protected:
    Feature& feature = Scene::Root().AddChild("Feature").Add<Feature>();
    std::vector<std::string> ran;
    Action Note(std::string name)
    {
        return [this, name] { ran.push_back(name); };
    }
};

TEST_F(ScheduleCheckTest, ARequestDuringACheckHandsItsActionToTheRunningOneWhichRunsEachOnce)
{
    feature.check.Request(Note("first"));
    EXPECT_TRUE(feature.check.IsRunning());
    feature.check.Request(Note("second"));
    feature.check.Request();
    EXPECT_EQ(feature.started, 1) << "no second evaluation while one runs";
    EXPECT_TRUE(ran.empty());

    ASSERT_TRUE(RunUntil([&] { return !feature.check.IsRunning(); }, 1));
    EXPECT_EQ(feature.finished, 1);
    EXPECT_THAT(ran, testing::ElementsAre("first", "second"));

    // Ended, it starts afresh, and the old actions are not run again.
    feature.check.Request(Note("third"));
    ASSERT_TRUE(RunUntil([&] { return !feature.check.IsRunning(); }, 1));
    EXPECT_EQ(feature.started, 2);
    EXPECT_THAT(ran, testing::ElementsAre("first", "second", "third"));
}

TEST_F(ScheduleCheckTest, AnActionThatAsksForAnotherCheckStartsOneOfItsOwn)
{
    feature.check.Request([this] {
        ran.push_back("after");
        feature.check.Request(Note("again"));
    });
    ASSERT_TRUE(RunUntil([&] { return feature.finished == 2; }, 1));
    EXPECT_THAT(ran, testing::ElementsAre("after", "again"));
    EXPECT_FALSE(feature.check.IsRunning());
}

} // namespace
} // namespace quorvel
