#include "engine/sdl/WindowPicture.h"

#include "engine/canvas/Camera.h"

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
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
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
    if (!surface || Vec2{float(surface->w), float(surface->h)} == surfaceSize)
        return surface;

    surfaceSize = {float(surface->w), float(surface->h)};
    const Vec2 shape = Screen::Size();
    const Vec2 fitted = shape * std::min(surfaceSize.x / shape.x, surfaceSize.y / shape.y);
    const int width = std::max(RoundToInt(fitted.x), 1);
    const int height = std::max(RoundToInt(fitted.y), 1);
    const int left = (surface->w - width) / 2;
    const int top = (surface->h - height) / 2;
    place = {left, top, left + width, top + height};
    renderer.Resize(width, height);
    showAll = true;
    return surface;
}

void WindowPicture::CopyTo(SDL_Surface& surface, PixelRect area)
{
    const SDL_Rect target{place.left + area.left, place.top + area.top, area.Width(), area.Height()};
    const Bitmap& frame = renderer.Frame();
    auto* corner = static_cast<std::byte*>(surface.pixels) + std::ptrdiff_t(target.y) * surface.pitch +
                   std::ptrdiff_t(target.x) * surface.format->BytesPerPixel;
    // The frame is opaque; read as having no alpha, it is the usual format of a window and needs only copying.
    SDL_ConvertPixels(target.w, target.h, SDL_PIXELFORMAT_RGB888, &frame.At(area.left, area.top), frame.Width * 4,
                      surface.format->format, corner, surface.pitch);

    // Each rectangle costs a request to the display, so one that continues the last is joined to it.
    SDL_Rect* last = changed.empty() ? nullptr : &changed.back();
    if (last && last->x == target.x && last->w == target.w && last->y + last->h == target.y)
        last->h += target.h;
    else
        changed.push_back(target);
}

} // namespace quorvel
