#include "engine/sdl/Window.h"

#include "engine/Engine.h"
#include "engine/audio/Mixer.h"
#include "engine/core/PerRun.h"
#include "engine/sdl/FrameLoop.h"
#include "engine/sdl/SoundDevice.h"
#include "engine/sdl/Surface.h"

#include <SDL.h>

#include <csignal>

namespace quorvel {
namespace {

bool IsInEnvironment(const char* name)
{
    const char* value = SDL_getenv(name);
    return value && *value;
}

void SetHints()
{
    // Drivers that are tried in vain complain on the terminal, so only the one that can work is named.
    const bool onWayland = !IsInEnvironment("DISPLAY") && IsInEnvironment("WAYLAND_DISPLAY");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, onWayland ? "wayland" : "x11");
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
}

/// SDL's connection to the display.
struct Video {
    Video()
    {
        SetHints();
        // SDL turns these into a quit event, but not if whoever started the game had them ignored.
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || Driver() == "offscreen")
            throw std::runtime_error("There is no display to open a window on.");
        // Frames are drawn on the processor, and X11 takes them as they are. OpenGL would add 90 MiB and nothing else.
        if (Driver() == "x11")
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    ~Video() { SDL_Quit(); }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    static std::string_view Driver() { return SDL_GetCurrentVideoDriver(); }
};

/// 9:16 in whole pixels, with room left for the title bar.
Vec2 SizeForDesktop()
{
    SDL_Rect desktop{};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0)
        return EngineOptions{}.screenSize;
    const int unit = std::max(std::min(desktop.w / 9, desktop.h * 9 / 10 / 16), 20);
    return Vec2{9, 16} * float(unit);
}

} // namespace

struct Window::Devices {
    Video video;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, SDL_DestroyWindow};
};

Window::Window(const Options& options)
    : devices(std::make_unique<Devices>()), size(options.size.value_or(SizeForDesktop()))
{
    const int width = RoundToInt(size.x);
    const int height = RoundToInt(size.y);
    devices->window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                           height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!devices->window)
        throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(devices->window.get(), std::min(width, 180), std::min(height, 320));
    SDL_StartTextInput();
}

Window::~Window() = default;

std::optional<Vec2> Window::Dpi() const
{
    float across = 0;
    float down = 0;
    const int display = SDL_GetWindowDisplayIndex(devices->window.get());
    if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &across, &down) != 0 || across <= 0 || down <= 0)
        return std::nullopt;
    return Vec2{across, down};
}

void Window::SetIcon(const Sprite& icon)
{
    constexpr int Side = 128;
    if (icon)
        SDL_SetWindowIcon(devices->window.get(), ViewAsSurface(icon.Source()->Rasterise(Side, Side)).get());
}

void Window::Run(Engine& engine)
{
    const SoundDevice sound(PerRun<Mixer>());
    FrameLoop(*devices->window, engine).Run();
    engine.Quit();
}

} // namespace quorvel
