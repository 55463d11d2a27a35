#include "engine/sdl/FrameLoop.h"

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/core/ScreenSleep.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <thread>

namespace quorvel {
namespace {

using namespace std::chrono_literals;

/// With no input and no change on screen for this long, the game rests: it waits for input, for what another thread
/// posts, or for the next thing that is due, and ends the wait at once for any of them.
constexpr auto IdleAfter = 500ms;
/// Something moves that changes nothing on screen (a sequence between two of its tweens, say): frames slow down.
constexpr auto IdleFrame = 33ms;
/// The longest rest. The updates of components, which no one can ask when they are due (a count of idle seconds, a
/// timer on screen), get a frame at least this often. Their game time keeps pace with the clock: a frame after a rest
/// takes all of its time.
constexpr auto RestingFrame = 250ms;

/// A signal that another thread took does not end a wait for events, so no wait is endless.
constexpr auto LongestWait = 250ms;

void WaitForEvent(std::chrono::nanoseconds timeout)
{
    if (timeout > 0ns)
        SDL_WaitEventTimeout(nullptr, int(std::chrono::ceil<std::chrono::milliseconds>(timeout).count()));
}

void FollowKeepScreenAwake()
{
    if (KeepScreenAwake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

std::optional<Key> ToKey(SDL_Keycode code)
{
    switch (code) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_q: return Key::Q;
    case SDLK_x: return Key::X;
    case SDLK_a: return Key::A;
    case SDLK_F12: return Key::F12;
    default: return {};
    }
}

/// Only editing keys do: a held Escape must not back out of one screen after another.
bool Repeats(Key key)
{
    return key == Key::Backspace || key == Key::Delete || key == Key::Left || key == Key::Right;
}

} // namespace

FrameLoop::FrameLoop(SDL_Window& window, Engine& engine) : engine(engine), picture(window)
{
    // SDL_PushEvent may be called from any thread, and ends a wait for events.
    SetWakeOnPost([] {
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
    });
}

FrameLoop::~FrameLoop()
{
    SetWakeOnPost({});
}

void FrameLoop::Run()
{
    while (!engine.IsQuitRequested()) {
        for (SDL_Event event; SDL_PollEvent(&event);)
            Handle(event);
        if (closed)
            return;

        if (minimised) {
            WaitForEvent(LongestWait);
        } else {
            RunFrame();
            WaitForNextFrame();
        }
    }
}

void FrameLoop::RunFrame()
{
    const Clock::time_point now = Clock::now();
    times.Start();
    const bool isAfterRest = std::exchange(rested, false);
    engine.Step(std::chrono::duration<float>(now - std::exchange(lastFrame, now)).count(), isAfterRest);
    FollowKeepScreenAwake();
    const bool drawn = picture.Update();
    times.Stop(drawn);
    // What a rest ended for (the next second of a clock on screen, say) changes the picture once: that alone does not
    // bring the frames back to full rate, unless the frame after it draws too.
    if ((drawn && !isAfterRest) || Pointer::IsPressed())
        lastActivity = now;
    isLookingOn = drawn && isAfterRest;
}

void FrameLoop::WaitForNextFrame()
{
    const auto period = Clock::duration(1s) / std::max(Time::TargetFrameRate(), 1);
    due = std::max(due + period, lastFrame + period / 2);
    if (lastFrame - lastActivity > IdleAfter) {
        const double seconds = isLookingOn ? 0 : engine.SecondsUntilDue();
        rested = seconds > 0;
        WaitForEvent(lastFrame + RestingWait(seconds) - Clock::now());
        due = std::max(due, Clock::now());
    }
    std::this_thread::sleep_until(due);
}

auto FrameLoop::RestingWait(double seconds) -> Clock::duration
{
    if (seconds <= 0)
        return std::chrono::ceil<Clock::duration>(IdleFrame);
    return std::chrono::ceil<Clock::duration>(
        std::min(std::chrono::duration<double>(seconds), std::chrono::duration<double>(RestingFrame)));
}

void FrameLoop::Handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT: closed = true; break;
    case SDL_WINDOWEVENT: Handle(event.window); break;
    case SDL_MOUSEMOTION: InputFeed::MovePointer(picture.ToScreen(event.motion.x, event.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            InputFeed::MovePointer(picture.ToScreen(event.button.x, event.button.y));
            InputFeed::SetPointerPressed(event.button.state == SDL_PRESSED);
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
            InputFeed::SetSecondaryPressed(event.button.state == SDL_PRESSED);
        }
        break;
    case SDL_MOUSEWHEEL: InputFeed::TurnWheel(event.wheel.preciseY); break;
    case SDL_TEXTINPUT: InputFeed::Type(event.text.text); break;
    case SDL_KEYDOWN:
        if (const auto key = ToKey(event.key.keysym.sym); key && (!event.key.repeat || Repeats(*key)))
            InputFeed::PressKey(*key);
        break;
    default: return;
    }
    lastActivity = Clock::now();
}

void FrameLoop::Handle(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: SetMinimised(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: SetMinimised(false); break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: picture.Invalidate(); break;
    default: break;
    }
}

void FrameLoop::SetMinimised(bool now)
{
    if (std::exchange(minimised, now) == now)
        return;
    // A hidden window is not told when the button is let go.
    if (minimised)
        InputFeed::SetPointerPressed(false);
    engine.SetPaused(minimised);
    picture.Invalidate();
}

} // namespace quorvel
