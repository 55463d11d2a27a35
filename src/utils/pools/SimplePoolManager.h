#pragma once

#include "utils/scene/Target.h"
#include "utils/scene/Template.h"

#include <vector>

namespace quorvel::CustomUtils {

/// The part of a SimplePoolManager that does not depend on the type of its items.
class SimplePoolBase : public Lifetime {
public:
    /// Where idle items wait. Without it they stay where they were used.
    Ref<SceneObject> DeactiveTransform() const { return idleParent; }
    /// Where items go when no parent is named: the idle parent, unless another was set.
    Ref<SceneObject> GetActiveTransform() const { return activeParent.IsNull() ? idleParent : activeParent; }
    void SetActiveTransform(Ref<SceneObject> parent) { activeParent = std::move(parent); }

protected:
    SimplePoolBase(Template itemTemplate, Ref<SceneObject> idleParent, const std::type_info& itemType);

    SceneObject& NewCopy(SceneObject& parent) const;
    /// Null, and logged, when there is none at all.
    Ref<SceneObject> ParentOrDefault(const Ref<SceneObject>& parent) const;
    void PutAway(SceneObject& object) const;
    void LogAlreadyIdle() const;
    [[noreturn]] void ThrowNoComponent() const;

private:
    Template itemTemplate;
    Ref<SceneObject> idleParent;
    Ref<SceneObject> activeParent;
    std::string itemName;
};

/// Hands out copies of a template by their component T, or as plain objects, and takes them back.
template <class T = SceneObject>
class SimplePoolManager : public SimplePoolBase {
public:
    /// `nCreate` items are made ahead, if there is an idle parent for them.
    explicit SimplePoolManager(Template itemTemplate, Ref<SceneObject> deactiveTransform = {}, int nCreate = 0)
        : SimplePoolBase(std::move(itemTemplate), deactiveTransform, typeid(T))
    {
        while (deactiveTransform && std::ssize(DeactiveItems) < nCreate)
            DeactiveItems.push_back(NewItem(*deactiveTransform));
    }

    /// The last is handed out first.
    std::vector<Ref<T>> DeactiveItems;
    /// In the order they were handed out.
    std::vector<Ref<T>> ActiveItems;

    /// Shown, as the parent's last child. Null when there is no parent to put it under.
    Ref<T> Instantiate(const Ref<SceneObject>& parent = {})
    {
        const Ref<SceneObject> place = ParentOrDefault(parent);
        if (!place)
            return nullptr;
        Ref<T> item;
        for (; !item && !DeactiveItems.empty(); DeactiveItems.pop_back())
            item = DeactiveItems.back();
        if (!item)
            item = NewItem(*place);
        ActiveItems.push_back(item);
        Target(item)->SetParent(place).SetActive(true);
        return item;
    }

    /// By value, so that it may be an element of ActiveItems.
    void PoolDisable(Ref<T> item)
    {
        std::erase(ActiveItems, item);
        if (!item)
            return;
        PutAway(*Target(item));
        if (std::ranges::find(DeactiveItems, item) != DeactiveItems.end())
            LogAlreadyIdle();
        else
            DeactiveItems.push_back(item);
    }

    /// Takes every item back.
    void Clear()
    {
        while (!ActiveItems.empty())
            PoolDisable(ActiveItems.front());
    }

private:
    Ref<T> NewItem(SceneObject& parent) const
    {
        SceneObject& copy = NewCopy(parent);
        if constexpr (std::same_as<T, SceneObject>)
            return copy;
        else if (Ref<T> item = copy.Get<T>())
            return item;
        ThrowNoComponent();
    }
};

} // namespace quorvel::CustomUtils
