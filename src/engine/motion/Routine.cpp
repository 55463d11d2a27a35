/*
 * Keeps the list of started routines and links each co_await to the task that runs it.
 * StartRoutine runs a new task at once up to its first wait, UpdateRoutines offers it a turn each
 * frame, and the end-of-frame update serves the remaining waits and drops tasks that are released.
 */
#include "engine/motion/Routine.h"

#include "engine/core/PerRun.h"
#include "engine/motion/Frame.h"
#include "engine/motion/RoutineTask.h"
#include "engine/scene/Component.h"

#include <limits>

namespace quorvel {
namespace {

struct Tasks {
    std::vector<std::shared_ptr<RoutineTask>> list;

    /// Those started during the walk are left out.
    void ForEach(auto visit)
    {
        // By index, since a visit may start a routine and so move the list's storage.
        for (std::size_t i = 0, count = list.size(); i < count; ++i)
            visit(*list[i]);
    }
};

} // namespace

Routine& Routine::operator=(Routine&& other) noexcept
{
    // The old frame goes to the other routine, whose destructor frees it.
    std::swap(frame, other.frame);
    return *this;
}

Routine::~Routine()
{
    if (frame)
        frame.destroy();
}

void Routine::Promise::Suspension::await_resume() const
{
    // Runs on resuming. The failure is cleared as it is thrown, so a routine that catches it goes
    // on normally.
    task.RethrowFailure();
}

void Routine::Promise::unhandled_exception()
{
    task->Fail(std::current_exception());
}

Routine::Promise::Suspension Routine::Promise::await_transform(Wait wait)
{
    task->Await(std::move(wait));
    return {{}, *task};
}

Routine::Promise::Suspension Routine::Promise::await_transform(Routine nested)
{
    // Runs nothing yet: the task resumes the nested routine once this one has suspended.
    task->Enter(std::move(nested));
    return {{}, *task};
}

RoutineHandle::operator bool() const
{
    const auto held = task.lock();
    return held && held->IsRunning();
}

void RoutineHandle::Stop()
{
    if (const auto held = task.lock())
        held->Stop();
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (!IsAlive() || !IsActiveAndEnabled())
        return {};
    const auto task = std::make_shared<RoutineTask>(*this, std::move(routine));
    // Listed before its first turn, so that StopAllRoutines called during that turn finds it.
    PerRun<Tasks>().list.push_back(task);
    task->Advance();
    return RoutineHandle(task);
}

void Component::StopAllRoutines()
{
    PerRun<Tasks>().ForEach([self = Ref<const Lifetime>(*this)](RoutineTask& task) {
        if (task.BelongsTo(self))
            task.Stop();
    });
}

void UpdateRoutines()
{
    PerRun<Tasks>().ForEach([](RoutineTask& task) {
        if (!task.WaitsForEndOfFrame())
            task.AdvanceOnceAFrame();
    });
}

double SecondsUntilRoutinesDue()
{
    double soonest = std::numeric_limits<double>::infinity();
    PerRun<Tasks>().ForEach([&](const RoutineTask& task) { soonest = std::min(soonest, task.SecondsUntilDue()); });
    return soonest;
}

void UpdateEndOfFrameRoutines()
{
    Tasks& tasks = PerRun<Tasks>();
    tasks.ForEach([](RoutineTask& task) {
        // A task that no longer runs is advanced too: that resumes nothing but releases its
        // frames, so the sweep below can drop it.
        if (task.WaitsForEndOfFrame() || !task.IsRunning())
            task.Advance();
    });
    std::erase_if(tasks.list, [](const auto& task) { return task->IsReleased(); });
}

} // namespace quorvel
