#pragma once

#include "engine/core/Color.h"

namespace quorvel::theme {

/// Text on paper, line icons, tags.
inline constexpr Color Ink = Color::FromRgb(0x2B3A55);
/// Dialogs, round buttons, the wheel, empty tiles.
inline constexpr Color Paper = Color::FromRgb(0xFFF8EC);
inline constexpr Color PaperEdge = Color::FromRgb(0xCDBB98);
/// Rows and wells inside a dialog.
inline constexpr Color Sand = Color::FromRgb(0xF1E4CB);
/// Found tiles, progress, rewards.
inline constexpr Color Honey = Color::FromRgb(0xFFB92E);
inline constexpr Color HoneyEdge = Color::FromRgb(0xD98A00);
/// The one main button.
inline constexpr Color Leaf = Color::FromRgb(0x2FB67C);
inline constexpr Color LeafEdge = Color::FromRgb(0x1E8A5C);
/// Selection, the swipe line, dialog titles.
inline constexpr Color Sky = Color::FromRgb(0x3D9BE9);
inline constexpr Color SkyEdge = Color::FromRgb(0x2873B5);
/// Badges, timers, warnings.
inline constexpr Color Berry = Color::FromRgb(0xEF5B6B);
inline constexpr Color Night = Color::FromRgb(0x16213A);

inline constexpr Color White;
inline constexpr Color Veil = Night.WithAlpha(0.65f);
inline constexpr Color Shadow = Night.WithAlpha(0.25f);
/// Rays over a veil.
inline constexpr Color Sunlight = Color::FromRgb(0xFFD680).WithAlpha(0.6f);
/// Behind white text that lies straight on a landscape.
inline constexpr Color Shade = Night.WithAlpha(0.45f);

} // namespace quorvel::theme
