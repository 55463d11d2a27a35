#pragma once

namespace quorvel {

class SceneObject;

/// The backend's facade, which logs in as the scene starts, and the sign-in popup.
void InstallBackend(SceneObject& root);

} // namespace quorvel
