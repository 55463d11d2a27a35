/*
 * Runs coroutines on a host component and reads the letters they leave in a trail, which shows
 * both what ran and in what order. Then, Act and Around are small routines that the tests nest to
 * wait, act and go on. StartRoutine runs a routine up to its first real wait, and Step carries it
 * further. Stopping, hiding or destroying the host must end a routine and free what it holds.
 */
#include "engine/motion/Routine.h"

#include "engine/core/Faults.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

using detail::IsBorrowed;
using detail::MayBeThis;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr auto Captureless = [] {};
constexpr auto Capturing = [n = 1] { return n; };
constexpr auto CapturingMutably = [n = 1]() mutable { return ++n; };

// A coroutine refers to the closure it was called on without keeping it. Captures could be gone
// after the first wait, so a capturing lambda does not qualify, while a captureless one has
// nothing to lose.
static_assert(MayBeThis<const Component&> && MayBeThis<decltype(Captureless)&>);
static_assert(!MayBeThis<decltype(Capturing)&> && !MayBeThis<std::remove_const_t<decltype(CapturingMutably)>&>);
static_assert(!MayBeThis<const Vec2&> && !MayBeThis<std::string&> && !MayBeThis<int&>);
// A string_view or span points at memory it does not own, which may be gone when the routine
// resumes.
static_assert(IsBorrowed<std::string_view> && IsBorrowed<std::span<int>> && !IsBorrowed<Ref<Component>>);

// The parameters are taken by value so that they live in the coroutine's frame across the wait;
// references to a caller's temporaries would dangle.
Routine Then(Wait wait, Action action)
{
    co_await std::move(wait);
    action();
}

/// Does something and notes, before and after one more wait, that it went on.
Routine Act(Action action, std::shared_ptr<std::string> trail)
{
    co_await NextFrame{};
    action();
    *trail += "on";
    co_await WaitUntil{[] { return true; }};
    *trail += " and on";
}

// Reaches its last line only if the nested routine ends normally, so a '!' passed as after marks a
// parent that wrongly went on.
Routine Around(Routine nested, Action after)
{
    co_await std::move(nested);
    after();
}

class RoutineTest : public EngineTest {
protected:
    Action Note(char letter)
    {
        return [this, letter] { *trail += letter; };
    }

    Ref<Component> host = Scene::Root().AddChild<Component>("Host");
    // Act keeps a copy in its frame, so a use_count of 1 proves that the frame has been freed.
    std::shared_ptr<std::string> trail = std::make_shared<std::string>();
    RoutineHandle handle;
};

TEST_F(RoutineTest, AConditionThatHoldsTakesNoFrameAndLeavesAnEmptyHandle)
{
    // Everything runs inside StartRoutine, without a Step, so no routine is left for the handle to
    // refer to.
    EXPECT_FALSE(host->StartRoutine(Around(Then(WaitUntil{[] { return true; }}, Note('a')), Note('b'))));
    EXPECT_EQ(*trail, "ab");
}

TEST_F(RoutineTest, WaitsThatBeginInsideAFrameEndInTheNextExceptTheFramesEnd)
{
    struct Starter : Component {
        Action start;
        void OnStart() override { start(); }
    };
    // OnStart runs within the first Step. There 'e' still makes the end of that frame, but 'f',
    // begun at that very moment, has to wait for the end of the next.
    host->Object().Add<Starter>().start = [&] {
        host->StartRoutine(Then(WaitSeconds{0}, Note('0')));
        host->StartRoutine(Then(NextFrame{}, Note('n')));
        host->StartRoutine(
            Around(Then(EndOfFrame{}, Note('e')), [&] { host->StartRoutine(Then(EndOfFrame{}, Note('f'))); }));
    };
    Step();
    EXPECT_EQ(*trail, "e");
    Step();
    EXPECT_EQ(*trail, "e0nf");
}

TEST_F(RoutineTest, GameSecondsFollowTheTimeScaleAndRealSecondsDoNot)
{
    Time::SetScale(0.5f);
    host->StartRoutine(Then(WaitSeconds{1}, Note('g')));
    host->StartRoutine(Then(WaitRealSeconds{1}, Note('r')));
    // The spans add up to 0.9, 1.1, 1.9 and 2.1 real seconds. At half speed, one game second takes
    // two of them.
    for (const auto& [seconds, expected] : {std::pair{0.9f, ""}, {0.2f, "r"}, {0.8f, "r"}, {0.2f, "rg"}}) {
        RunFor(seconds);
        EXPECT_EQ(*trail, expected);
    }
}

