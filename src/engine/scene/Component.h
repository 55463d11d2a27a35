#pragma once

#include "engine/core/Lifetime.h"
#include "engine/motion/Routine.h"

#include <cstdint>
#include <optional>

namespace quorvel {

class SceneObject;

/// A behaviour on a scene object. Inside any hook it may hide, disable or destroy itself or its object.
///
/// The constructor only takes values: the component has no object yet, and OnCreated is where it begins to act.
class Component : public Lifetime {
public:
    SceneObject& Object() const;

    bool IsEnabled() const;
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active together with all its parents.
    bool IsActiveAndEnabled() const;

    /// Removes this component alone, at the end of the frame.
    void DestroyComponent();

    /// Runs the routine's first step before it returns. The routine stops for good when this component is disabled or
    /// its object deactivated; on a component that is not active and enabled it does not start.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

protected:
    /// Once, inside the call that first makes the object active (whether or not this component is enabled).
    virtual void OnCreated() {}
    /// Inside the call that causes it, through parents too; likewise OnDisabled.
    virtual void OnEnabled() {}
    /// Once, before the first update, and after every OnCreated of a loading scene.
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnDisabled() {}
    /// After OnDisabled, and only if OnCreated ran.
    virtual void OnDestroyed() {}
    /// These two reach every component that was created, hidden ones too, in the order of their creation.
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppQuit() {}

private:
    friend class SceneObject;
    friend class Stage;

    /// Only a type that has an OnUpdate of its own is visited every frame.
    template <class T>
    static constexpr bool OverridesUpdate()
    {
        return !requires { requires std::same_as<decltype(&T::OnUpdate), void (Component::*)()>; };
    }

    /// Runs whichever of OnCreated, OnEnabled and OnDisabled are due. Any hook may change what is due for the others,
    /// so changes only set flags and then call this, which is harmless when there is nothing to do.
    void RunDueHooks();
    void RunStartHook();
    void RunDestroyedHook();
    void RemoveNow();

    // Behind one name, so that derived classes keep the plain ones for themselves.
    struct {
        SceneObject* object = nullptr;
        /// Its place in the order of creation, from 1; 0 until OnCreated.
        std::uint64_t serial = 0;
        /// Its place in the stage's update list.
        std::optional<std::size_t> updateSlot;
        bool updates = false;
        bool enabled = true;
        /// Between OnEnabled and OnDisabled.
        bool running = false;
        bool started = false;
        bool removed = false;
        bool finished = false;
    } life;
};

} // namespace quorvel
