/*
 * Adds one to GameCore's pause count when enabled and takes it back when disabled, if there is a
 * GameCore.
 */
#include "game/play/PauseGameWhenActive.h"

#include "game/play/GameCore.h"

namespace quorvel {

void PauseGameWhenActive::OnEnabled()
{
    if (const auto core = GameCore::Instance())
        core->CountPauseGame();
}

void PauseGameWhenActive::OnDisabled()
{
    if (const auto core = GameCore::Instance())
        core->CountResumeGame();
}

} // namespace quorvel
