/*
 * Does the type-independent work of the pool: copying the template, choosing a parent, putting
 * items away and reporting errors. The lists of idle and active items belong to the derived
 * template, which calls these steps in its own order. The item's type name labels both the copies
 * and the messages.
 */
#include "utils/pools/SimplePoolManager.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <stdexcept>

namespace quorvel::CustomUtils {

SimplePoolBase::SimplePoolBase(Template itemTemplate, Ref<SceneObject> idleParent, const std::type_info& itemType)
    : itemTemplate(std::move(itemTemplate)), idleParent(std::move(idleParent)), itemName(ShortTypeName(itemType))
{
    // `this->` is needed, as the parameter of the same name has been moved from.
    if (!this->itemTemplate)
        throw std::runtime_error(fmt::format("The template of SimplePoolManager<{}> is null.", itemName));
}

SceneObject& SimplePoolBase::NewCopy(SceneObject& parent) const
{
    return InstantiateHidden(parent, itemName, itemTemplate);
}

Ref<SceneObject> SimplePoolBase::ParentOrDefault(const Ref<SceneObject>& parent) const
{
    // A parent named in the call wins over the pool's own.
    Ref<SceneObject> chosen = parent ? parent : GetActiveTransform();
    if (!chosen) {
        Log::Error("Calling Pool.Instantiate() but parent is not assigned, should assign this in inspector, or use "
                   "someParent.Instantiate(pool) instead");
    }
    return chosen;
}

void SimplePoolBase::PutAway(SceneObject& object) const
{
    object.SetActive(false);
    if (idleParent)
        object.SetParent(idleParent);
}

void SimplePoolBase::LogAlreadyIdle() const
{
    Log::Error(fmt::format("SimplePoolManager<{}> error: Deactivating a deactivated element!", itemName));
}

void SimplePoolBase::ThrowNoComponent() const
{
    // As this never returns, NewItem may end with it and needs no result there.
    throw std::runtime_error(fmt::format("{0} is null on the template given to SimplePoolManager<{0}>().", itemName));
}

} // namespace quorvel::CustomUtils
