#pragma once

#include "engine/graphics/Image.h"
#include "theme/Palette.h"
#include "theme/Shapes.h"
#include "ui/kit/Piece.h"

namespace quorvel::kit {

/// A sprite, as large as fits in `size` with its shape kept.
struct Picture {
    Out<Image> into;
    Sprite sprite;
    Vec2 size{144, 144};
    Color tint;

    SceneObject& Build(SceneObject& parent) const;
};

/// Turns for as long as it shows.
struct Spinner {
    Color color;

    SceneObject& Build(SceneObject& parent) const;
};

/// A shape stretched over the parent, behind what follows it: `Surface{.shape = theme::Pill(), .color = theme::Ink}`.
struct Surface {
    Out<Image> into;
    Sprite shape;
    Color color;
    Insets margin;
    bool blocksPointer = false;

    SceneObject& Build(SceneObject& parent) const;
};

/// A landscape over the whole screen, whatever its parent covers. It takes the pointer.
struct Backdrop {
    Out<Image> into;
    Sprite picture;

    SceneObject& Build(SceneObject& parent) const;
};

/// Has a landscape rasterised off the main thread, so that a Backdrop can show it later without a stall.
void PrepareBackdrop(const Sprite& picture);

/// Darkens the whole screen, whatever its parent covers. It takes the pointer.
struct Veil {
    Out<Image> into;
    Color color = theme::Veil;

    SceneObject& Build(SceneObject& parent) const;
};

/// A face colour and the darker edge that it stands on.
struct Finish {
    Color face;
    Color edge;
    Color text;
};

/// The one main button.
inline constexpr Finish Primary{theme::Leaf, theme::LeafEdge, theme::White};
inline constexpr Finish Secondary{theme::Sky, theme::SkyEdge, theme::White};
/// For the way out of a dialog.
inline constexpr Finish Quiet{theme::Sand, theme::PaperEdge, theme::Ink};
/// For buttons straight on a landscape.
inline constexpr Finish Plain{theme::Paper, theme::PaperEdge, theme::Ink};
inline constexpr Finish Rewarding{theme::Honey, theme::HoneyEdge, theme::Ink};

/// A shape standing on its edge, over the parent and behind what follows it.
struct Raised {
    Sprite shape;
    Finish finish;
    /// How much of the edge shows.
    float depth = 12;
    Out<Image> face;
    Out<Image> edge;

    SceneObject& Build(SceneObject& parent) const;
};

} // namespace quorvel::kit
