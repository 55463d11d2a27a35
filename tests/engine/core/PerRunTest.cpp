/*
 * Checks that RunTeardown returns per-run objects and static RunValues to their starting state,
 * even when a destructor touches that state on the way out.
 */
#include "engine/core/PerRun.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

struct Counter {
    int count = 0;
};

struct CountsItsEnd {
    ~CountsItsEnd() { ++PerRun<Counter>().count; }
};

TEST(PerRun, EveryRunStartsAfresh)
{
    static RunValue<int> lives = 3;
    for (int run = 0; run < 3; ++run) {
        EXPECT_EQ(PerRun<Counter>().count, 0);
        EXPECT_EQ(lives, 3);
        PerRun<Counter>().count = 5;
        lives = 1;
        RunTeardown();
    }
}

TEST(PerRun, StateThatADestructorRevivesIsResetToo)
{
    PerRun<CountsItsEnd>();
    // Created second, so that a teardown in reverse order destroys the counter first; the other
    // object's destructor then brings it back with a count of 1, which has to be cleared as well.
    PerRun<Counter>();
    RunTeardown();
    EXPECT_EQ(PerRun<Counter>().count, 0);
}

} // namespace
} // namespace quorvel
