/*
 * Renders the scene once, as a still, at the screen's size in whole pixels, and writes bitmaps to
 * PNG files.
 */
#include "engine/sdl/Screenshot.h"

#include "engine/canvas/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/Surface.h"

#include <SDL_image.h>
#include <fmt/format.h>

namespace quorvel {

Bitmap TakeScreenshot()
{
    Renderer renderer(RoundToInt(Screen::Size().x), RoundToInt(Screen::Size().y), Footage::Still);
    renderer.Render();
    return renderer.Frame();
}

Status SavePng(const Bitmap& bitmap, const std::filesystem::path& file)
{
    const Surface surface = ViewAsSurface(bitmap);
    // IMG_GetError is SDL's own error text, so it explains a failed view as well as a failed
    // write.
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0)
        return Error{fmt::format("Cannot write {}: {}", file.string(), IMG_GetError())};
    return {};
}

} // namespace quorvel
