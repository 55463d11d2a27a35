#pragma once

#include "app/App.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/FrameTimes.h"

#include <functional>
#include <optional>
#include <stdexcept>

namespace quorvel {

/// Something that the player should have been able to do, or to see, and could not.
struct DriverFailure : std::runtime_error {
    using runtime_error::runtime_error;
};

/// Thrown by Step when a watcher kills the game, to unwind whatever was driving it. No std::exception, so that nothing
/// that reports failures takes it for one.
struct Killed {};

/// The engine of a test's device: its data folder, the calendar at `now`, a fixed seed, and the log on the terminal
/// when VERBOSE is set.
EngineOptions OnDevice(const std::filesystem::path& data, DateTime now = DateTime(2027, 1, 5, 10));

/// The real app on a virtual clock, with no window, across any number of launches.
class Device {
public:
    static constexpr float FrameSeconds = 1.f / 60;

    /// Launches. The options must give a virtual clock and a seed.
    explicit Device(AppOptions options);

    /// Throws DriverFailure when a hook or callback threw, when a balance fell below zero, and when the game is not
    /// running. A game that asks to
    /// quit is closed.
    void Step();
    void Wait(float seconds);

    bool IsRunning() const { return app.has_value(); }
    void SetBackground(bool inBackground);
    void SkipDays(int days);

    /// As a player would. Does nothing when the game is not running.
    void Close();
    /// Without saving.
    void Kill();
    /// Closes a running game first.
    void Launch();

    /// Called after every frame, of this launch and the later ones. When it answers true, the game is killed at the end
    /// of that frame and Step throws Killed.
    void WatchFrames(std::function<bool()> shouldKill) { watcher = std::move(shouldKill); }

    /// The game's data folder, which holds the world in the process too.
    const std::filesystem::path& DataDir() const { return options.engine.dataDir; }

    /// How the frames keep pace with the saves' writer.
    enum class Writing {
        /// Each frame ends when the checkpoints handed to the writer are written, so that the frame in which a save is
        /// confirmed, and with it the whole run, repeats exactly.
        Awaited,
        /// The writer runs behind, as in the game, and the frames go on as fast as they can.
        Behind,
        /// The writer runs behind, and while it writes the frames come in real time, as a display paces them.
        BehindInRealTime,
    };
    void SetWriting(Writing pace) { writing = pace; }

private:
    Engine& RunningEngine();

    AppOptions options;
    std::optional<App> app;
    std::function<bool()> watcher;
    Writing writing = Writing::Awaited;
    /// When frames are timed, each is drawn too, as a window would.
    FrameTimes times;
    std::optional<Renderer> footage;
};

} // namespace quorvel
