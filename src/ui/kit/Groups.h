#pragma once

#include "engine/canvas/Layout.h"
#include "engine/widgets/ScrollView.h"
#include "theme/Palette.h"
#include "ui/kit/Piece.h"

#include <vector>

namespace quorvel::kit {

/// Spacing comes in multiples of this.
inline constexpr float Step = 12;

/// Pieces under one object. Make one with the functions below.
struct Group {
    std::string name;
    std::optional<LayoutOptions> layout;
    /// Draws a rounded box of this colour behind them.
    std::optional<Color> fill;
    std::vector<Piece> pieces;

    SceneObject& Build(SceneObject& parent) const;
};

/// Side by side, as large as they need.
Group Row(const auto&... pieces)
{
    return {"Row", LayoutOptions{.axis = Axis::Horizontal, .spacing = 3 * Step}, {}, {pieces...}};
}

/// From the top down. Those with no width of their own are as wide as the column.
Group Column(const auto&... pieces)
{
    return {"Column", LayoutOptions{.spacing = 2 * Step, .across = Align::Stretch}, {}, {pieces...}};
}

/// Over one another, each placed by At or Fill, else in the middle. It has no size unless it is given one.
Group Stack(const auto&... pieces)
{
    return {"Stack", {}, {}, {pieces...}};
}

/// A column on sand, inside a dialog.
Group Well(const auto&... pieces)
{
    const LayoutOptions layout{.spacing = 2 * Step, .padding = Insets::All(3 * Step), .across = Align::Stretch};
    return {"Well", layout, theme::Sand, {pieces...}};
}

/// A row on sand, inside a dialog or a list. Let one of its pieces Grow.
Group ListRow(const auto&... pieces)
{
    const LayoutOptions layout{
        .axis = Axis::Horizontal, .spacing = 2 * Step, .padding = Insets::Symmetric(3 * Step, 2 * Step)};
    return {"ListRow", layout, theme::Sand, {pieces...}};
}

// For rows and columns
Modifier Spacing(float spacing);
Modifier Padding(Insets padding);
Modifier Along(Align align);
Modifier Across(Align align);

/// Empty room in a row or a column.
struct Gap {
    float size = 2 * Step;

    SceneObject& Build(SceneObject& parent) const;
};

/// A column that scrolls, for a few dozen rows at most; longer lists recycle their rows. Add rows to its Content.
struct Scroll {
    Out<ScrollView> into;
    float height = 900;
    std::vector<Piece> pieces;

    SceneObject& Build(SceneObject& parent) const;
};

} // namespace quorvel::kit
