/*
 * Passes the board's requests during a level on to `pieces`, the BoardPieces object that the
 * manager's constructor creates, so the forwards need no null check of their own. Arguments go
 * through unchanged, and no state is kept or tested here. The in-game icon is the exception: it
 * comes from ThemeManager, whatever event is running.
 */
#include "events/weekly/BoardPieces.h"
#include "events/weekly/WEManager.h"

// What the board asks of the weekly event while a level is played.
namespace quorvel {

Sprite WEManager::GetSpriteIconIngame() const
{
    return ThemeManager::GetSpriteIconIngame();
}

void WEManager::StartBlockEffect(SceneObject& tile)
{
    pieces->StartBlockEffect(tile);
}

void WEManager::CreateMoles(SceneObject& parent, int slots)
{
    pieces->CreateMoles(parent, slots);
}

void WEManager::DropMoles()
{
    pieces->DropMoles();
}

void WEManager::SetMoleActive(int slot, bool isActive)
{
    pieces->SetMoleActive(slot, isActive);
}

void WEManager::SetPositionMole(int slot, Vec2 position, float scale, const MoleData& data, float delay, bool isHit)
{
    pieces->SetPositionMole(slot, position, scale, data, delay, isHit);
}

void WEManager::SetupTimeSwipeCountdown()
{
    pieces->SetupTimeSwipeCountdown();
}

void WEManager::SetupLayer(bool isUseBulleyes)
{
    pieces->SetupLayer(isUseBulleyes);
}

void WEManager::ShowMoleToken(int slot, Vec2 position, float scale, MoleType type)
{
    pieces->ShowMoleToken(slot, position, scale, type);
}

} // namespace quorvel
