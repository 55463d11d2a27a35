#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

namespace quorvel {

class Painter;

/// Folds values into a number that stands for all of them, for a graphic's look.
class LookPrint {
public:
    template <class... Fields>
    LookPrint& Add(const Fields&... fields)
    {
        (AddOne(fields), ...);
        return *this;
    }

    std::uint64_t Value = 1;

private:
    template <class Field>
        requires std::is_trivially_copyable_v<Field> && (sizeof(Field) % 4 == 0)
    void AddOne(const Field& field)
    {
        for (const std::uint32_t word : std::bit_cast<std::array<std::uint32_t, sizeof field / 4>>(field)) {
            const std::uint64_t product = (Value ^ word) * 0x9E3779B97F4A7C15;
            Value = product ^ product >> 29;
        }
    }
    void AddOne(bool field) { AddOne(std::uint32_t(field)); }
};

/// Something drawn in its object's rectangle, on a canvas or in the world alike.
///
/// Its look is in plain fields: the engine finds what changed by comparing one frame's draw list with the last, and
/// by Look, which it reads every frame, whether a frame has anything new to draw at all.
class Graphic : public Component {
public:
    /// Multiplies its colours.
    Color Tint;
    /// Its own place in the one drawing order. Unset, it takes its canvas's, or 0. Ties go by tree order.
    std::optional<int> SortingOrder;
    /// On a canvas, whether it takes the pointer from what lies under it, even when it is transparent.
    bool BlocksPointer = false;

    /// `rect` is the object's rectangle, in the local units that the painter takes.
    virtual void Draw(Painter& painter, Rect rect) const = 0;

    /// Whether it hides all that lies under its rectangle, when not faded.
    virtual bool IsOpaque() const { return false; }

    /// A number that changes whenever what Draw draws may, its object's place, rectangle and groups aside; none while
    /// it cannot tell, as for something that moves by itself. A frame in which no graphic's look has changed and
    /// nothing has moved draws nothing.
    virtual std::optional<std::uint64_t> Look() const { return std::nullopt; }
};

/// A graphic as this frame shows it. Good until the scene next changes.
struct PlacedGraphic {
    Graphic* graphic;
    Affine toWorld;
    Rect rect;
    /// In the world; the camera's view when nothing clips it.
    Rect clip;
    /// Of the groups above it.
    float alpha;
    int order;
    /// It blocks the pointer, and its canvas and groups let it.
    bool hittable;

    bool operator==(const PlacedGraphic&) const = default;
};

/// Refills `placed` with every active and enabled graphic, back to front. Drawing and hit-testing both go by it.
/// `withSettings`, when given, is refilled with the objects on the way whose canvas or group was read.
void PlaceGraphics(std::vector<PlacedGraphic>& placed, std::vector<const SceneObject*>* withSettings = nullptr);
/// The plain settings that placing read: of the canvases and groups of those objects, and of the graphics placed. While
/// the place revision stays, the same settings place the same graphics in the same way.
std::uint64_t PlacingSettings(std::span<const SceneObject* const> withSettings, std::span<const PlacedGraphic> placed);

} // namespace quorvel
