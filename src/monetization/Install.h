#pragma once

namespace quorvel {

class SceneObject;

/// The ads policy and its views.
void InstallMonetization(SceneObject& root);

} // namespace quorvel
