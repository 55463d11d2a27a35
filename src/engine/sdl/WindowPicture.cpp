#include "engine/sdl/WindowPicture.h"

#include "engine/canvas/Camera.h"

#include <array>

namespace quorvel {

WindowPicture::WindowPicture(SDL_Window& window) : window(window)
{
    if (!FitToWindow())
        throw std::runtime_error(std::string("Cannot draw in the window: ") + SDL_GetError());
}

bool WindowPicture::Update()
{
    SDL_Surface* surface = FitToWindow();
    if (!surface)
        return false;

    const std::span<const Damage> damaged = renderer.Render();
    changed.clear();
    if (std::exchange(showAll, false)) {
        FillBars(*surface);
        CopyTo(*surface, {0, 0, place.Width(), place.Height()});
        SDL_UpdateWindowSurface(&window);
    } else if (!damaged.empty()) {
        for (const Damage& damage : damaged)
            CopyTo(*surface, damage.area);
        SDL_UpdateWindowSurfaceRects(&window, changed.data(), int(changed.size()));
    }
    return !changed.empty();
}

Vec2 WindowPicture::ToScreen(int x, int y) const
{
    int width = 0;
    SDL_GetWindowSize(&window, &width, nullptr);
    const Vec2 pixel = Vec2{float(x) + 0.5f, float(y) + 0.5f} * (surfaceSize.x / float(width)) - place.Corner();
    return Screen::Size() * Vec2{pixel.x / place.Size().x, 1 - pixel.y / place.Size().y};
}

SDL_Surface* WindowPicture::FitToWindow()
{
    SDL_Surface* surface = SDL_GetWindowSurface(&window);
    if (!surface || (Vec2{float(surface->w), float(surface->h)} == surfaceSize && surface->pixels == surfacePixels))
        return surface;

    surfaceSize = {float(surface->w), float(surface->h)};
    surfacePixels = surface->pixels;
    const Vec2 shape = Screen::Size();
    const Vec2 fitted = shape * std::min(surfaceSize.x / shape.x, surfaceSize.y / shape.y);
    const int width = std::max(RoundToInt(fitted.x), 1);
    const int height = std::max(RoundToInt(fitted.y), 1);
    const int left = (surface->w - width) / 2;
    const int top = (surface->h - height) / 2;
    place = {left, top, left + width, top + height};
    // The frame's pixels are 0xFFRRGGBB, which a window of 32-bit pixels with red above green above blue shows as they
    // are: a frame of its own, and a copy of it, would cost as much memory again as the window.
    const SDL_PixelFormatEnum format = SDL_PixelFormatEnum(surface->format->format);
    inPlace = (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && surface->pitch % 4 == 0 &&
              !SDL_MUSTLOCK(surface);
    if (inPlace) {
        auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
        const std::ptrdiff_t stride = surface->pitch / 4;
        renderer.DrawInto({pixels + top * stride + left, width, height, stride});
    } else {
        renderer.Resize(width, height);
    }
    showAll = true;
    return surface;
}

void WindowPicture::FillBars(SDL_Surface& surface) const
{
    const Uint32 black = SDL_MapRGB(surface.format, 0, 0, 0);
    const std::array<SDL_Rect, 4> bars{{{0, 0, surface.w, place.top},
                                        {0, place.bottom, surface.w, surface.h - place.bottom},
                                        {0, place.top, place.left, place.Height()},
                                        {place.right, place.top, surface.w - place.right, place.Height()}}};
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0)
            SDL_FillRect(&surface, &bar, black);
    }
}

void WindowPicture::CopyTo(SDL_Surface& surface, PixelRect area)
{
    const SDL_Rect target{place.left + area.left, place.top + area.top, area.Width(), area.Height()};
    if (!inPlace) {
        const Bitmap& frame = renderer.Frame();
        auto* corner = static_cast<std::byte*>(surface.pixels) + std::ptrdiff_t(target.y) * surface.pitch +
                       std::ptrdiff_t(target.x) * surface.format->BytesPerPixel;
        // The frame is opaque; read as having no alpha, it is the usual format of a window and needs only copying.
        SDL_ConvertPixels(target.w, target.h, SDL_PIXELFORMAT_RGB888, &frame.At(area.left, area.top), frame.Width * 4,
                          surface.format->format, corner, surface.pitch);
    }

    // Each rectangle costs a request to the display, so one that continues the last is joined to it.
    SDL_Rect* last = changed.empty() ? nullptr : &changed.back();
    if (last && last->x == target.x && last->w == target.w && last->y + last->h == target.y)
        last->h += target.h;
    else
        changed.push_back(target);
}

} // namespace quorvel