TEST_F(RoutineTest, HidingOrDisablingStopsItForGoodAndFreesIt)
{
    host->StartRoutine(Act(Note('a'), trail));
    host->SetEnabled(false);
    EXPECT_FALSE(host->StartRoutine(Act(Note('b'), trail)));
    host->SetEnabled(true);
    handle = host->StartRoutine(Act(Note('c'), trail));
    host->Object().SetActive(false).SetActive(true);
    EXPECT_FALSE(handle);
    EXPECT_EQ(trail.use_count(), 1);
    Step(2);
    EXPECT_EQ(*trail, "");
}

TEST_F(RoutineTest, OneThatEndsItselfRunsOnToItsNextWaitOnly)
{
    // The last ending destroys the host, so it has to stay last.
    const Action endings[] = {[&] { handle.Stop(); }, [&] { host->StopAllRoutines(); },
                              [&] { host->Object().SetActive(false).SetActive(true); },
                              [&] { host->Object().DestroyNow(); }};
    for (const Action& ending : endings) {
        trail->clear();
        handle = host->StartRoutine(Around(Act(ending, trail), Note('!')));
        Step(3);
        // Act's second wait holds at once and would normally take no frame, yet an ended routine
        // must not pass it.
        EXPECT_EQ(*trail, "on");
        EXPECT_FALSE(handle);
        EXPECT_EQ(trail.use_count(), 1);
    }
}

TEST_F(RoutineTest, AConditionMayDestroyTheObjectThatAsksIt)
{
    const auto destroyWhenArmed = [&, armed = false]() mutable {
        // The first call just arms it and the second destroys the host. It then answers true, but
        // the routine is gone and must not go on.
        if (std::exchange(armed, true))
            host->Object().DestroyNow();
        return !host;
    };
    host->StartRoutine(Then(WaitUntil{destroyWhenArmed}, Note('!')));
    Step(2);
    EXPECT_FALSE(host);
    EXPECT_EQ(*trail, "");
}

TEST_F(RoutineTest, OneMayStartManyAndStopThoseNotYetResumed)
{
    // Stops a routine due in the same frame, then starts a hundred more while the frame's routines
    // are being resumed.
    host->StartRoutine(Then(NextFrame{}, [&] {
        handle.Stop();
        for (int i = 0; i < 100; ++i)
            host->StartRoutine(Then(NextFrame{}, Note('a')));
    }));
    handle = host->StartRoutine(Then(NextFrame{}, Note('!')));
    Step(2);
    EXPECT_EQ(*trail, std::string(100, 'a'));
}

TEST_F(RoutineTest, AnExceptionReachesTheParentAndAtTheTopIsAFault)
{
    // Returning bool lets it serve both as a condition and as an Action.
    const auto jam = []() -> bool { throw std::runtime_error("jammed"); };
    const auto catching = [](Routine nested, Action caught) -> Routine {
        try {
            co_await std::move(nested);
        } catch (const std::runtime_error&) {
            caught();
        }
    };
    host->StartRoutine(catching(Around(Then(NextFrame{}, jam), Note('!')), Note('a')));
    host->StartRoutine(catching(Then(WaitUntil{jam}, Note('!')), Note('b')));
    handle = host->StartRoutine(Around(Then(NextFrame{}, jam), Note('!')));
    Step(2);
    // The condition throws inside StartRoutine, so 'b' comes before 'a', which needs a frame.
    EXPECT_EQ(*trail, "ba");
    EXPECT_FALSE(handle);
    EXPECT_THAT(Faults::Take(), ElementsAre(HasSubstr("jammed")));
}

TEST_F(RoutineTest, AnObjectMayBeDestroyedInsideItsOwnEventHandler)
{
    struct Bell : Component {
        Event<> rung;
    };
    Bell& bell = host->Object().Add<Bell>();
    bell.StartRoutine(Around(Then(NextFrame{}, [&] { bell.rung(); }), Note('!')));
    // Destroys the event while it is being raised. The next handler belongs to the bell and is
    // skipped; the last belongs to owner and still runs.
    bell.rung.Add(bell, [&] { bell.Object().DestroyNow(); });
    bell.rung.Add(bell, Note('!'));
    bell.rung.Add(owner, Note('a'));
    Step(2);
    EXPECT_EQ(*trail, "a");
}

} // namespace
} // namespace quorvel
