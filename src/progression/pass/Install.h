#pragma once

namespace quorvel {

class SceneObject;

/// The battle pass: its manager, which answers the game's questions from the start, its button and its screens.
void InstallBattlePass(SceneObject& root);

} // namespace quorvel
