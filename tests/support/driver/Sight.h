#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/scene/SceneObject.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvel {

/// Something that a press would reach.
struct Target {
    Ref<SceneObject> Object;
    /// In the world.
    Vec2 Point;

    bool operator==(const Target&) const = default;
};

/// What a player sees in this frame. Good until the next.
class Sight {
public:
    Sight();

    /// Without markup. A label behind an opaque picture is not seen; one behind a veil is.
    std::vector<std::string> Labels() const;
    bool Shows(std::string_view text) const;
    /// The labels seen within the object of that name, or else those that contain the text.
    std::vector<std::string> LabelsOf(std::string_view target) const;

    /// Every button and text field that nothing covers, front first.
    std::vector<Target> Pressables() const;

    /// What has that label or object name and is not covered. A whole label is preferred to a part of one.
    std::optional<Target> Find(std::string_view target) const;

    /// Where a finger goes to spell the word, if the wheel is uncovered and has its letters.
    std::optional<std::vector<Vec2>> WheelPath(std::string_view word) const;
    /// The wheel's letters, while it is uncovered.
    std::string WheelLetters() const;

    /// For people to read.
    std::string Describe() const;

private:
    struct WheelLetter {
        std::string letter;
        Vec2 point;
    };

    bool IsSeen(std::size_t index) const;
    std::optional<Target> Reach(SceneObject& object) const;
    std::vector<WheelLetter> Wheel() const;

    std::vector<PlacedGraphic> placed;
};

/// A world point as "X,Y" in pixels from the top left, as in a screenshot, so that a test of the real window can press
/// the same place.
std::string PixelText(Vec2 world);

} // namespace quorvel
