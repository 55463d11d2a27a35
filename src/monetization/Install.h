#pragma once

namespace quorvel {

class SceneObject;

/// The catalogue, the purchase layer, the spending profile, the shop and the piggy bank.
void InstallMonetization(SceneObject& root);

} // namespace quorvel
