#pragma once

#include "engine/motion/Routine.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

namespace quorvel {

/// A started routine, with the routines it is inside of and the wait it stands at.
class RoutineTask {
public:
    RoutineTask(const Lifetime& owner, Routine routine);

    bool IsRunning() const { return !stopped && owner; }
    /// It holds nothing more, so freeing it runs no game code.
    bool IsReleased() const { return stack.empty(); }
    bool BelongsTo(const Ref<const Lifetime>& lifetime) const { return owner == lifetime; }
    bool WaitsForEndOfFrame() const { return wait && std::holds_alternative<EndOfFrame>(*wait); }

    /// Real seconds until its wait for seconds ends; infinity for any other wait, which a frame answers.
    double SecondsUntilDue() const;

    /// Runs to the first wait that is not over.
    void Advance();
    /// The same, unless this frame has already had its turn.
    void AdvanceOnceAFrame();
    void Stop();

    // For the routine's own co_await.
    void Enter(Routine nested);
    void Await(Wait next);
    void Fail(std::exception_ptr thrown) { error = std::move(thrown); }
    void RethrowFailure();

private:
    bool IsWaitOver();
    void ResumeInnermost();
    void Release();

    Ref<const Lifetime> owner;
    /// Outermost first.
    std::vector<Routine> stack;
    std::optional<Wait> wait;
    /// Only a condition can be over at once.
    bool waitIsNew = false;
    std::int64_t waitFrame = 0;
    double waitStart = 0;
    std::exception_ptr error;
    bool advancing = false;
    bool stopped = false;
};

} // namespace quorvel
