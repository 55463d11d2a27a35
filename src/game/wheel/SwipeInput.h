#pragma once

#include "engine/graphics/Polyline.h"
#include "game/wheel/BoxConnectComponent.h"
#include "game/wheel/TextDisplayUI.h"

#include <optional>
#include <vector>

namespace quorvel {

/// Follows the finger over the wheel, and hands the word to the controller when it lifts. Disabling it hands over
/// what has been swiped so far.
class SwipeInput : public Component {
public:
    /// The template of the input with its line.
    static SwipeInput& Build(SceneObject& object, TextDisplayUI& guessText);

    bool enableInput = true;

    TextDisplayUI& GuessText() const { return *textDisplay; }

    /// Ends the swipe and submits its word.
    void ResetInput(bool isDelayShowAnim);
    /// Clears the guess text and the line, but not the selection.
    void ResetDisplayInstantly();

    void SetLayerTutorial();
    void ResetLayerTutorial();

private:
    void OnUpdate() override;
    void OnDisabled() override;

    void FollowTo(Vec2 point);
    void Touch(Vec2 point);
    void Add(BoxConnectComponent& letter);
    void StepBack();
    void DrawLine(Vec2 finger);
    std::string Word() const;

    Ref<Polyline> lineRenderer;
    Ref<TextDisplayUI> textDisplay;
    std::vector<Ref<BoxConnectComponent>> touchedBox;
    /// Where the finger was last seen, while it is down.
    std::optional<Vec2> lastPoint;
    /// The finger has left the last letter since that was added, or since the last step back.
    bool moveOut = true;
};

} // namespace quorvel
