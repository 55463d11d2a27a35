/*
 * Builds a tile and keeps its state: whether its letter is shown, its star, its block and the
 * words it belongs to. Build makes the parts once and leaves the tile put away; after that the
 * text and words are set for each level, Open ends a reveal and PutAway brings the tile back to
 * rest. State and picture are separate, so methods that change one often have to change the other
 * too. Taps either open the dictionary or go to the bullseye booster.
 */
#include "game/board/tiles/BoxComponent.h"

#include "engine/motion/Tween.h"
#include "game/GameSettings.h"
#include "game/board/BoardGrid.h"
#include "game/hubs/GameEvents.h"
#include "game/levels/WordText.h"
#include "game/meanings/DictionaryMgr.h"
#include "game/play/GameCore.h"
#include "game/ports/DecorationPort.h"
#include "game/ports/TutorialPort.h"
#include "game/ports/WeeklyEventPort.h"
#include "theme/Sprites.h"

namespace quorvel {
namespace {

/// Larger than a tile; where two overlap, the nearer takes the tap.
constexpr Vec2 colliderScale{2.12f, 1.88f};

Image& AddPart(SceneObject& tile, std::string name, Sprite sprite, float size = BoardGrid::TileSize)
{
    Image& part = tile.AddChild<Image>(std::move(name), std::move(sprite));
    part.Object().SetSizeDelta({size, size});
    return part;
}

} // namespace

TextLabel& AddTileLetter(SceneObject& tile)
{
    TextLabel& label = tile.AddChild<TextLabel>("Letter", "", TextStyle{.size = 1.06f, .wrap = false});
    // An open tile stands on its edge, so the middle of its face is a little higher than its own.
    label.Object().SetLocalPosition({0, 0.04f});
    return label;
}

BoxComponent& BoxComponent::Build(SceneObject& object)
{
    BoxComponent& tile = object.SetSizeDelta(colliderScale).Add<BoxComponent>();
    tile.group = object.Add<CanvasGroup>();
    tile.boxCollider2D = object.Add<Collider>(Layer);
    tile.SpriteBoxOpen = theme::Art::TileFound();
    tile.BGBox = AddPart(object, "Background", theme::Art::TileEmpty());
    tile.highLight = AddPart(object, "Highlight", theme::Art::TileHighlight());
    tile.star = AddPart(object, "Star", theme::Emoji::Coin(), 0.86f);
    tile.block = AddPart(object, "Block", {}, 1.1f);
    tile.block->Type = ImageType::Contain;
    tile.textDisplay = AddTileLetter(object);
    tile.textDisplay->SortingOrder = tile.layerTextDisplay;
    tile.highLight->SortingOrder = tile.layerHighLight;
    // Sets the collider's order as well, so both parts must exist by now.
    tile.SetBackgroundOrder(tile.layerBGBox);
    tile.star->SortingOrder = tile.layerStar;
    tile.block->SortingOrder = tile.layerBlock;
    // Comes last because it touches nearly every part made above.
    tile.PutAway();
    return tile;
}

void BoxComponent::OnCreated()
{
    boxCollider2D->OnPressed.Add(*this, &BoxComponent::OnTap);
}

void BoxComponent::OnStart()
{
    GameE().OnChangedTile.Add(*this, &BoxComponent::ChangeBoxSprite);
    // The event only reports later changes, so the current sprite is fetched once here.
    ChangeBoxSprite(Port<DecorationPort>().GetCurrentTileSprite());
}

void BoxComponent::Init(const std::string& letter)
{
    SetText(letter, "");
    Reset();
}

void BoxComponent::SetText(const std::string& letter, const std::string& word)
{
    text = letter;
    wordBelongsTo = word;
    // The label is in upper case, while `text` keeps the letter as it was given.
    textDisplay->SetText(UpperCaseWord(letter));
    UnHighLight();
}

void BoxComponent::SetBoxIsCrossed(bool isCross, const std::string& wordCross)
{
    // Clears the word of an earlier level when the tile is no longer a crossing.
    wordBelongsToCrossed = isCross ? wordCross : "";
}

void BoxComponent::ShowCharacter(bool isShowTextBox)
{
    isCharacterIsShow = true;
    if (isShowTextBox) {
        ShowFace(true);
        textDisplay->SetEnabled(true);
    }
    // Reads and clears the mark in one step, so only the first reveal after HighLightLastWord
    // turns the light off.
    if (std::exchange(isHighLightLastWord, false))
        highLight->SetEnabled(false);
}

void BoxComponent::HideCharacter()
{
    isCharacterIsShow = false;
    // Otherwise the next ShowFace would still draw an open face for a hidden letter.
    isTutorialBox = false;
    textDisplay->SetEnabled(false);
}

void BoxComponent::Open()
{
    ShowCharacter();
    UnStarred();
    DisableBlock();
    SetActiveBoxCollider(true);
}

void BoxComponent::Starred()
{
    // A block covers the star's place: the tile counts as starred, but no star is drawn.
    if (!hasBlock)
        star->SetEnabled(true);
    IsStarChar = true;
}

void BoxComponent::UnStarred()
{
    star->SetEnabled(false);
    IsStarChar = false;
}

void BoxComponent::EnableWEBlock()
{
    SetWEBlockImage();
    block->SetEnabled(true);
    hasBlock = true;
}

void BoxComponent::SetWEBlockImage()
{
    block->Picture = Port<WeeklyEventPort>().GetSpriteIconIngame();
}

void BoxComponent::DisableBlock()
{
    block->SetEnabled(false);
    hasBlock = false;
}

void BoxComponent::Reset()
{
    // Must come first: it puts back the star's and the block's drawing orders only while their
    // flags are still set, and the next two calls clear them.
    UnHighLight();
    UnStarred();
    DisableBlock();
}

void BoxComponent::PutAway()
{
    // Before the rest, or a running tween would go on changing the scales that are set below.
    Tweens::Kill(*this);
    HideCharacter();
    Reset();
    SetActiveBoxCollider(false);
    HasButterFly = false;
    // A Pop that was cut short can leave the background at any size, and a hint can do the same to
    // the letter.
    BGBox->Object().SetLocalScale(1);
    textDisplay->Object().SetLocalScale(1);
    Object().SetActive(false);
}

void BoxComponent::SetActiveBoxCollider(bool isActive)
{
    boxCollider2D->SetEnabled(isActive);
}

void BoxComponent::OnTap()
{
    const InputType owner = GameSettings::InputLocked;
    // Free means that input is neither locked nor held by the booster, and that no tutorial step
    // is running.
    const bool isFree = owner != InputType::BulleyesBooster && owner != InputType::Locked &&
                        Port<TutorialPort>().CurrentTutorialStep() == TutorialStep::NONE;
    if (isFree) {
        ShowDictionary();
    } else if (!isCharacterIsShow) {
        UnHighLight();
        // Off before the booster is used, so a second tap can't pick the same tile again.
        SetActiveBoxCollider(false);
        // Passes the letter's index in both words, because the tile may be a crossing.
        GameCore::Instance()->UseBulleyesBooster(BoxInfoData, IndexInWord, IndexInWordCrossed);
    }
}

void BoxComponent::ShowDictionary() const
{
    std::vector found{wordBelongsTo, wordBelongsToCrossed};
    // A crossing can belong to one finished word and one unfinished word; only the finished one
    // may show its meaning.
    std::erase_if(found, [](const std::string& word) { return !GameCore::Instance()->IsWordRevealed(word); });
    if (!isCharacterIsShow || found.empty())
        return;
    DictionaryMgr::Instance()->OpenDictionaryUI(std::move(found), true, false);
    GameE().ButtonTap("btn_ap_onboard_dic");
}

} // namespace quorvel
