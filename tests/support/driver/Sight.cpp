/*
 * Answers what can be read and what can be pressed on the current screen. The constructor takes
 * one list of the placed graphics, and every question is worked out from it, with a later entry
 * lying in front of an earlier one. Reading goes through IsSeen, where only something opaque hides
 * a label; pressing goes through Reach, where anything that takes hits blocks what is behind it.
 * Find, Pressables and the wheel's methods build on Reach, and Describe puts the answers into
 * text.
 */
#include "support/driver/Sight.h"

#include "engine/canvas/Camera.h"
#include "engine/input/Collider.h"
#include "engine/text/TextLabel.h"
#include "engine/widgets/Button.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace quorvel {

namespace {

// The collider layer by which Wheel tells the wheel's letters from other labels.
constexpr int WheelLayer = 10;

Vec2 CenterOf(const PlacedGraphic& placed)
{
    return placed.toWorld.Apply(placed.rect.Center());
}

// A point that the clip cuts away is not covered, even inside the rectangle.
bool Covers(const PlacedGraphic& placed, Vec2 point)
{
    return placed.clip.Contains(point) && placed.toWorld.Apply(placed.rect).Contains(point);
}

// An object counts as within itself. The walk ends at null once it has passed the root, which
// gives false.
bool IsWithin(Ref<SceneObject> object, const SceneObject& ancestor)
{
    while (object && object.Get() != &ancestor)
        object = object->Parent();
    return bool(object);
}

const TextLabel* LabelOf(const PlacedGraphic& placed)
{
    return dynamic_cast<const TextLabel*>(placed.graphic);
}

bool TakesPresses(const SceneObject& object)
{
    return std::ranges::any_of(object.GetAll<Component>(), [](const auto& component) {
        return dynamic_cast<PressHandler*>(component.Get()) != nullptr;
    });
}

/// The button, text field or touch area that the object is a part of.
Ref<SceneObject> PressedThrough(Ref<SceneObject> object)
{
    // The search starts with the object itself and gives null when neither it nor a parent takes
    // presses.
    while (object && !object->Get<Collider>() && !TakesPresses(*object))
        object = object->Parent();
    return object;
}

} // namespace

Sight::Sight()
{
    PlaceGraphics(placed);
}

bool Sight::IsSeen(std::size_t index) const
{
    const PlacedGraphic& item = placed[index];
    const Vec2 center = CenterOf(item);
    // The two alphas multiply: 0.5 with a tint of 0.08 gives 0.04, too faint to count. Only the
    // centre is tested, here and below, so a label whose middle is covered is unseen even if its
    // ends show.
    if (item.alpha * item.graphic->Tint.a < 0.05f || item.toWorld.Apply(item.rect).IsEmpty() ||
        !item.clip.Contains(center))
        return false;
    return std::ranges::none_of(std::span(placed).subspan(index + 1), [&](const PlacedGraphic& above) {
        return above.alpha >= 1 && above.graphic->IsOpaque() && Covers(above, center);
    });
}

std::vector<std::string> Sight::Labels() const
{
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (const auto* label = LabelOf(placed[i]); label && !label->Text().empty() && IsSeen(i))
            labels.push_back(label->PlainText());
    }
    return labels;
}

bool Sight::Shows(std::string_view text) const
{
    // Each label is searched by itself and with case, so a text spread over two labels is not
    // found.
    return std::ranges::any_of(Labels(),
                               [&](const std::string& label) { return label.find(text) != std::string::npos; });
}

std::vector<std::string> Sight::LabelsOf(std::string_view target) const
{
    const auto isNamed = [&](Ref<SceneObject> object) {
        for (; object; object = object->Parent()) {
            if (object->Name() == target)
                return true;
        }
        return false;
    };
    // Both lists keep the drawing order, back to front. For "Coins", a "1,500" inside an object of
    // that name is given and a label "Coins: 20" elsewhere is dropped.
    std::vector<std::string> within;
    std::vector<std::string> containing;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const auto* label = LabelOf(placed[i]);
        if (!label || label->Text().empty() || !IsSeen(i))
            continue;
        const std::string text = label->PlainText();
        if (isNamed(placed[i].graphic->Object()))
            within.push_back(text);
        else if (text.find(target) != std::string::npos)
            containing.push_back(text);
    }
    return within.empty() ? containing : within;
}

