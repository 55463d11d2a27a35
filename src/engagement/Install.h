#pragma once

namespace quorvel {

class SceneObject;

/// The daily engagement: the daily challenge's star bar and gallery, and the first gift. It joins the game only
/// through ports, views and hub events, and the game plays whole without it.
void InstallEngagement(SceneObject& root);

} // namespace quorvel
