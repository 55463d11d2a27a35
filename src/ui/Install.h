#pragma once

namespace quorvel {

class SceneObject;

/// Builds the first scene: the start-up screen, and the popup queue that it holds. Both stay for the whole run.
void InstallStartUpScreen(SceneObject& root);

/// Registers the core views, and adds the managers that they need to the scene that is being built.
void InstallUi(SceneObject& root);

/// Adds the main canvas. It comes last in the scene, so that every manager is created before any view is enabled.
void AddMainCanvas(SceneObject& root);

} // namespace quorvel
