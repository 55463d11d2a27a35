#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>

namespace quorvel {

class SceneObject;

/// A feature above ui/: a floor, or a folder of one, that joins the game only through ports, views and hub events.
/// Its Install adds its managers to the scene being built, binds its ports and registers its views; the game plays
/// whole without it.
struct Feature {
    std::string_view name;
    void (*install)(SceneObject& root);
};

/// Every feature, in the order in which they are installed.
std::span<const Feature> Features();

/// Installs every feature but those named.
void InstallFeatures(SceneObject& root, const std::set<std::string>& without);

} // namespace quorvel
