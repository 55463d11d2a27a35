#pragma once

#include "engine/sdl/FrameTimes.h"
#include "engine/sdl/WindowPicture.h"

#include <chrono>

namespace quorvel {

class Engine;

/// Feeds a window's events to the engine, and steps and draws it at a steady pace while anything moves or is touched.
/// Left alone, it sleeps until input comes, another thread posts, or the engine has something due.
class FrameLoop {
public:
    FrameLoop(SDL_Window& window, Engine& engine);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    /// Until the player or the game wants to quit.
    void Run();

private:
    using Clock = std::chrono::steady_clock;

    void RunFrame();
    void WaitForNextFrame();
    /// How long a frame may wait when the engine has something due in that many seconds.
    static Clock::duration RestingWait(double seconds);
    void Handle(const SDL_Event& event);
    void Handle(const SDL_WindowEvent& event);
    void SetMinimised(bool now);

    Engine& engine;
    WindowPicture picture;
    FrameTimes times;
    bool closed = false;
    bool minimised = false;
    /// The next frame comes after a wait in which nothing moved.
    bool rested = false;
    /// The last frame came after a rest and drew: the next one, soon after, tells whether something moves on.
    bool isLookingOn = false;
    Clock::time_point lastFrame = Clock::now();
    Clock::time_point lastActivity = lastFrame;
    /// When the running frame was meant to start. Counting from it keeps late wake-ups from adding up.
    Clock::time_point due = lastFrame;
};

} // namespace quorvel
