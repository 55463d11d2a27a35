#pragma once

#include "engine/Engine.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

/// A running engine with an empty scene, a fresh data folder, a virtual clock and a fixed seed. The test fails when a
/// hook or a callback throws, unless it takes the fault with Faults::Take.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float FrameSeconds = 1.f / 60;

    EngineTest();
    ~EngineTest() override;

    void Step(int frames = 1);
    void RunFor(float seconds);
    /// False when the condition did not come true in time.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, float seconds = 15);

    /// Presses and lets go at a world point.
    void Tap(Vec2 point);

    /// Quits, and starts a new engine with `options` on the same data folder.
    void Restart();

    /// The lines logged so far on that channel.
    std::vector<std::string> Logged(Log::Channel channel) const;

    TempFolder folder;
    EngineOptions options;
    /// Each step ends when the checkpoints handed to the writer are written, so that a test repeats exactly and a kill
    /// after a step keeps what its checkpoint saw. Without, the writer runs behind, as in the game.
    bool isWritingAwaited = true;
    std::optional<Engine> engine;
    /// For the test's own subscriptions and tweens.
    Lifetime owner;

private:
    void StartEngine();
    void StopEngine();

    std::vector<std::pair<Log::Channel, std::string>> logLines;
    Lifetime logListener;
};

} // namespace quorvel
