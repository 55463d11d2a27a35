#include "engine/motion/Tween.h"

#include "engine/core/PerRun.h"
#include "engine/core/Time.h"
#include "engine/motion/Frame.h"
#include "engine/motion/Motion.h"

#include <limits>
#include <vector>

namespace quorvel {
namespace {

/// Those inside sequences too, so that they can be killed by their target.
struct Motions {
    std::vector<std::shared_ptr<Motion>> list;

    /// Those started during the walk are left out.
    void ForEach(auto visit)
    {
        for (std::size_t i = 0, count = list.size(); i < count; ++i)
            visit(*list[i]);
    }

    void Sweep()
    {
        // Freed once the list is whole again: what a callback captured may start or kill tweens as it goes.
        std::vector<std::shared_ptr<Motion>> ended;
        std::erase_if(list, [&](const auto& motion) {
            if (motion->IsLive())
                return false;
            ended.push_back(motion);
            return true;
        });
        for (const auto& motion : ended)
            motion->Kill(Complete::No);
    }
};

} // namespace

std::weak_ptr<Motion> StartMotion(std::shared_ptr<Motion> motion)
{
    return PerRun<Motions>().list.emplace_back(std::move(motion));
}

void UpdateTweens()
{
    Motions& motions = PerRun<Motions>();
    motions.ForEach([delta = Time::Delta()](Motion& motion) { motion.Advance(delta); });
    motions.Sweep();
}

double SecondsUntilTweensDue()
{
    double soonest = std::numeric_limits<double>::infinity();
    PerRun<Motions>().ForEach([&](const Motion& motion) { soonest = std::min(soonest, motion.SecondsUntilDue()); });
    // Game time stands still at a scale of 0, and a delay never ends.
    const float scale = Time::Scale();
    return soonest == 0 ? 0 : scale > 0 ? soonest / scale : std::numeric_limits<double>::infinity();
}

void Tweens::Kill(const Lifetime& targetOrId, Complete complete)
{
    PerRun<Motions>().ForEach([&](Motion& motion) {
        if (motion.BelongsTo(targetOrId))
            motion.Kill(complete);
    });
}

Tween Tween::SetEase(Ease ease) const
{
    if (const auto running = Running())
        running->Curve = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const
{
    if (const auto running = Running())
        running->Delay = std::max(0.f, seconds);
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const
{
    if (const auto running = Running()) {
        running->Loops = count < 0 ? Forever : std::max(1, count);
        running->Looping = type;
    }
    return *this;
}

Tween Tween::SetId(const Lifetime& id) const
{
    if (const auto running = Running())
        running->Id = id;
    return *this;
}

Tween Tween::OnComplete(Action action) const
{
    if (const auto running = Running())
        running->OnComplete = std::move(action);
    return *this;
}

void Tween::Kill(Complete complete) const
{
    if (const auto held = motion.lock())
        held->Kill(complete);
}

Tween::operator bool() const
{
    return Running() != nullptr;
}

std::shared_ptr<Motion> Tween::Running() const
{
    auto held = motion.lock();
    return held && held->IsLive() && !held->HasCompleted() ? held : nullptr;
}

} // namespace quorvel
