/*
 * Queues what the player does and hands it to the scene frame by frame. InputFeed appends events
 * to the Feed; InputLoop::Update moves a share of them into the Frame, then makes at most one call
 * to the pointer router. The Pointer and Keyboard queries read the Frame, so a fed event shows
 * there only after an Update has taken it. Both structs keep a pressed state: the Feed's is that
 * after the whole queue, the Frame's is that reached so far.
 */
#include "engine/input/Input.h"

#include "engine/canvas/Camera.h"
#include "engine/core/PerRun.h"
#include "engine/input/PointerRouter.h"
#include "engine/scene/Component.h"

#include <deque>
#include <variant>
#include <vector>

namespace quorvel {
namespace {

struct PointerMove {
    Vec2 to;
};
struct PointerChange {
    bool pressed;
};
struct WheelTurn {
    float notches;
};
struct SecondaryChange {
    bool pressed;
};
using InputEvent = std::variant<PointerMove, PointerChange, WheelTurn, SecondaryChange, Key, std::string>;

/// What was fed and has not reached a frame yet, and how the pointer stands after all of it.
struct Feed {
    std::deque<InputEvent> events;
    Vec2 position;
    bool pressed = false;
};

/// The input as the current frame sees it.
struct Frame {
    void Advance(std::deque<InputEvent>& events)
    {
        // Only what belongs to a single frame is reset; the position, both button states and the
        // focus carry over.
        pointerChanged = false;
        path.clear();
        notches = 0;
        key.reset();
        typed.clear();

        // Stops after the first pointer change or key. A queue of move, press, move, release takes
        // two frames: the first ends with the press, the second with the release.
        while (!events.empty() && !pointerChanged && !key) {
            std::visit([this](const auto& event) { Take(event); }, events.front());
            events.pop_front();
        }
        // A press, or a held pointer that did not move, still gives the path one point.
        if (path.empty() && (pressed || pointerChanged))
            path.push_back(Camera::ScreenToWorld(position));
    }

    void Take(PointerMove move)
    {
        position = move.to;
        if (pressed)
            path.push_back(Camera::ScreenToWorld(position));
    }
    void Take(PointerChange change)
    {
        pressed = change.pressed;
        pointerChanged = true;
    }
    void Take(WheelTurn turn) { notches += turn.notches; }
    void Take(SecondaryChange change) { secondary = change.pressed; }
    void Take(Key pressedKey) { key = pressedKey; }
    void Take(const std::string& text) { typed += text; }

    Vec2 position;
    bool pressed = false;
    bool pointerChanged = false;
    bool secondary = false;
    std::vector<Vec2> path;
    float notches = 0;
    std::optional<Key> key;
    std::string typed;
    Ref<Component> focus;
};

} // namespace

bool Pointer::IsPressed()
{
    return PerRun<Frame>().pressed;
}

bool Pointer::WentDown()
{
    // A frame takes at most one change, so the state after it tells which way it went.
    return PerRun<Frame>().pointerChanged && IsPressed();
}

bool Pointer::WentUp()
{
    return PerRun<Frame>().pointerChanged && !IsPressed();
}

Vec2 Pointer::ScreenPosition()
{
    return PerRun<Frame>().position;
}

Vec2 Pointer::WorldPosition()
{
    return Camera::ScreenToWorld(ScreenPosition());
}

std::span<const Vec2> Pointer::Path()
{
    return PerRun<Frame>().path;
}

bool Pointer::IsSecondaryPressed()
{
    return PerRun<Frame>().secondary;
}

bool Keyboard::WentDown(Key key)
{
    // While a component has the focus these three are left to Typed; the other keys, such as
    // Enter, are still reported.
    const bool isLetter = key == Key::Q || key == Key::X || key == Key::A;
    return PerRun<Frame>().key == key && !(isLetter && Focus());
}

const std::string& Keyboard::Typed()
{
    return PerRun<Frame>().typed;
}

Ref<Component> Keyboard::Focus()
{
    return PerRun<Frame>().focus;
}

void Keyboard::SetFocus(Ref<Component> component)
{
    PerRun<Frame>().focus = std::move(component);
}

void InputFeed::MovePointer(Vec2 screenPosition)
{
    Feed& feed = PerRun<Feed>();
    feed.position = screenPosition;
    feed.events.emplace_back(PointerMove{screenPosition});
}

void InputFeed::SetPointerPressed(bool pressed)
{
    Feed& feed = PerRun<Feed>();
    // Compared with the state after the queue, not the frame's, since an earlier change may still
    // be waiting. Repeats are dropped, so each queued change flips the state.
    if (std::exchange(feed.pressed, pressed) != pressed)
        feed.events.emplace_back(PointerChange{pressed});
}

void InputFeed::SetSecondaryPressed(bool pressed)
{
    PerRun<Feed>().events.emplace_back(SecondaryChange{pressed});
}

void InputFeed::TurnWheel(float notches)
{
    PerRun<Feed>().events.emplace_back(WheelTurn{notches});
}

void InputFeed::PressKey(Key key)
{
    PerRun<Feed>().events.emplace_back(key);
}

void InputFeed::Type(std::string_view text)
{
    PerRun<Feed>().events.emplace_back(std::string(text));
}

void InputLoop::Update()
{
    Frame& frame = PerRun<Frame>();
    frame.Advance(PerRun<Feed>().events);

    PointerRouter& router = PerRun<PointerRouter>();
    const Vec2 point = Pointer::WorldPosition();
    if (Pointer::WentDown())
        router.Press(point);
    else if (Pointer::WentUp())
        router.Release(point);
    else if (frame.pressed)
        router.Hold(point);
    else if (frame.notches != 0)
        router.TurnWheel(point, frame.notches);
}

void InputLoop::Interrupt()
{
    Feed& feed = PerRun<Feed>();
    feed.events.clear();
    // Clearing the queue may have dropped a release, so the state goes back to what the frame has
    // seen. The next call then queues a release exactly when the frame still counts the pointer as
    // pressed.
    feed.pressed = Pointer::IsPressed();
    InputFeed::SetPointerPressed(false);
    // Restores the latest position, whose move may have been among the dropped events.
    InputFeed::MovePointer(feed.position);
    // The handlers are told now; the queued release will find nothing pressed, and so gives no
    // click.
    PerRun<PointerRouter>().Cancel();
}

} // namespace quorvel
