/*
 * Drives one routine as a stack of coroutine frames and the wait they stand at. Advance resumes
 * the innermost frame for as long as waits are over; the resumed code calls back into Enter, Await
 * or Fail, which change what the loop looks at next.
 */
#include "engine/motion/RoutineTask.h"

#include "engine/core/Faults.h"
#include "engine/core/Time.h"

#include <limits>

namespace quorvel {

RoutineTask::RoutineTask(const Lifetime& owner, Routine routine) : owner(owner)
{
    Enter(std::move(routine));
}

void RoutineTask::Advance()
{
    advancing = true;
    // A condition may stop the task that asks it.
    while (IsRunning() && !stack.empty() && IsWaitOver() && IsRunning())
        ResumeInnermost();
    advancing = false;

    // An error still held here came out of no co_await, as when the outermost routine threw it.
    Faults::Contain([this] { RethrowFailure(); });
    if (!IsRunning() || stack.empty())
        Stop();
}

void RoutineTask::AdvanceOnceAFrame()
{
    if (Time::FrameCount() > waitFrame)
        Advance();
}

double RoutineTask::SecondsUntilDue() const
{
    constexpr double Never = std::numeric_limits<double>::infinity();
    if (!IsRunning() || !wait)
        return Never;
    if (const auto* real = std::get_if<WaitRealSeconds>(&*wait))
        return std::max(0., waitStart + real->seconds - Time::RealElapsed());
    if (const auto* game = std::get_if<WaitSeconds>(&*wait)) {
        const float scale = Time::Scale();
        // With 3 game seconds left, a scale of 0.5 makes 6 real ones.
        return scale > 0 ? std::max(0., waitStart + game->seconds - Time::Elapsed()) / scale : Never;
    }
    return Never;
}

void RoutineTask::Stop()
{
    stopped = true;
    // During Advance the frame that asks for the stop may be running, and destroying a running
    // coroutine is undefined. Advance stops again after its loop, which releases it.
    if (!advancing)
        Release();
}

void RoutineTask::Enter(Routine nested)
{
    if (!nested.frame)
        return;
    nested.frame.promise().task = this;
    stack.push_back(std::move(nested));
}

void RoutineTask::Await(Wait next)
{
    waitFrame = Time::FrameCount();
    waitStart = std::holds_alternative<WaitRealSeconds>(next) ? Time::RealElapsed() : Time::Elapsed();
    wait = std::move(next);
    waitIsNew = true;
}

void RoutineTask::RethrowFailure()
{
    if (error)
        std::rethrow_exception(std::exchange(error, nullptr));
}

bool RoutineTask::IsWaitOver()
{
    if (!wait)
        return true;
    if (const auto* until = std::get_if<WaitUntil>(&*wait)) {
        try {
            return until->condition();
        } catch (...) {
            Fail(std::current_exception());
            // Counts as over, so that the routine is resumed and the error thrown inside it.
            return true;
        }
    }
    // The loop that began a wait asks about it at once. That first answer is no, which is how a
    // wait of zero seconds still gives up the frame.
    if (std::exchange(waitIsNew, false))
        return false;
    if (const auto* game = std::get_if<WaitSeconds>(&*wait))
        return Time::Elapsed() - waitStart >= game->seconds;
    if (const auto* real = std::get_if<WaitRealSeconds>(&*wait))
        return Time::RealElapsed() - waitStart >= real->seconds;
    return true;
}

void RoutineTask::ResumeInnermost()
{
    // Cleared before resuming, as the resumed code sets the next wait.
    wait.reset();
    // The handle is copied, since entering a nested routine may move the stack's storage.
    const Routine::Frame frame = stack.back().frame;
    frame.resume();
    if (frame.done())
        stack.pop_back();
}

void RoutineTask::Release()
{
    // Taken out first: the destructor of a routine's local may stop this task again.
    const auto lastWait = std::exchange(wait, std::nullopt);
    // From the back, so that an inner routine's locals go before those of the routine awaiting it.
    for (auto routines = std::exchange(stack, {}); !routines.empty();)
        routines.pop_back();
}

} // namespace quorvel
