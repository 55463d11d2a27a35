#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace quorvel {

class Disk;

struct EngineOptions {
    std::filesystem::path dataDir;
    /// In pixels.
    Vec2 screenSize{540, 960};
    /// With it, the clock is virtual and starts at this moment.
    std::optional<DateTime> virtualNow;
    /// Without it, the system gives one.
    std::optional<std::uint64_t> seed;
    /// The log goes to the terminal too.
    bool verbose = false;
    /// What the saves are written through; the real disk when null. A test hands one that fails.
    Disk* disk = nullptr;
    /// No particle is emitted: for a test to show that what only shows takes no part in the rules.
    bool withoutEffects = false;
};

/// One run of the engine, with no window: whoever holds it feeds it input and steps it. There is one at a time, and
/// the engine's free functions act on it.
class Engine {
public:
    /// Throws std::runtime_error, with one line for the player, when the data folder or a font cannot be had.
    explicit Engine(const EngineOptions& options);
    /// Frees the scene and resets every static. No hook runs and nothing reaches the disk here: without Quit, this is
    /// a crash.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// One frame: a pending scene load, posted callbacks, input, starts, updates, routines, tweens, the starts that
    /// those caused, the routines that wait for the frame's end, destruction, and a requested checkpoint. Game time
    /// takes at most a tenth of a second of it, unless the frame comes after a rest (a wait of no longer than
    /// SecondsUntilDue, which was not 0), in which nothing moved.
    void Step(float realSeconds, bool isAfterRest = false);

    /// Real seconds until a step has something to do that is not asked for by input: 0 while a tween moves or work was
    /// posted for the next frame, the end of the nearest timed wait of a routine or delay of a tween otherwise, and
    /// infinity with none. Updates of components are not counted, so a loop that waits for this long still steps now
    /// and then; what is posted from another thread while it waits comes through SetWakeOnPost.
    double SecondsUntilDue() const;

    /// Runs the pause hooks and, on pausing, a checkpoint, and waits until it is written. Steps do nothing while
    /// paused.
    void SetPaused(bool paused);
    bool IsPaused() const;

    /// Pauses, runs the quit hooks and makes a last checkpoint, and waits until it is written.
    void Quit();
    bool HasQuit() const { return hasQuit; }

    /// Moves the calendar and real time of a virtual clock on, without a frame.
    void SkipTime(TimeSpan span);

    /// Asks whoever holds the engine to quit after this frame.
    static void RequestQuit();
    bool IsQuitRequested() const;

private:
    /// Tears the run down, also when the constructor throws halfway.
    struct RunScope {
        RunScope();
        ~RunScope();
    };

    RunScope scope;
    bool paused = false;
    bool hasQuit = false;
};

} // namespace quorvel
