/*
 * Draws a tile's state: its face, the stacking of its parts and its animations. A tile can be
 * raised in two ways that end differently. UnHighLight returns to the orders that the parts
 * started with, while ResetLayerTutorial returns to those saved by SetLayerTutorial, so each lift
 * for a lesson needs its reset. The animations carry the tile as their id, which lets PutAway stop
 * them.
 */
#include "engine/motion/Tween.h"
#include "game/GameSettings.h"
#include "game/board/tiles/BoxComponent.h"
#include "game/ports/DecorationPort.h"
#include "game/ports/TutorialPort.h"
#include "theme/Sprites.h"

namespace quorvel {

void BoxComponent::SetBackgroundOrder(int order)
{
    BGBox->SortingOrder = order;
    // Where colliders overlap the nearer takes the tap, so the collider has to rise and fall with
    // the picture.
    boxCollider2D->SortingOrder = order;
}

void BoxComponent::HighLight()
{
    constexpr int layer = GameSettings::LAYER_BOX_USE_BULLEYES;
    highLight->SetEnabled(true);
    // The light stands one above the background, and a star or block one above the light.
    highLight->SortingOrder = layer + 1;
    SetBackgroundOrder(layer);
    if (IsStarChar)
        star->SortingOrder = layer + 2;
    if (hasBlock)
        block->SortingOrder = layer + 2;
}

void BoxComponent::UnHighLight()
{
    highLight->SetEnabled(false);
    highLight->SortingOrder = layerHighLight;
    SetBackgroundOrder(layerBGBox);
    if (IsStarChar)
        star->SortingOrder = layerStar;
    if (hasBlock)
        block->SortingOrder = layerBlock;
}

void BoxComponent::HighLightLastWord()
{
    highLight->SetEnabled(true);
    isHighLightLastWord = true;
}

void BoxComponent::SetLayerTutorial()
{
    constexpr int veil = GameSettingsTutorial::LAYER_TUTORIAL;
    // Saved as they are now, so a tile that was already highlighted goes back to that. Lifting
    // twice without a reset would save the lifted orders.
    beforeLift = {.text = *textDisplay->SortingOrder,
                  .highLight = *highLight->SortingOrder,
                  .background = *BGBox->SortingOrder,
                  .star = *star->SortingOrder};
    star->SortingOrder = veil + 3;
    textDisplay->SortingOrder = veil + 2;
    highLight->SortingOrder = veil + 1;
    SetBackgroundOrder(veil + 1);
    // Keeps the face open when SetupColorTile or AnimationInitBox draws it again.
    isTutorialBox = true;
    isLifted = true;
    // A hidden letter stays hidden, on the open face.
    if (!textDisplay->IsEnabled())
        ShowFace(true);
}

Rect BoxComponent::Area() const
{
    // The background's rectangle, because the tile's own object has the larger size of the
    // collider.
    return BGBox->Object().WorldRect();
}

void BoxComponent::ResetLayerTutorial()
{
    textDisplay->SortingOrder = beforeLift.text;
    highLight->SortingOrder = beforeLift.highLight;
    SetBackgroundOrder(beforeLift.background);
    star->SortingOrder = beforeLift.star;
    isLifted = false;
    // A letter revealed during the lesson keeps its open face; one still hidden gets the closed
    // face back.
    if (!textDisplay->IsEnabled())
        ShowFace(false);
}

void BoxComponent::ChangeBoxSprite(const Sprite& currentTile)
{
    // With no sprite from the decoration, the standard open tile is used.
    SpriteBoxOpen = currentTile ? currentTile : theme::Art::TileFound();
    SetupColorTile();
}

void BoxComponent::SetupColorTile()
{
    const DecorationPort& decoration = Port<DecorationPort>();
    textDisplay->Tint =
        decoration.CurrentTile() != 0 ? decoration.GetColorTextCurrentTile(-1) : decoration.GetColorDefaultBGAndTile();
    // Draws the face again, because the open sprite may just have changed.
    ShowFace(isCharacterIsShow || isTutorialBox);
}

Sprite BoxComponent::GetSpriteBoxHide()
{
    return Port<DecorationPort>().IsLetterBoxLight() ? theme::Art::TileEmptyLight() : theme::Art::TileEmpty();
}

void BoxComponent::ShowFace(bool isOpen)
{
    BGBox->Picture = isOpen ? SpriteBoxOpen : GetSpriteBoxHide();
}

void BoxComponent::AnimationInitBox()
{
    // AnimationFadeOutBox leaves the alpha at 0 and PutAway does not restore it.
    group->Alpha = 1;
    ShowFace(isCharacterIsShow || isTutorialBox);
    Tweens::Scale(Object(), ScaleItem, 0.5f).SetEase(Ease::OutBack).SetId(*this);
}

void BoxComponent::AnimationLastWord()
{
    if (!isCharacterIsShow)
        HighLightLastWord();
    // Tiles are scaled evenly, so x is enough: a tile at 0.8 swells to 0.88 and comes back in 0.2
    // seconds.
    const float scale = Object().LocalScale().x;
    Swell(Object(), {scale, scale}, 1.1f, 0.1f, 0.1f);
}

void BoxComponent::AnimationFadeOutBox()
{
    Tweens::Fade(*group, 0, 0.5f).SetId(*this);
}

void BoxComponent::ShowAnimationHint(Action callBack)
{
    SceneObject& label = textDisplay->Object();
    // The callback comes after 0.25 + 0.15 + 0.2 = 0.6 seconds.
    Swell(label, label.LocalScale(), 1.45f, 0.25f, 0.15f).AppendInterval(0.2f).OnComplete(std::move(callBack));
}

void BoxComponent::Pop(float scale)
{
    // Set to 1 first, so that pops in quick succession do not build on each other.
    Swell(BGBox->Object().SetLocalScale(1), {1, 1}, scale, 0.15f, 0.1f);
}

Sequence BoxComponent::Swell(SceneObject& part, Vec2 rest, float factor, float secondsOut, float secondsBack)
{
    // The id is the tile even when the part is its label or background, so killing the tile's
    // tweens ends these too.
    return Tweens::NewSequence(*this)
        .Append(Tweens::Scale(part, rest * factor, secondsOut))
        .Append(Tweens::Scale(part, rest, secondsBack));
}

} // namespace quorvel
