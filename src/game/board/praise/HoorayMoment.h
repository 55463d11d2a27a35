#pragma once

#include "engine/core/Event.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Particles.h"
#include "engine/motion/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextLabel.h"
#include "utils/general/Acknowledgments.h"

namespace quorvel {

/// A word of praise on a pill in the chapter's colour.
class HoorayMoment : public Component {
public:
    /// Its template, hidden.
    static HoorayMoment& Build(SceneObject& object);

    Event<> OnCompleted;

    /// A word chosen by weight.
    void PlayAnim();
    void PlayAnim(const Acknowledgments& type);
    void SetupContent(const Acknowledgments& type);
    void OnAnimationCompleted();

    /// Of an Acknowledgments' HexColor.
    static Color GetDisplayColor(int code);

private:
    void Animate(const Sequence& timeline);

    Ref<Animator> AnimHurah;
    Ref<Image> SpriteBG;
    Ref<TextLabel> TextHurrah;
    Ref<Particles> sparks;
};

} // namespace quorvel
