#pragma once

#include "engine/widgets/Button.h"
#include "ui/rewards/GiftBox.h"

namespace quorvel {

/// A present to be tapped: it pulses, and when opened moves to the middle and swells.
class RewardBox : public Component {
public:
    /// The template, for a square object on a canvas. `middle` is where it goes to be opened.
    static RewardBox& Build(SceneObject& object, Ref<SceneObject> middle);

    void Reset();
    Routine Open();
    /// Fades out.
    void Close();

    Ref<Button> OpenButton;

private:
    void StopIdling();

    Ref<GiftBox> present;
    Ref<SceneObject> Middle_Transfrom;
    Ref<SceneObject> Idle_effect;
};

} // namespace quorvel
