#include "engine/motion/Tween.h"
#include "game/GameSettings.h"
#include "game/board/tiles/BoxComponent.h"
#include "game/ports/DecorationPort.h"
#include "game/ports/TutorialPort.h"
#include "theme/Sprites.h"

namespace quorvel {

void BoxComponent::SetLayers(Layers layers)
{
    BGBox->SortingOrder = layers.background;
    boxCollider2D->SortingOrder = layers.background;
    highLight->SortingOrder = layers.highLight;
    textDisplay->SortingOrder = layers.text;
    star->SortingOrder = layers.mark;
    block->SortingOrder = layers.mark;
}

void BoxComponent::StackFrom(int order)
{
    SetLayers({.background = order, .highLight = order + 1, .text = order + 2, .mark = order + 2});
}

void BoxComponent::HighLight()
{
    highLight->SetEnabled(true);
    StackFrom(GameSettings::LAYER_BOX_USE_BULLEYES);
}

void BoxComponent::UnHighLight()
{
    highLight->SetEnabled(false);
    StackFrom(theme::Order::Tile);
}

void BoxComponent::HighLightLastWord()
{
    highLight->SetEnabled(true);
    isHighLightLastWord = true;
}

void BoxComponent::SetLayerTutorial()
{
    constexpr int veil = GameSettingsTutorial::LAYER_TUTORIAL;
    SetLayers({.background = veil + 1, .highLight = veil + 1, .text = veil + 2, .mark = veil + 3});
    isTutorialBox = true;
    ShowFace(true);
}

Rect BoxComponent::Area() const
{
    return BGBox->Object().WorldRect();
}

void BoxComponent::ResetLayerTutorial()
{
    StackFrom(theme::Order::Tile);
    isTutorialBox = false;
    ShowFace(textDisplay->IsEnabled());
}

void BoxComponent::ChangeBoxSprite(const Sprite& currentTile)
{
    SpriteBoxOpen = currentTile ? currentTile : theme::Art::TileFound();
    SetupColorTile();
}

void BoxComponent::SetupColorTile()
{
    const DecorationPort& decoration = Port<DecorationPort>();
    textDisplay->Tint =
        decoration.CurrentTile() != 0 ? decoration.GetColorTextCurrentTile(-1) : decoration.GetColorDefaultBGAndTile();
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
    group->Alpha = 1;
    ShowFace(isCharacterIsShow || isTutorialBox);
    Tweens::Scale(Object(), ScaleItem, 0.5f).SetEase(Ease::OutBack).SetId(*this);
}

void BoxComponent::AnimationLastWord()
{
    if (!isCharacterIsShow)
        HighLightLastWord();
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
    Swell(label, label.LocalScale(), 1.45f, 0.25f, 0.15f).AppendInterval(0.2f).OnComplete(std::move(callBack));
}

void BoxComponent::Pop(float scale)
{
    Swell(BGBox->Object().SetLocalScale(1), {1, 1}, scale, 0.15f, 0.1f);
}

Sequence BoxComponent::Swell(SceneObject& part, Vec2 rest, float factor, float secondsOut, float secondsBack)
{
    return Tweens::NewSequence(*this)
        .Append(Tweens::Scale(part, rest * factor, secondsOut))
        .Append(Tweens::Scale(part, rest, secondsBack));
}

} // namespace quorvel
