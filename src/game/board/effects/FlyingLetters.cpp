/*
 * Flies copies of letters from the guess text to their tiles. Send dresses a pooled letter like
 * its tile and moves it there; on landing the copy is hidden and the tile opens in its place. The
 * tile is held by reference, so it must outlive the flight or Clear must come first.
 */
#include "game/board/effects/FlyingLetters.h"

#include "game/board/BoardGrid.h"
#include "game/board/tiles/BoxComponent.h"
#include "game/ports/TutorialPort.h"

namespace quorvel {
namespace {

constexpr float FlightSeconds = 0.2f;

void PrefabTextDisplayAnim(SceneObject& object)
{
    object.SetSizeDelta({BoardGrid::TileSize, BoardGrid::TileSize}).Add<Image>();
    AddTileLetter(object);
}

void DressAs(SceneObject& letter, const BoxComponent& tile)
{
    // During a tutorial step the copy moves into the tutorial's drawing order, with face and label
    // kept together.
    const bool isVeiled = Port<TutorialPort>().CurrentTutorialStep() != TutorialStep::NONE;
    Image& face = *letter.Get<Image>();
    TextLabel& label = *letter.Child(0).Get<TextLabel>();
    face.Picture = tile.GetImageTileBox();
    label.SetText(tile.GetText());
    label.Tint = tile.colorTextHightLight();
    face.SortingOrder = label.SortingOrder = isVeiled ? theme::Order::Tutorial + 5 : theme::Order::FlyingLetter;
}

} // namespace

void FlyingLetters::OnCreated()
{
    PoolTextDisplayAnim = PoolObject(PrefabTextDisplayAnim, 8);
}

void FlyingLetters::Send(BoxComponent& tile, float startX)
{
    // The start is local to the guess text, and the tile's scale makes the copy match its size.
    SceneObject& letter = *PoolTextDisplayAnim.CreateLocalObject({startX, 0}, tile.Object().LocalScale(), Object());
    DressAs(letter, tile);
    Tweens::Move(letter, tile.Object().Position(), FlightSeconds).SetId(*this).OnComplete([&letter, &tile] {
        letter.SetActive(false);
        tile.Open();
        tile.Pop(1.14f);
    });
}

void FlyingLetters::Clear()
{
    Tweens::Kill(*this);
    PoolTextDisplayAnim.ResetPool();
}

} // namespace quorvel
