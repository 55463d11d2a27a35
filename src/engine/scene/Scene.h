#pragma once

#include "engine/scene/SceneObject.h"

#include <functional>
#include <string>
#include <string_view>

/// The tree of all objects. One scene is loaded at a time.
namespace quorvel::Scene {

/// The unnamed object that the top of the scene hangs from: `Scene::Root().AddChild("Board")`.
SceneObject& Root();

/// `build` adds the scene's objects to the root. None of their hooks runs before it returns; then they are created
/// in tree order.
void Define(std::string name, std::function<void(SceneObject& root)> build);

/// At the start of the next frame, destroys all that was not kept across scenes and builds the named scene.
void Load(std::string_view name);

/// Empty before the first load.
const std::string& LoadedName();

/// For the engine, at the start of a frame.
void RunPendingLoad();
bool IsLoadPending();

} // namespace quorvel::Scene
