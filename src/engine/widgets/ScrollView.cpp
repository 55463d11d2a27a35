/*
 * Scrolls by moving the content's anchored position, which is itself the record of the offset.
 * Movement comes from a drag, from the velocity left after a release, or from a glide, which is a
 * spring toward a target. OnUpdate stands aside during a drag, then advances the glide if there is
 * one and coasts otherwise. An offset past either end starts a glide back. Scrolling goes through
 * MoveTo, which tells the listeners; PinContent resets the position without telling them.
 */
#include "engine/widgets/ScrollView.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/Time.h"
#include "engine/graphics/Image.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/ScrollPhysics.h"

namespace quorvel {
namespace {

/// Slower than this, a release is no fling, and a press on the content is a press rather than a catch.
constexpr float FlingSpeed = 150;
constexpr float RestSpeed = 15;
constexpr float RestGap = 0.5f;
/// After a stall, a fling goes on from where the player last saw it.
constexpr float LongestStep = 0.05f;

float LengthOf(Vec2 size, Axis axis)
{
    return axis == Axis::Vertical ? size.y : size.x;
}

/// The offset that moving the content by that much adds: later content comes in from below, or from the right.
float OffsetOf(Vec2 movement, Axis axis)
{
    // The sign flips horizontally because content that moves left, toward negative x, reveals what
    // comes later.
    return axis == Axis::Vertical ? movement.y : -movement.x;
}

} // namespace

ScrollView::ScrollView(Axis axis) : axis(axis) {}

Axis ScrollView::ScrollAxis() const
{
    return axis;
}

void ScrollView::SetScrollAxis(Axis value)
{
    // Without content there is nothing to pin yet; Content does it when it makes the child.
    if (std::exchange(axis, value) != value && content)
        PinContent();
}

SceneObject& ScrollView::Content()
{
    if (!content) {
        content = Object().AddChild("Content");
        PinContent();
    }
    return *content;
}

float ScrollView::Offset() const
{
    return content ? OffsetOf(content->AnchoredPosition(), axis) : 0;
}

void ScrollView::SetOffset(float offset)
{
    StopMovement();
    MoveTo(Clamped(offset));
}

void ScrollView::GlideTo(float offset)
{
    const float target = Clamped(offset);
    // The velocity is kept, so a glide that starts in mid-movement carries on smoothly. From
    // offset 300 to target 200 the gap is 100, and the spring brings it to 0.
    glide = Glide{target, Offset() - target};
}

float ScrollView::MaxOffset() const
{
    return content ? std::max(LengthOf(content->Size(), axis) - ViewportLength(), 0.f) : 0;
}

float ScrollView::ViewportLength() const
{
    return LengthOf(Object().Size(), axis);
}

float ScrollView::NormalizedPosition() const
{
    // Content that fits the viewport counts as being at its start, which is 1 vertically and 0
    // horizontally.
    const float fraction = MaxOffset() > 0 ? Clamp01(Offset() / MaxOffset()) : 0;
    return axis == Axis::Vertical ? 1 - fraction : fraction;
}

void ScrollView::SetNormalizedPosition(float position)
{
    SetOffset((axis == Axis::Vertical ? 1 - position : position) * MaxOffset());
}

float ScrollView::Velocity() const
{
    return velocity;
}

void ScrollView::StopMovement()
{
    velocity = 0;
    glide.reset();
}

bool ScrollView::IsDragging() const
{
    return isDragging;
}

bool ScrollView::WantsDrag(Vec2 direction) const
{
    // An exact diagonal counts as vertical, so of two nested views with different axes just one
    // wants any given drag.
    return (std::abs(direction.y) >= std::abs(direction.x)) == (axis == Axis::Vertical);
}

bool ScrollView::CatchesPress() const
{
    return !glide && std::abs(velocity) >= FlingSpeed;
}

void ScrollView::OnBeginDrag(Vec2 /*point*/)
{
    StopMovement();
    isDragging = true;
    OnDragBegan();
}

void ScrollView::OnDrag(Vec2 /*point*/, Vec2 delta)
{
    const float moved = OffsetOf(Object().LocalToWorld().Inverse().ApplyToVector(delta), axis);
    const float from = Offset();
    float to = from;
    // A still finger skips the way through PullFor and back, where rounding could shift the
    // content. Its velocity is still tracked, so holding still before the release kills the fling.
    if (moved != 0) {
        const float limit = ViewportLength();
        // The visible excess is turned back into the pull behind it before the movement is added,
        // so the resistance follows the whole pull and not the number of frames. In a viewport of
        // 550, an excess of 275 stands for a pull of 1000; 1000 more brings it to about 367.
        const float pulled = Clamped(from) + ScrollPhysics::PullFor(from - Clamped(from), limit) + moved;
        to = Clamped(pulled) + ScrollPhysics::Stretch(pulled - Clamped(pulled), limit);
    }
    // A glide may have begun during the drag, from the wheel or a call to GlideTo.
    glide.reset();
    velocity = ScrollPhysics::TrackVelocity(velocity, to - from, Time::RealDelta());
    MoveTo(to);
}

void ScrollView::OnEndDrag()
{
    isDragging = false;
    if (!Inertia || !IsActiveAndEnabled() || std::abs(velocity) < FlingSpeed)
        velocity = 0;
    OnDragEnded();
}

bool ScrollView::OnWheel(float notches)
{
    if (MaxOffset() <= 0)
        return false;
    // Notches add up on the target, not on the offset still on its way: two quick notches of -1
    // from 0 head for 360, not for somewhat over 180.
    GlideTo((glide ? glide->target : Offset()) - notches * WheelStep);
    return true;
}

void ScrollView::OnCreated()
{
    Object().GetOrAdd<Clip>();
    Object().GetOrAdd<Image>().BlocksPointer = true;
}

void ScrollView::OnUpdate()
{
    if (isDragging)
        return;
    // Catches a release past an end, a fling that runs over it and content that has shrunk. The
    // target is the nearer end, and any velocity goes into the spring.
    if (!glide && Offset() != Clamped(Offset()))
        GlideTo(Offset());

    const float seconds = std::min(Time::RealDelta(), LongestStep);
    if (glide)
        Spring(*glide, seconds);
    else if (velocity != 0)
        Coast(seconds);
}

void ScrollView::OnDisabled()
{
    // A glide is kept, and goes on when updates resume.
    velocity = 0;
}

void ScrollView::PinContent()
{
    const bool isVertical = axis == Axis::Vertical;
    content->SetAnchors(isVertical ? Anchor::TopLeft : Anchor::BottomLeft,
                        isVertical ? Anchor::TopRight : Anchor::TopLeft);
    // With the pivot at the top left corner, the anchored position is the offset itself, apart
    // from the sign horizontally.
    content->SetPivot(Anchor::TopLeft).SetSizeDelta({}).SetAnchoredPosition({});
    StopMovement();
}

float ScrollView::Clamped(float offset) const
{
    // Not a number, as from a position divided by a length of 0, is the start too.
    return offset > 0 ? std::min(offset, MaxOffset()) : 0;
}

void ScrollView::MoveTo(float offset)
{
    if (offset == Offset())
        return;
    Content().SetAnchoredPosition(axis == Axis::Vertical ? Vec2{0, offset} : Vec2{-offset, 0});
    OnScrolled();
}

void ScrollView::Coast(float seconds)
{
    const auto next = ScrollPhysics::Coast({Offset(), velocity}, seconds);
    // Stored before MoveTo, so that a handler of OnScrolled which stops or redirects the movement
    // is not overwritten.
    velocity = next.velocity;
    if (std::abs(velocity) < RestSpeed)
        RestAt(next.position);
    else
        MoveTo(next.position);
}

void ScrollView::Spring(Glide current, float seconds)
{
    // The content may have shrunk since the glide began.
    const float target = Clamped(current.target);
    // When the target is clamped anew, the gap takes up the difference and the content does not
    // jump: target 500 with gap 20 becomes target 400 with gap 120.
    const auto next = ScrollPhysics::Spring({current.gap + (current.target - target), velocity}, seconds);
    glide = Glide{target, next.position};
    velocity = next.velocity;
    // Both must be small: content can pass the target at speed, and a glide from rest starts
    // slowly far away from it.
    if (std::abs(next.position) < RestGap && std::abs(velocity) < RestSpeed)
        RestAt(target);
    else
        MoveTo(target + next.position);
}

void ScrollView::RestAt(float offset)
{
    // Clears the velocity and the glide before OnRested, so a handler can start a new movement.
    SetOffset(offset);
    OnRested();
}

} // namespace quorvel
