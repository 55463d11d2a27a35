#pragma once

#include <coroutine>
#include <functional>

namespace quorvel {

// What a routine can wait for, besides another routine.

struct NextFrame {};
/// After this frame's updates, routines and tweens.
struct EndOfFrame {};
/// Game seconds. Even a wait of zero takes a frame.
struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};
/// Asked once a frame. A condition that already holds takes no frame.
struct WaitUntil {
    std::function<bool()> condition;
};

/// Work that spans frames, written as a coroutine and run by Component::StartRoutine or awaited by another routine:
///
///     Routine Door::Close(float delay)
///     {
///         co_await WaitSeconds{delay};
///         co_await WaitUntil{[this] { return IsClear(); }};
///         co_await Slide(0);
///     }
///
/// A routine outlives the call that made it, so it takes its arguments by value and is never a capturing lambda.
class [[nodiscard]] Routine {
public:
    class promise_type {
    public:
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();
};

/// Tests as true only while its routine runs.
class RoutineHandle {
public:
    explicit operator bool() const;

    /// Does nothing on an empty handle. A routine that stops itself runs on to its next wait.
    void Stop();
};

} // namespace quorvel
