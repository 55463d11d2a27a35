#pragma once

namespace quorvel {

class SceneObject;

/// The catalogue, the purchase layer, the spending profile, the shop, the piggy bank, the ads policy and their views.
void InstallMonetization(SceneObject& root);

} // namespace quorvel
