#pragma once

#include "engine/core/PerRun.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace quorvel::CustomUtils {

/// The base of a component whose live objects can all be reached. An override of OnCreated calls this one first.
template <class T>
class MultiMono : public Component {
public:
    /// In the order of their creation.
    static std::vector<Ref<T>>& MultiInstances()
    {
        auto& instances = PerRun<Registry>().instances;
        std::erase_if(instances, [](const Ref<T>& instance) { return !instance; });
        return instances;
    }

    /// Objects that the action creates are not visited.
    static void ForEachInstances(const std::function<void(T&)>& action)
    {
        for (const Ref<T>& instance : std::vector(MultiInstances())) {
            if (instance && action)
                action(*instance);
        }
    }

protected:
    void OnCreated() override { MultiInstances().emplace_back(static_cast<T*>(this)); }

private:
    struct Registry {
        std::vector<Ref<T>> instances;
    };
};

} // namespace quorvel::CustomUtils
