#pragma once

#include "engine/core/Lifetime.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <variant>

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

using Wait = std::variant<NextFrame, EndOfFrame, WaitSeconds, WaitRealSeconds, WaitUntil>;

class RoutineTask;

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
/// What an awaited routine or a condition throws comes out of the co_await; at the top it is reported as a fault.
class [[nodiscard]] Routine {
public:
    class Promise;
    using Frame = std::coroutine_handle<Promise>;

    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

private:
    friend RoutineTask;
    explicit Routine(Frame frame) : frame(frame) {}

    Frame frame;
};

/// Every co_await suspends and tells the task why; the task alone decides what runs next.
class Routine::Promise {
public:
    struct Suspension : std::suspend_always {
        RoutineTask& task;
        void await_resume() const;
    };

    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    Suspension await_transform(Wait wait);
    Suspension await_transform(Routine nested);

private:
    friend RoutineTask;
    RoutineTask* task = nullptr;
};

/// Tests as true only while its routine runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task(std::move(task)) {}

    explicit operator bool() const;

    /// Does nothing on an empty handle. A routine that stops itself runs on to its next wait.
    void Stop();

private:
    std::weak_ptr<RoutineTask> task;
};

namespace detail {

template <class T>
inline constexpr bool IsBorrowed = std::is_reference_v<T> || std::same_as<T, std::string_view>;
template <class T, std::size_t Extent>
inline constexpr bool IsBorrowed<std::span<T, Extent>> = true;

/// The language passes a method's object, and a lambda's closure, as if it were a first parameter taken by reference.
/// So this goes by looks: a lifetime, a lambda with no captures, or a changeable object that is no function and no
/// container.
template <class Parameter, class T = std::remove_reference_t<Parameter>>
concept MayBeThis = std::is_lvalue_reference_v<Parameter> && std::is_class_v<T> &&
                    (std::derived_from<T, Lifetime> || std::is_empty_v<T> ||
                     !(
                         std::is_const_v<T> || requires { &T::operator(); } || requires(T& t) { t.begin(); }));

template <class Parameter>
void CheckFirstParameter()
{
    static_assert(!IsBorrowed<Parameter> || MayBeThis<Parameter>,
                  "A routine outlives its call: it takes its arguments by value and captures nothing.");
}

} // namespace detail
} // namespace quorvel

template <>
struct std::coroutine_traits<quorvel::Routine> {
    using promise_type = quorvel::Routine::Promise;
};

template <class First, class... Rest>
struct std::coroutine_traits<quorvel::Routine, First, Rest...> : std::coroutine_traits<quorvel::Routine> {
    static_assert((!quorvel::detail::IsBorrowed<Rest> && ...),
                  "A routine outlives its call: it takes its arguments by value, and objects as a Ref.");
    // A closure is incomplete inside its own body. Naming the function has it compiled later, at the end of the file.
    using Checked = std::integral_constant<void (*)(), &quorvel::detail::CheckFirstParameter<First>>;
};
