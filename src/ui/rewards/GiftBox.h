#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Particles.h"
#include "engine/motion/Animator.h"
#include "theme/Sprites.h"

namespace quorvel {

/// A present whose lid flies off in a burst of light and coins.
class GiftBox : public Component {
public:
    /// The template, for a square object on a canvas.
    static GiftBox& Build(SceneObject& object, theme::GiftColor color = theme::GiftColor::Honey);

    /// Closed.
    void Show();
    void Hide();
    void HideShadow();
    void OpenBox();
    /// Swells for its opening: the base to `baseScale` and the lid to `lidScale`, together, so that a lid that grows
    /// a little more seems to lift. `Show` puts both back.
    void Swell(float baseScale, float lidScale, float seconds);
    /// The scales of its base and of its lid.
    Vec2 Swelling() const;
    /// Fades the present out, lid, light and all, in half a second; `Show` brings it back.
    void Close();
    /// 1 while it shows whole, 0 once faded or hidden.
    float Shown() const;

    /// Runs at the moment that the lid comes off.
    Action OnGiftBoxOpen;

private:
    void DefineStates();
    void OnBoxOpen();

    Ref<Animator> BoxAnim;
    Ref<CanvasGroup> Group;
    Ref<Image> Top;
    Ref<SceneObject> Body;
    Ref<SceneObject> Light;
    Ref<SceneObject> Shadow;
    Ref<Particles> FireflyParticle;
    Ref<Particles> CoinParticle;
};

} // namespace quorvel