std::optional<Target> Sight::Reach(SceneObject& object) const
{
    if (const auto button = object.Get<Button>(); button && !(button->IsEnabled() && button->IsInteractable()))
        return {};
    if (const auto collider = object.Get<Collider>(); collider && !collider->IsEnabled())
        return {};
    const Rect area = object.WorldRect();
    // An object with a press handler needs a graphic of its own that takes hits. One with only a
    // collider is reached through any graphic of its own that is not too faint.
    const bool needsHit = TakesPresses(object);
    if (area.IsEmpty())
        return {};

    // Goes from front to back at the centre of the area. Whichever comes first decides: a fit
    // graphic of the object's own reaches it, a foreign one that takes hits blocks it, however
    // faint. Foreign graphics that take no hits are passed through.
    for (std::size_t i = placed.size(); i-- > 0;) {
        const PlacedGraphic& item = placed[i];
        if (!Covers(item, area.Center()))
            continue;
        const bool isOwn = IsWithin(item.graphic->Object(), object);
        if (isOwn && item.alpha >= 0.05f && (item.hittable || !needsHit))
            return Target{object, area.Center()};
        if (!isOwn && item.hittable)
            return {};
    }
    return {};
}

std::vector<Target> Sight::Pressables() const
{
    std::vector<Target> targets;
    for (std::size_t i = placed.size(); i-- > 0;) {
        const auto object = placed[i].hittable ? PressedThrough(placed[i].graphic->Object()) : nullptr;
        // A button often has several graphics, such as a picture and a label, that lead to the
        // same object; it is listed once, at its frontmost place.
        if (!object || std::ranges::count(targets, object, &Target::Object) > 0)
            continue;
        if (const auto target = Reach(*object))
            targets.push_back(*target);
    }
    return targets;
}

std::optional<Target> Sight::Find(std::string_view target) const
{
    std::optional<Target> partial;
    for (std::size_t i = placed.size(); i-- > 0;) {
        SceneObject& object = placed[i].graphic->Object();
        const auto* label = LabelOf(placed[i]);
        const std::string text = label ? label->PlainText() : "";
        const auto pressed = PressedThrough(object);

        const bool isNamed = object.Name() == target || (pressed && pressed->Name() == target);
        // A match by name skips the IsSeen test, since Reach below settles whether it is covered.
        if (!isNamed && (text.find(target) == std::string::npos || !IsSeen(i)))
            continue;
        const auto reached = Reach(pressed ? *pressed : object);
        if (reached && (isNamed || text == target) && pressed)
            return reached;
        // Kept while the search goes on: for "Play", a button "Play again" in front waits here
        // until a button that says just "Play" turns up behind it. The frontmost match stays,
        // unless it cannot be pressed and a later one can.
        if (reached && (!partial || (pressed && !PressedThrough(partial->Object))))
            partial = reached;
    }
    return partial;
}

std::vector<Sight::WheelLetter> Sight::Wheel() const
{
    std::vector<WheelLetter> letters;
    for (const PlacedGraphic& item : placed) {
        const auto* label = LabelOf(item);
        const auto collider = label ? label->Object().GetInParents<Collider>() : nullptr;
        if (!collider || collider->Layer != WheelLayer)
            continue;
        // A finger goes to the letter itself. The touch area reaches further out than in, so that a stroke between
        // two letters passes inside the one between them; from the areas' centres it might not.
        if (Reach(collider->Object()))
            letters.push_back({label->PlainText(), label->Object().WorldRect().Center()});
    }
    return letters;
}

std::optional<std::vector<Vec2>> Sight::WheelPath(std::string_view word) const
{
    // A working copy from which each letter used is taken out, so "SEES" needs two of S and two of
    // E on the wheel, and gives nothing otherwise.
    std::vector<WheelLetter> unused = Wheel();
    std::vector<Vec2> path;
    for (const unsigned char letter : word) {
        const auto found =
            std::ranges::find(unused, std::string(1, static_cast<char>(std::toupper(letter))), &WheelLetter::letter);
        if (found == unused.end())
            return {};
        // The point is copied before the erase, which invalidates `found`.
        path.push_back(found->point);
        unused.erase(found);
    }
    return path;
}

std::string Sight::WheelLetters() const
{
    std::string letters;
    for (const WheelLetter& item : Wheel())
        letters += item.letter;
    return letters;
}

std::string PixelText(Vec2 world)
{
    const Vec2 screen = Camera::WorldToScreen(world);
    // Turns Y over to count from the top, the reverse of what the script's drag does: 1820 on a
    // screen 1920 high is printed as 100.
    return fmt::format("{},{}", RoundToInt(screen.x), RoundToInt(Screen::Size().y - screen.y));
}

std::string Sight::Describe() const
{
    std::vector<std::string> names;
    std::vector<std::string> points;
    for (const Target& target : Pressables()) {
        names.push_back(target.Object->Name());
        points.push_back(fmt::format("{} {}", target.Object->Name(), PixelText(target.Point)));
    }
    // The letters follow the pressable objects in the same list of points, in the drawing order
    // and not in their order around the wheel.
    for (const WheelLetter& item : Wheel())
        points.push_back(fmt::format("{} {}", item.letter, PixelText(item.point)));
    return fmt::format("labels: {}\npressable: {}\nwheel: {}\npoints: {}\n", Labels(), names, WheelLetters(),
                       fmt::join(points, "; "));
}

} // namespace quorvel
