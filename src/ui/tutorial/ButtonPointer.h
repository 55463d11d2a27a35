#pragma once

#include "engine/motion/Tween.h"
#include "engine/scene/SceneObject.h"
#include "ui/kit/Piece.h"

namespace quorvel {

class Button;

/// The first-time pointer at a feature's button: a dark panel over the screen, which holds the player to the one
/// button lifted above it, and an arrow beside that button. Both start hidden; the panel has the canvas that gives the
/// lift its order.
kit::Piece ButtonPointerPanel(Ref<SceneObject>* panel, Ref<SceneObject>* arrow);

/// The panel's arrow alone, hidden, for a lesson's own view to point with `PlaceArrowAt`.
kit::Piece PointerArrow(Ref<SceneObject>* arrow);

/// Puts the arrow at the button's world position plus 2.5 along x, pointing back at the button.
void PlaceArrowBeside(SceneObject& arrow, const SceneObject& button);
/// Puts the arrow at that world position plus 2.5 along x, pointing back at it.
void PlaceArrowAt(SceneObject& arrow, Vec2 position);

/// How the lifted button answers a press before its panel shows.
enum class EarlyPress { Refused, Taken };

/// Lifts the button above the panel at once and, unless told otherwise, lets it take no tap; 0.9 seconds later, on
/// `owner`'s clock, it takes taps again and the panel shows with the arrow beside it. Returns that wait, for a pointer
/// closed before it ends.
Tween ShowButtonPointer(Component& owner, Button& button, SceneObject& panel, SceneObject& arrow,
                        EarlyPress earlyPress = EarlyPress::Refused);
/// Takes the panel and the arrow down and puts the button back among the rest, taking taps.
void HideButtonPointer(Button& button, SceneObject& panel, SceneObject& arrow);

namespace UIWrapper {

/// Lifts the object above the panel: its own canvas one order above the panel's, which also takes the pointer.
void SetupLayerTutorial(SceneObject& object, const SceneObject& panel);
/// Lifts the object to that order, which also takes the pointer.
void SetupLayerTutorial(SceneObject& object, int order);
/// Takes away the canvas and hit testing that a lift added; an object that was not lifted is left as it is.
void RemoveLayerDecorTutorial(SceneObject& object);

} // namespace UIWrapper
} // namespace quorvel
