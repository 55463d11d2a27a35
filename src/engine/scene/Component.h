#pragma once

#include "engine/core/Lifetime.h"
#include "engine/motion/Routine.h"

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
};

} // namespace quorvel
