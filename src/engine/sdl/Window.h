#pragma once

#include "engine/core/Math.h"
#include "engine/graphics/Sprite.h"

#include <memory>
#include <optional>
#include <string>

namespace quorvel {

class Engine;

/// The game's window and sound device. It is made first, since it decides the size of the screen.
class Window {
public:
    struct Options {
        std::string title;
        /// In pixels; unset, a portrait size that fits the desktop.
        std::optional<Vec2> size;
    };

    /// Throws std::runtime_error, with one line for the player, when there is no display.
    explicit Window(const Options& options);
    ~Window();

    /// As it opened. The picture keeps this shape, and the engine these pixels, however the window is resized.
    Vec2 Size() const { return size; }
    void SetIcon(const Sprite& icon);
    /// The pixels per inch of the display that the window is on, across and down; nothing when it does not say.
    std::optional<Vec2> Dpi() const;

    /// Feeds, steps and draws the engine until the window is closed, a signal arrives or the game asks to quit; then
    /// quits it.
    void Run(Engine& engine);

private:
    struct Devices;

    std::unique_ptr<Devices> devices;
    Vec2 size;
};

} // namespace quorvel
