#pragma once

#include "engine/render/Renderer.h"

#include <SDL.h>

#include <vector>

namespace quorvel {

/// The game's picture in a window: as large as fits, in the window's real pixels, between black bars.
class WindowPicture {
public:
    explicit WindowPicture(SDL_Window& window);

    /// Draws and shows what has changed, and tells whether anything had.
    bool Update();
    /// The window lost what it showed.
    void Invalidate() { showAll = true; }

    /// From the window's coordinates to the engine's screen.
    Vec2 ToScreen(int x, int y) const;

private:
    SDL_Surface* FitToWindow();
    void CopyTo(SDL_Surface& surface, PixelRect area);
    /// Blacks out what lies around the picture.
    void FillBars(SDL_Surface& surface) const;

    SDL_Window& window;
    Renderer renderer{1, 1, Footage::Moving};
    Vec2 surfaceSize;
    const void* surfacePixels = nullptr;
    PixelRect place;
    /// The renderer draws straight into the window's pixels, which have the frame's format.
    bool inPlace = false;
    bool showAll = true;
    std::vector<SDL_Rect> changed;
};

} // namespace quorvel
