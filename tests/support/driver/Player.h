#pragma once

#include "engine/input/Input.h"
#include "support/driver/Device.h"
#include "support/driver/Sight.h"

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace quorvel {

/// Acts on a device only as a person can: with the pointer and the keys, on what is there to see. Whatever it waits
/// for must come within Patience, or it throws DriverFailure.
class Player {
public:
    static constexpr float Patience = 15;

    explicit Player(Device& device) : device(device) {}

    void WaitUntil(const std::function<bool()>& condition, std::string_view failure, float seconds = Patience);
    void Expect(std::string_view text);
    void ExpectNo(std::string_view text);
    /// As Expect, for what shows only once the server has answered: within `within` of real time, as WaitReally,
    /// however fast the game's clock runs.
    void ExpectReally(std::string_view text, std::chrono::seconds within = std::chrono::seconds(30));

    /// By label or object name, once it is uncovered and has come to rest.
    void Tap(std::string_view target);
    /// As Tap, for what is there only once the server has answered, as ExpectReally.
    void TapReally(std::string_view target, std::chrono::seconds within = std::chrono::seconds(30));
    void Swipe(std::string_view word);
    void Press(Key key);
    void Type(std::string_view text);

    // At once, at world points.
    void TapAt(Vec2 point);
    /// Where the last tap was, in the world: none before the first.
    std::optional<Vec2> LastTap() const { return lastTap; }
    /// In straight strokes, each over that many frames.
    void Stroke(std::span<const Vec2> points, int framesPerStroke = 3);

    Device& GetDevice() const { return device; }

private:
    Device& device;
    Ref<SceneObject> lastTapped;
    std::optional<Vec2> lastTap;
};

/// Waits for what takes real time, such as the server's work and the reconnects, however fast the game's clock runs:
/// the game goes on a tenth of a second at a time until `condition` holds, or throws DriverFailure after `within`.
void WaitReally(Player& player, const std::function<bool()>& condition, std::string_view failure,
                std::chrono::seconds within = std::chrono::seconds(30));

} // namespace quorvel
