#pragma once

#include "engine/graphics/Bitmap.h"

#include <SDL.h>

#include <memory>

namespace quorvel {

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

/// A copy, from any pixel format.
Bitmap ToBitmap(SDL_Surface& surface);

/// For reading only. It shares the bitmap's pixels, so it must not outlive them.
Surface ViewAsSurface(const Bitmap& bitmap);

} // namespace quorvel
