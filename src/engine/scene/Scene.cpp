/*
 * Keeps the builders of scenes by name and loads in two steps: Load only notes a name, and
 * RunPendingLoad later has the stage replace the scene with what that builder makes.
 */
#include "engine/scene/Scene.h"

#include "engine/core/PerRun.h"
#include "engine/scene/Stage.h"

#include <map>
#include <optional>
#include <stdexcept>

namespace quorvel::Scene {
namespace {

struct Catalogue {
    std::map<std::string, std::function<void(SceneObject&)>, std::less<>> builders;
    std::optional<std::string> pending;
    std::string loaded;
};

} // namespace

SceneObject& Root()
{
    return Stage::Current().Root();
}

void Define(std::string name, std::function<void(SceneObject&)> build)
{
    // Defining a name again replaces its builder.
    PerRun<Catalogue>().builders.insert_or_assign(std::move(name), std::move(build));
}

void Load(std::string_view name)
{
    auto& catalogue = PerRun<Catalogue>();
    // Checked here, so that a wrong name fails at its caller and not a frame later.
    if (!catalogue.builders.contains(name))
        throw std::invalid_argument("There is no scene named '" + std::string(name) + "'");
    // A second call before the load runs replaces the first.
    catalogue.pending = name;
}

const std::string& LoadedName()
{
    return PerRun<Catalogue>().loaded;
}

bool IsLoadPending()
{
    return PerRun<Catalogue>().pending.has_value();
}

void RunPendingLoad()
{
    auto& catalogue = PerRun<Catalogue>();
    // Cleared before building, so that a Load made by the builder waits for the next run.
    const auto name = std::exchange(catalogue.pending, std::nullopt);
    if (!name)
        return;
    // The builder is copied, so it may redefine its own name while it runs.
    Stage::Current().ReplaceScene([&catalogue, &name, build = catalogue.builders.at(*name)](SceneObject& root) {
        catalogue.loaded = *name;
        build(root);
    });
}

} // namespace quorvel::Scene
