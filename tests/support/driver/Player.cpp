/*
 * Waits and actions both work by stepping the device: a wait steps until its condition holds, and
 * an action feeds input, then steps a frame so that the game takes it in. Tap and Swipe first look
 * for their target frame by frame until it rests, then go through Stroke, which turns world points
 * into pointer input. WaitUntil counts frames of the game's clock, WaitReally measures real time.
 */
#include "support/driver/Player.h"

#include "engine/canvas/Camera.h"

#include <fmt/format.h>

#include <thread>

namespace quorvel {

namespace {

/// Long enough for two taps on one button not to be a double tap.
constexpr float SecondsBetweenTaps = 0.4f;
/// In world units a frame. A button that merely pulses or bobs counts as resting.
constexpr float RestingSpeed = 0.02f;

// The two looks are a frame apart, so a distance is a speed per frame. Paths of different lengths
// never count as resting.
bool IsResting(std::span<const Vec2> before, std::span<const Vec2> now)
{
    return std::ranges::equal(before, now, [](Vec2 a, Vec2 b) { return Distance(a, b) < RestingSpeed; });
}

} // namespace

void Player::WaitUntil(const std::function<bool()>& condition, std::string_view failure, float seconds)
{
    // 15 seconds make 900 frames, with a look before each and one after the last. A game that is
    // not running is not asked for the condition; Step then throws.
    for (int frames = RoundToInt(seconds / Device::FrameSeconds); !device.IsRunning() || !condition(); --frames) {
        if (frames == 0)
            throw DriverFailure(std::string(failure));
        device.Step();
    }
}

void WaitReally(Player& player, const std::function<bool()>& condition, std::string_view failure,
                std::chrono::seconds within)
{
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw DriverFailure(std::string(failure));
        // Six frames of the game, then a real pause that gives the server time to answer.
        player.GetDevice().Wait(0.1f);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void Player::Expect(std::string_view text)
{
    WaitUntil([&] { return Sight().Shows(text); }, fmt::format("no label shows \"{}\"", text));
}

void Player::ExpectNo(std::string_view text)
{
    WaitUntil([&] { return !Sight().Shows(text); }, fmt::format("a label still shows \"{}\"", text));
}

void Player::ExpectReally(std::string_view text, std::chrono::seconds within)
{
    WaitReally(
        *this, [&] { return device.IsRunning() && Sight().Shows(text); }, fmt::format("no label shows \"{}\"", text),
        within);
}

void Player::Tap(std::string_view target)
{
    if (lastTapped && Sight().Find(target).value_or(Target{}).Object == lastTapped)
        device.Wait(SecondsBetweenTaps);

    std::optional<Target> found;
    // Each look replaces the one before it. The first has nothing to compare with, so at least one
    // frame passes before a tap.
    const auto isReady = [&] {
        const auto before = std::exchange(found, Sight().Find(target));
        return before && found && IsResting({&before->Point, 1}, {&found->Point, 1});
    };
    WaitUntil(isReady, fmt::format("\"{}\" is not there to be pressed", target));
    lastTapped = found.value().Object;
    TapAt(found.value().Point);
}

void Player::TapReally(std::string_view target, std::chrono::seconds within)
{
    WaitReally(
        *this, [&] { return device.IsRunning() && Sight().Find(target).has_value(); },
        fmt::format("\"{}\" is not there to be pressed", target), within);
    // The wait above asks only that the target is there; Tap still waits for it to rest, with its
    // own patience.
    Tap(target);
}

void Player::Swipe(std::string_view word)
{
    std::optional<std::vector<Vec2>> path;
    const auto isReady = [&] {
        const auto before = std::exchange(path, Sight().WheelPath(word));
        return before && path && IsResting(*before, *path);
    };
    WaitUntil(isReady, fmt::format("the wheel does not offer {}", word));
    Stroke(path.value());
}

void Player::Press(Key key)
{
    InputFeed::PressKey(key);
    device.Step();
}

void Player::Type(std::string_view text)
{
    InputFeed::Type(text);
    device.Step();
}

void Player::TapAt(Vec2 point)
{
    lastTap = point;
    Stroke({&point, 1});
}

void Player::Stroke(std::span<const Vec2> points, int framesPerStroke)
{
    // Any frame may be the game's last.
    const auto hold = [this](Vec2 point, bool pressed) {
        if (!device.IsRunning())
            return;
        // Converted anew for each frame, so the stroke keeps to its world points even if the
        // camera moves.
        InputFeed::MovePointer(Camera::WorldToScreen(point));
        InputFeed::SetPointerPressed(pressed);
        device.Step();
    };
    if (points.empty())
        return;

    hold(points.front(), true);
    for (std::size_t i = 1; i < points.size(); ++i) {
        // With 3 frames a stroke goes through 1/3, 2/3 and the end, which is then held for one
        // frame more: two points take six frames, press and release included.
        for (int frame = 1; frame <= framesPerStroke; ++frame)
            hold(Lerp(points[i - 1], points[i], static_cast<float>(frame) / static_cast<float>(framesPerStroke)), true);
        hold(points[i], true);
    }
    hold(points.back(), false);
}

} // namespace quorvel
