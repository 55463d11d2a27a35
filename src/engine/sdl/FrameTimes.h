#pragma once

#include <chrono>
#include <cstdio>
#include <memory>

namespace quorvel {

/// When QUORVEL_FRAME_TIMES names a file, a line for each frame goes there, for measuring the game from outside:
/// the wall-clock time at the frame's start and the time its work took, the process's processor time so far, 1 if the
/// frame was drawn, and the processor time that the frame took on its own thread, which a busy machine does not
/// lengthen. Times are in microseconds. scripts/bench reads it. Without the variable, this does nothing.
class FrameTimes {
public:
    FrameTimes();

    bool IsOn() const { return file != nullptr; }
    void Start();
    void Stop(bool drawn);

private:
    using Clock = std::chrono::steady_clock;

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, std::fclose};
    Clock::time_point started;
    std::chrono::system_clock::time_point startedOnWall;
    long long threadAtStart = 0;
};

} // namespace quorvel
