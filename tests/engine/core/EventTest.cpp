/*
 * Checks how events behave when their handlers, owners or the event itself change during a raise.
 * Handlers append letters to a shared string, so the order and number of calls can be read from
 * it.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quorvel {
namespace {

class EventTest : public ::testing::Test {
protected:
    Action Note(char letter)
    {
        return [this, letter] { heard += letter; };
    }

    Lifetime owner;
    Event<> event;
    std::string heard;
};

TEST_F(EventTest, HandlersRunInOrderAndMayRepeat)
{
    const Action first = Note('a');
    event.Add(owner, first);
    event.Add(owner, Note('b'));
    const HandlerId repeat = event.Add(owner, first);
    event();
    // The id names one registration, so the equal handler added first stays: "aba" and then "ab".
    event.Remove(repeat);
    event();
    EXPECT_EQ(heard, "abaab");
}

TEST_F(EventTest, DuringARaiseRemovedHandlersAreSkippedAndAddedOnesWait)
{
    // The handler removes itself while running and then reads its own capture. The string is too
    // long for in-place storage, so it would be freed memory if the event didn't keep the running
    // handler alive.
    event.Add(owner, [this, kept = std::string(100, 'a')] {
        event.Remove(owner);
        event.Add(owner, Note('c'));
        heard += kept.front();
    });
    event.Add(owner, Note('b'));
    event();
    EXPECT_EQ(heard, "a");
    event();
    EXPECT_EQ(heard, "ac");
}

TEST_F(EventTest, AHandlerNeverRunsAfterItsOwnerIsGone)
{
    auto mortal = std::make_unique<Lifetime>();
    event.Add(*mortal, [&] { mortal.reset(); });
    event.Add(*mortal, Note('a'));
    const auto snapshot = event.Snapshot();
    EXPECT_TRUE(event.HasHandlers());
    event();
    // A snapshot doesn't keep owners alive: it was taken while both handlers were valid, yet stays
    // silent.
    snapshot();
    EXPECT_EQ(heard, "");
    EXPECT_FALSE(event.HasHandlers());
}

TEST_F(EventTest, AHandlerMayFreeTheEvent)
{
    auto doomed = std::make_unique<Event<>>();
    // The raise must hold the handlers apart from the event, since the second still runs after the
    // event is freed.
    doomed->Add(owner, [&] { doomed.reset(); });
    doomed->Add(owner, Note('a'));
    (*doomed)();
    EXPECT_EQ(heard, "a");
}

TEST_F(EventTest, ASnapshotKeepsTheHandlersOfItsMoment)
{
    event.Add(owner, Note('a'));
    const auto snapshot = event.Snapshot();
    event.Clear();
    event.Add(owner, Note('b'));
    snapshot();
    EXPECT_EQ(heard, "a");
}

TEST_F(EventTest, AQueryGivesTheLastAnswerOrTheDefault)
{
    Query<int, int> query;
    EXPECT_EQ(query(3), 0);
    query.Add(owner, [](int n) { return n + 1; });
    query.Add(owner, [](int n) { return n * 2; });
    // Both handlers are called with 3, and the later answer 6 replaces 4; with none, the result is
    // a default value.
    EXPECT_EQ(query(3), 6);
}

} // namespace
} // namespace quorvel
