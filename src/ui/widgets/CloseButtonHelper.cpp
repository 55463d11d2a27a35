/*
 * Makes a button swap one set of objects for another: Swapping hooks Close to the button's clicks,
 * and Close passes each closing object to Hide.
 */
#include "ui/widgets/CloseButtonHelper.h"

#include "engine/widgets/Button.h"
#include "game/ports/SoundPort.h"
#include "ui/widgets/motion/HideAnimations.h"

namespace quorvel {

void CloseButtonHelper::Close()
{
    Sound().PlaySfxPopupClose();
    // Opening comes first, so an object in both lists still gets hidden.
    for (const auto& object : ObjectsToOpen)
        object->SetActive(true);
    for (const auto& object : ObjectsToClose)
        Hide(*object);
}

void CloseButtonHelperExtend::Hide(SceneObject& object)
{
    if (const auto animation = object.Get<Disable_Anim>())
        animation->DoAnim();
    else
        object.SetActive(false);
}

kit::Modifier kit::Swapping(Out<CloseButtonHelper> into)
{
    return {[into](SceneObject& object) {
        auto& helper = object.Add<CloseButtonHelper>();
        // The object must already have its Button when this modifier runs.
        object.Get<quorvel::Button>()->OnClick.Add(helper, &CloseButtonHelper::Close);
        into(helper);
    }};
}

} // namespace quorvel
