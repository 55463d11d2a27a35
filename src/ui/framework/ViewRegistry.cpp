/*
 * Keeps the run's table of views by type, which RegisterView fills one entry at a time.
 */
#include "ui/framework/ViewRegistry.h"

#include "engine/core/PerRun.h"

#include <fmt/format.h>

namespace quorvel {

std::map<UIType, UIAssetInit>& RegisteredViews()
{
    return PerRun<std::map<UIType, UIAssetInit>>();
}

void RegisterView(UIType type, std::function<UIViewBase&(SceneObject&)> viewTemplate, ViewOptions options)
{
    // When the type is taken, try_emplace leaves the first entry as it was, so the throw changes
    // nothing in the table.
    if (!RegisteredViews().try_emplace(type, UIAssetInit{std::move(viewTemplate), InfoOf(type).Layer, options}).second)
        throw std::logic_error(fmt::format("The view {} is registered twice.", InfoOf(type).Name));
}

} // namespace quorvel
