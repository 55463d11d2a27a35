#include "engine/sdl/FrameTimes.h"

#include <SDL.h>

#include <ctime>

namespace quorvel {
namespace {

using std::chrono::duration_cast;
using std::chrono::microseconds;

long long ProcessorMicroseconds(clockid_t clock)
{
    timespec used{};
    clock_gettime(clock, &used);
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
    // The calendar clock first: a frame's start and work then never add up to past the next frame's start.
    startedOnWall = std::chrono::system_clock::now();
    started = Clock::now();
    threadAtStart = ProcessorMicroseconds(CLOCK_THREAD_CPUTIME_ID);
}

void FrameTimes::Stop(bool drawn)
{
    if (!file)
        return;
    const auto work = duration_cast<microseconds>(Clock::now() - started).count();
    const auto wall = duration_cast<microseconds>(startedOnWall.time_since_epoch()).count();
    const long long thread = ProcessorMicroseconds(CLOCK_THREAD_CPUTIME_ID) - threadAtStart;
    std::fprintf(file.get(), "%lld %lld %lld %d %lld\n", static_cast<long long>(wall), static_cast<long long>(work),
                 ProcessorMicroseconds(CLOCK_PROCESS_CPUTIME_ID), drawn ? 1 : 0, thread);
    // A measurement may end the game by a signal, which would lose what is buffered.
    std::fflush(file.get());
}

} // namespace quorvel
