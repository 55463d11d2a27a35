#include "ui/widgets/ThemeChange.h"

#include "engine/graphics/Image.h"
#include "engine/scene/SceneObject.h"
#include "game/hubs/GameEvents.h"

namespace quorvel {

void ThemeChange::OnCreated()
{
    GameE().OnChangedBackground.Add(*this, &ThemeChange::ChangeBackground);
}

void ThemeChange::ChangeBackground(const Sprite& currentBG)
{
    if (currentBG)
        Object().Get<Image>()->Picture = currentBG;
}

} // namespace quorvel
