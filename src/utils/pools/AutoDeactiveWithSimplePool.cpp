/*
 * Counts down from Init and then hands the object back to its pool. Before Init and after the
 * return, `secondsLeft` is empty and updates do nothing.
 */
#include "utils/pools/AutoDeactiveWithSimplePool.h"

#include "engine/core/Time.h"

namespace quorvel::CustomUtils {

AutoDeactiveWithSimplePool::AutoDeactiveWithSimplePool(float deactiveAfterSeconds, Ref<Particles> particles)
    : lifetime(deactiveAfterSeconds), particles(std::move(particles))
{}

AutoDeactiveWithSimplePool& AutoDeactiveWithSimplePool::Init(Pool& manager)
{
    pool = manager;
    secondsLeft = lifetime;
    return *this;
}

void AutoDeactiveWithSimplePool::ForceDeactive()
{
    // Cleared first, so that the countdown cannot fire again before the next Init.
    secondsLeft.reset();
    // Without a pool the object is only hidden.
    if (pool)
        pool->PoolDisable(this);
    else
        Object().SetActive(false);
}

void AutoDeactiveWithSimplePool::StopEmitingParticle()
{
    if (particles)
        particles->Stop();
}

void AutoDeactiveWithSimplePool::OnUpdate()
{
    if (!secondsLeft)
        return;
    *secondsLeft -= Time::Delta();
    if (*secondsLeft < 0)
        ForceDeactive();
}

} // namespace quorvel::CustomUtils
