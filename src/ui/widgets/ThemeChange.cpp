#include "ui/widgets/ThemeChange.h"

#include "engine/graphics/Image.h"
#include "engine/scene/SceneObject.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/DecorationPort.h"

namespace quorvel {

void ThemeChange::OnCreated()
{
    madeWith = Object().Get<Image>()->Picture;
    GameE().OnChangedBackground.Add(*this, &ThemeChange::ChangeBackground);
    // A backdrop made after the background was put on shows it too.
    ChangeBackground(Port<DecorationPort>().GetCurrentBackgroundSprite());
}

void ThemeChange::ChangeBackground(const Sprite& currentBG)
{
    if (!currentBG)
        return;
    if (Port<DecorationPort>().CurrentBG() != 0)
        Object().Get<Image>()->Picture = currentBG;
    else
        Object().Get<Image>()->Picture = OwnPicture ? OwnPicture() : madeWith;
}

} // namespace quorvel
