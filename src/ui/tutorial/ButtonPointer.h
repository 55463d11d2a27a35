#pragma once

#include "engine/scene/SceneObject.h"
#include "ui/kit/Piece.h"

namespace quorvel {

/// The first-time pointer at a feature's button: a dark panel over the screen, which holds the player to the one
/// button lifted above it, and an arrow beside that button. Both start hidden; the panel has the canvas that gives the
/// lift its order.
kit::Piece ButtonPointerPanel(Ref<SceneObject>* panel, Ref<SceneObject>* arrow);

/// Puts the arrow at the button's world position plus 2.5 along x, pointing back at the button.
void PlaceArrowBeside(SceneObject& arrow, const SceneObject& button);

namespace UIWrapper {

/// Lifts the object above the panel: its own canvas one order above the panel's, which also takes the pointer.
void SetupLayerTutorial(SceneObject& object, const SceneObject& panel);
/// Takes away the canvas and hit testing that a lift added; an object that was not lifted is left as it is.
void RemoveLayerDecorTutorial(SceneObject& object);

} // namespace UIWrapper
} // namespace quorvel
