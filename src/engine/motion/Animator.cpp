/*
 * Looks a state up, completes what is playing, then fills a new sequence for it. Completing runs
 * end events, which may play another state or destroy the animator, so Play checks IsAlive before
 * it builds anything.
 */
#include "engine/motion/Animator.h"

#include <fmt/format.h>

#include <stdexcept>

namespace quorvel {

void Animator::Define(std::string name, AnimationState state)
{
    states.insert_or_assign(std::move(name), std::move(state));
}

void Animator::Play(std::string_view name)
{
    const auto found = states.find(name);
    if (found == states.end())
        throw std::out_of_range(fmt::format("No animation state is named \"{}\"", name));
    // States whose end events play one another in a circle would never make way for the next one.
    if (chained && !chained->emplace(name).second)
        return;

    // A copy, since an end event run below may redefine this name.
    const AnimationState state = found->second;
    CompleteCurrent();
    if (!IsAlive())
        return;
    const Sequence next = timeline = Tweens::NewSequence(*this);
    if (state.build)
        state.build(next);
    next.OnComplete(state.onEnd);
    Run(state.onStart);
}

void Animator::CompleteCurrent()
{
    const bool isOutermost = !chained;
    if (isOutermost)
        chained.emplace();
    // Repeats, as an end event may have started another state.
    while (timeline)
        std::exchange(timeline, {}).Kill(Complete::Yes);
    if (isOutermost)
        chained.reset();
}

} // namespace quorvel
