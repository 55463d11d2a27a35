#include "ui/widgets/ThemeChange.h"

#include "engine/graphics/Image.h"
#include "engine/scene/SceneObject.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/DecorationPort.h"
#include "ui/kit/Surfaces.h"

#include <utility>

namespace quorvel {

namespace {

/// A chroma key for clips rather than a colour of the game's own.
constexpr Color ScreenGreen{0, 1, 0, 1};

} // namespace

void ThemeChange::OnCreated()
{
    madeWith = Object().Get<Image>()->Picture;
    GameE().OnChangedBackground.Add(*this, &ThemeChange::ChangeBackground);
    GameE().OnChangedBackgroundGreen.Add(*this, &ThemeChange::ChangeBackgroundGreen);
    // A backdrop made after the background was put on shows it too.
    ChangeBackground(Port<DecorationPort>().GetCurrentBackgroundSprite());
}

void ThemeChange::ChangeBackground(const Sprite& currentBG)
{
    if (!currentBG)
        return;
    const Sprite shown = Port<DecorationPort>().CurrentBG() != 0 ? currentBG : OwnPicture ? OwnPicture() : madeWith;
    // Under the green, it waits for the green to go.
    Sprite& picture = isGreen ? hidden : Object().Get<Image>()->Picture;
    // Most often put on while the screen is still hidden, as the game starts: it is ready by the time the screen shows.
    if (shown != picture)
        kit::PrepareBackdrop(shown);
    picture = shown;
}

void ThemeChange::ChangeBackgroundGreen(bool hide)
{
    if (hide == isGreen)
        return;
    isGreen = hide;
    Image& image = *Object().Get<Image>();
    if (hide) {
        hidden = std::exchange(image.Picture, Sprite::Solid());
        hiddenTint = std::exchange(image.Tint, ScreenGreen);
    } else {
        image.Picture = hidden;
        image.Tint = hiddenTint;
    }
}

} // namespace quorvel
