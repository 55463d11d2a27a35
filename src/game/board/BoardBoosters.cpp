/*
 * Plays the firecracker, dart and bee boosters on the board's tiles and opens or stars the letters
 * they reach. A letter is addressed by word index w and letter index c, and its tile is fetched
 * through the board. Work that touches tiles is tied to LevelLife() and ends with the level, while
 * the delays that give back the buttons and the input belong to the board and outlast it.
 */
#include "game/board/BoardBoosters.h"

#include "game/GameSettings.h"
#include "game/board/ResultDisplay.h"
#include "game/board/effects/Bee.h"
#include "game/board/effects/BullseyeEffect.h"
#include "game/board/effects/FirecrackerEffect.h"
#include "game/play/GameCore.h"
#include "game/ports/GameplayScreenPort.h"
#include "game/ports/SoundPort.h"

namespace quorvel {

void BoardBoosters::PlaySoundFirecrackerReveal(int total)
{
    board.StartRoutine(RepeatSound(&SoundPort::PlaySfxFirecrackerReveal, total, 0.4f));
}

void BoardBoosters::RevealCharacterFireCracker(int w, int c)
{
    isFirecrackStart = true;
    if (const auto tile = board.GetBoxComponent(w, c))
        board.Parts().firecracker->Launch(tile->Object().Position(), [=, this] { OnRocketArrived(w, c); });
}

void BoardBoosters::OnRocketArrived(int w, int c)
{
    BoxComponent& tile = *board.GetBoxComponent(w, c);
    tile.Pop(1.4f);
    // Comes before the early return, so the mode also ends when the letter turns out to be open
    // already.
    EndFirecrackerEffect();
    // Found while the rocket flew. Reporting it again would count as a repeated guess.
    if (tile.CharacterIsShown())
        return;
    // Prizes come before Open, because CollectPrizes pays nothing for a shown tile. The butterfly
    // check comes after it, so that the search for a hidden letter passes over this one.
    CollectPrizes(tile, 1);
    tile.Open();
    board.CheckBoxHasButterFly(w, c);
    GameCore::Instance()->CrossCheckToRevealCharacter(w, c, true);
}

void BoardBoosters::EndFirecrackerEffect()
{
    // The exchange clears the flag, so the other rockets of a volley schedule nothing until a new
    // launch sets it again.
    if (!std::exchange(isFirecrackStart, false))
        return;
    Tweens::After(board.LevelLife(), 0.1f, [this] {
        if (GameCore::Instance()->IsMoleMode())
            board.CheckUseBoosterMole();
    });
    // The screen's buttons wait for this, so it comes even if the level has gone.
    Tweens::After(board, 1, [this] {
        board.Parts().firecracker->Clear();
        Port<GameplayScreenPort>().OnUseBoosterClick(ItemType::FIRECRACK);
    });
}

void BoardBoosters::RevealCharacterPraise(int w, int c)
{
    if (const auto tile = board.GetBoxComponent(w, c))
        board.Parts().firecracker->Explode(tile->Object().Position());
}

void BoardBoosters::SetPicking(bool isPicking)
{
    for (const auto& tile : board.AllTiles()) {
        // Open tiles are passed over in both directions, so ending the choice leaves their
        // colliders as they are.
        if (tile->CharacterIsShown())
            continue;
        if (isPicking)
            tile->HighLight();
        else
            tile->UnHighLight();
        tile->SetActiveBoxCollider(isPicking);
    }
    if (GameCore::Instance()->IsMoleMode())
        board.SetLayerMoleBulleyes(isPicking);
}

void BoardBoosters::AnimationBullseye(int w, int c, Action callBack)
{
    const auto tile = board.GetBoxComponent(w, c);
    if (!tile)
        return;
    board.Parts().bullseye->Shoot(tile->Object(), WhileAlive(board.LevelLife(), [callBack] { Run(callBack); }));
    Tweens::After(board, BullseyeEffect::Seconds, [] {
        // By now the player may be picking the next tile.
        if (GameSettings::InputLocked != InputType::BulleyesBooster)
            GameSettings::InputLocked = InputType::None;
    });
}

void BoardBoosters::BoosterBees(SceneObject& bee, int w)
{
    std::vector<Vec2> letters;
    for (const auto& tile : board.TilesOf(w))
        letters.push_back(tile->Object().Position());
    if (letters.empty())
        return bee.Destroy();

    // Remembered so that SendBeesAway can remove a bee that is still flying when the level is
    // taken off.
    bees.emplace_back(bee);
    FlyBee(bee, letters, [this, w](int c) {
        if (c == 0)
            return board.RevealCharacter(w, 0, true);
        Sound().PlaySfxBeeDrop();
        board.Starred(w, c);
    });
}

void BoardBoosters::SendBeesAway()
{
    // Bees that have left stay in the list until now, hence the test of each reference.
    for (const auto& bee : std::exchange(bees, {})) {
        if (bee)
            bee->DestroyNow();
    }
}

} // namespace quorvel
