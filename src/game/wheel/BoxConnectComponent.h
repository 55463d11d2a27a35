#pragma once

#include "engine/graphics/Image.h"
#include "engine/input/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextLabel.h"

#include <string>

namespace quorvel {

/// The collider layer of the wheel's letters.
inline constexpr int PlayableCharacter = 10;

/// One letter of the wheel: white on its own dark disc, or in `colorTextHightLight` on a disc of honey while it is
/// selected.
class BoxConnectComponent : public Component {
public:
    /// The template of a letter, hidden.
    static BoxConnectComponent& Build(SceneObject& object);

    bool IsSelected = false;

    void Init(const std::string& letter);
    void SetText(const std::string& letter);
    const std::string& GetText() const { return text; }

    void HighLight();
    void UnHighLight();
    void Reset();

    /// A circle in its parent's units, with its centre `offset` from the letter's.
    void SetTouchArea(float radius, Vec2 offset);
    void SetActiveBoxCollider(bool isActive);

    /// Over the other letters, while they all move.
    void SetOnTop(bool isOnTop);
    void SetLayerTutorial();
    void ResetLayerTutorial();

private:
    void RefreshLayers();

    Ref<SceneObject> face;
    Ref<Image> Render;
    Ref<Image> highLight;
    Ref<TextLabel> textDisplay;
    Ref<Collider> boxCollider2D;
    std::string text;
    Color colorTextHightLight = Color::FromBytes(72, 40, 26, 255);
    bool onTop = false;
    bool lifted = false;
};

} // namespace quorvel
