/*
 * Turns one press into calls on the handlers around the graphic that was hit. Press picks the
 * press handler and gathers the drag candidates, Hold may turn the press into a drag and then
 * feeds it, and Release or Cancel ends both. Handlers may change the scene during a call, so
 * whether a component still listens is asked again before it is used further.
 */
#include "engine/input/PointerRouter.h"

#include "engine/core/Faults.h"
#include "engine/input/Collider.h"
#include "engine/input/HitTest.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/SceneObject.h"

#include <limits>

namespace quorvel {
namespace {

/// How far, in world units, a tap may wander before it is a drag.
constexpr float DragThreshold = 0.22f;

bool IsListening(const Ref<Component>& component)
{
    return component && component->IsActiveAndEnabled();
}

/// The enabled handlers on the graphic's object and above it, nearest first.
template <class Handler>
std::vector<Ref<Component>> HandlersOf(const Graphic& graphic)
{
    std::vector<Ref<Component>> handlers;
    for (Ref<SceneObject> object = graphic.Object(); object; object = object->Parent()) {
        for (const Ref<Component>& component : object->GetAll<Component>()) {
            if (IsListening(component) && dynamic_cast<Handler*>(component.Get()))
                handlers.push_back(component);
        }
    }
    return handlers;
}

Ref<Component> PressHandlerOf(const Graphic& graphic)
{
    const auto handlers = HandlersOf<PressHandler>(graphic);
    return handlers.empty() ? nullptr : handlers.front();
}

/// Calls a handler's method, unless the handler is gone.
template <class Handler, class... Parameters, class... Args>
void Tell(const Ref<Component>& component, void (Handler::*method)(Parameters...), Args... args)
{
    // The cast of a null pointer gives null, so an empty Ref is passed over. EndPress and EndDrag
    // rely on this when there is nothing to end.
    if (auto* handler = dynamic_cast<Handler*>(component.Get()))
        Faults::Contain([&] { (handler->*method)(args...); });
}

/// The first of the drag handlers that still listens and says yes.
template <class Question>
Ref<Component> FirstToAccept(const std::vector<Ref<Component>>& handlers, Question question)
{
    for (const Ref<Component>& component : handlers) {
        // A question that does not get as far as an answer counts as a no.
        bool accepted = false;
        if (IsListening(component))
            Faults::Contain([&] { accepted = question(dynamic_cast<DragHandler&>(*component)); });
        if (accepted)
            return component;
    }
    return nullptr;
}

} // namespace

void PointerRouter::Press(Vec2 point)
{
    origin = last = point;
    const auto hit = TopmostAt(point);
    // A collider below the hit graphic's order is blocked, one at the same order is not. With no
    // graphic hit, the lowest int lets every order through.
    const Ref<Collider> collider = Collider::PressedAt(point, hit ? hit->order : std::numeric_limits<int>::min());
    if (hit)
        PressGraphic(*hit);
    // The graphic's handlers have just run and may have disabled the collider.
    if (IsListening(collider))
        Faults::Contain([&] { collider->OnPressed(); });
}

void PointerRouter::Hold(Vec2 point)
{
    // Tests the origin, not the current point: a finger may wander off without ending the press,
    // but a handler that is covered or hidden where it was pressed loses it.
    if (pressed && !(IsListening(pressed) && IsOnPressed(origin)))
        EndPress();
    LookForDrag(point);

    // Must follow LookForDrag, which may move `last` up to the threshold.
    const Vec2 delta = point - std::exchange(last, point);
    if (IsListening(dragged))
        Tell(dragged, &DragHandler::OnDrag, point, delta);
    else
        EndDrag();
}

void PointerRouter::Release(Vec2 point)
{
    // Delivers the last movement first. If that starts a drag of another component, `pressed` is
    // cleared and no click follows.
    Hold(point);
    // Chosen before Cancel empties `pressed`, and checked again after it, since OnPointerUp may
    // have disabled the handler.
    const Ref<Component> clicked = pressed && IsOnPressed(point) ? pressed : nullptr;
    Cancel();
    if (IsListening(clicked))
        Tell(clicked, &PressHandler::OnPointerClick);
}

void PointerRouter::Cancel()
{
    candidates.clear();
    EndPress();
    EndDrag();
}

void PointerRouter::TurnWheel(Vec2 point, float notches)
{
    if (const auto hit = TopmostAt(point)) {
        FirstToAccept(HandlersOf<DragHandler>(*hit->graphic),
                      [&](DragHandler& handler) { return handler.OnWheel(notches); });
    }
}

void PointerRouter::PressGraphic(const PlacedGraphic& hit)
{
    hitGraphic = hit.graphic;
    hitArea = hit.toWorld.Apply(hit.rect).Intersection(hit.clip);
    candidates = HandlersOf<DragHandler>(*hit.graphic);

    // A caught press leaves `pressed` empty, so it brings no OnPointerDown and no click.
    if (const auto catcher = FirstToAccept(candidates, [](DragHandler& handler) { return handler.CatchesPress(); })) {
        BeginDrag(catcher);
        return;
    }
    pressed = PressHandlerOf(*hit.graphic);
    Tell(pressed, &PressHandler::OnPointerDown, origin);
}

bool PointerRouter::IsOnPressed(Vec2 point) const
{
    for (const PlacedGraphic& placed : PointerTargets()) {
        // The first match from the front decides, so a graphic covering the old area takes
        // precedence. Handlers are compared, not graphics: letting go on another graphic under the
        // same press handler still counts.
        if (Covers(placed, point) || (placed.graphic == hitGraphic.Get() && hitArea.Contains(point)))
            return PressHandlerOf(*placed.graphic) == pressed;
    }
    return false;
}

void PointerRouter::LookForDrag(Vec2 point)
{
    // With the origin at (0, 0), `last` at (0.1, 0) and the point at (0.3, 0), `last` becomes
    // (0.22, 0) and the first delta is 0.08 wide.
    const float distance = Distance(origin, point);
    if (distance < DragThreshold)
        return;
    const Vec2 direction = (point - origin) / distance;
    // When all refuse, the candidates stay, and are asked again in the next frame with the new
    // direction.
    const auto taker = FirstToAccept(candidates, [&](DragHandler& handler) { return handler.WantsDrag(direction); });
    if (!taker)
        return;

    // Counting from the threshold, rather than from the press, keeps what is dragged from starting with a jump.
    if (Distance(origin, last) < DragThreshold)
        last = origin + direction * DragThreshold;
    // A component that handles both keeps its press during its own drag. Any other gets
    // OnPointerUp before the drag begins.
    if (taker != pressed)
        EndPress();
    BeginDrag(taker);
}

void PointerRouter::BeginDrag(const Ref<Component>& handler)
{
    // One press starts at most one drag. `handler` must not refer into `candidates`, which is
    // emptied before it is read.
    candidates.clear();
    dragged = handler;
    Tell(dragged, &DragHandler::OnBeginDrag, last);
}

void PointerRouter::EndPress()
{
    // Emptied before the call, so that a handler which leads back here is not told twice.
    Tell(std::exchange(pressed, nullptr), &PressHandler::OnPointerUp);
}

void PointerRouter::EndDrag()
{
    Tell(std::exchange(dragged, nullptr), &DragHandler::OnEndDrag);
}

} // namespace quorvel
