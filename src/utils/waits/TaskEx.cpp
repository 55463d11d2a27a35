/*
 * Asks a condition again and again, sleeping in between, until it holds or the deadline has
 * passed.
 */
#include "utils/waits/TaskEx.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <limits>

namespace quorvel::TaskEx {

Routine WaitUntil(std::function<bool()> condition, int frequency, int timeout)
{
    const double deadline =
        timeout == NoTimeout ? std::numeric_limits<double>::infinity() : Time::RealElapsed() + timeout / 1000.0;
    while (!condition()) {
        const double left = deadline - Time::RealElapsed();
        if (left <= 0)
            throw TimeoutError();
        // The last sleep is shortened to end at the deadline: frequency 25 and timeout 60 give
        // about 25, 25 and 10 ms. The condition is then asked once more before the throw.
        co_await WaitRealSeconds{static_cast<float>(std::min(frequency / 1000.0, left))};
    }
}

Routine WaitWhile(std::function<bool()> condition, int frequency, int timeout)
{
    return WaitUntil(std::not_fn(std::move(condition)), frequency, timeout);
}

} // namespace quorvel::TaskEx
