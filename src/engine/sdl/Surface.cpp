/*
 * Copies SDL surfaces into bitmaps and lends bitmaps to SDL uncopied, with ARGB8888 as the shared
 * format.
 */
#include "engine/sdl/Surface.h"

#include <cstring>
#include <stdexcept>

namespace quorvel {

Bitmap ToBitmap(SDL_Surface& surface)
{
    // Straight into the bitmap where SDL can: a full-screen picture would otherwise be held three times over at once.
    if (!SDL_ISPIXELFORMAT_INDEXED(surface.format->format) && !SDL_MUSTLOCK(&surface)) {
        Bitmap bitmap = Bitmap::Transparent(surface.w, surface.h);
        // An empty picture returns before SDL is asked. A conversion that fails falls through to
        // the way below, which also takes palettes and surfaces that need locking.
        if (bitmap.Width == 0 || bitmap.Height == 0 ||
            SDL_ConvertPixels(surface.w, surface.h, surface.format->format, surface.pixels, surface.pitch,
                              SDL_PIXELFORMAT_ARGB8888, bitmap.Pixels.data(), bitmap.Width * 4) == 0)
            return bitmap;
    }
    const Surface converted(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted)
        throw std::runtime_error(SDL_GetError());

    Bitmap bitmap = Bitmap::Transparent(surface.w, surface.h);
    const auto* row = static_cast<const std::byte*>(converted->pixels);
    // The converted surface's pitch may exceed Width * 4 bytes, so each row is copied by itself.
    for (int y = 0; y < bitmap.Height && bitmap.Width > 0; ++y, row += converted->pitch)
        std::memcpy(&bitmap.At(0, y), row, bitmap.Width * sizeof(std::uint32_t));
    return bitmap;
}

Surface ViewAsSurface(const Bitmap& bitmap)
{
    // SDL takes no const pointer, hence the cast. Freeing the surface leaves these pixels alone,
    // since SDL did not allocate them.
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(bitmap.Pixels.data()), bitmap.Width,
                                                      bitmap.Height, 32, bitmap.Width * 4, SDL_PIXELFORMAT_ARGB8888));
}

} // namespace quorvel
