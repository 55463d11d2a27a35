#include "engine/sdl/FrameTimes.h"

#include <SDL.h>

#include <ctime>

namespace quorvel {
namespace {

using std::chrono::duration_cast;
using std::chrono::microseconds;

long long ProcessorMicroseconds()
{
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<long long>(used.tv_sec) * 1'000'000 + used.tv_nsec / 1000;
}

} // namespace

FrameTimes::FrameTimes()
{
    if (const char* path = SDL_getenv("QUORVEL_FRAME_TIMES"); path && *path)
        file.reset(std::fopen(path, "w"));
}

void FrameTimes::Start()
{
    if (!file)
        return;
    started = Clock::now();
    startedOnWall = std::chrono::system_clock::now();
}

void FrameTimes::Stop(bool drawn)
{
    if (!file)
        return;
    const auto work = duration_cast<microseconds>(Clock::now() - started).count();
    const auto wall = duration_cast<microseconds>(startedOnWall.time_since_epoch()).count();
    std::fprintf(file.get(), "%lld %lld %lld %d\n", static_cast<long long>(wall), static_cast<long long>(work),
                 ProcessorMicroseconds(), drawn ? 1 : 0);
    // A measurement may end the game by a signal, which would lose what is buffered.
    std::fflush(file.get());
}

} // namespace quorvel
