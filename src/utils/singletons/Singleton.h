#pragma once

#include "engine/scene/SceneObject.h"

#include <typeinfo>

// The bases of managers, which are reached through `T::Instance()`. T is the deriving class itself:
//
//     class Music : public Singleton<Music> {
//         void OnRegistered() override;
//     };

namespace quorvel {

/// The first live object is the instance. It goes with its scene, and a second one lives on unregistered.
template <class T>
class SingletonSingle : public Component {
public:
    /// Tests as false while there is none.
    static Ref<T> Instance() { return instance; }

protected:
    /// A manager's own set-up. It takes the place of OnCreated, and never runs on a duplicate.
    virtual void OnRegistered() {}

    /// For OnDestroyed, which a duplicate gets too.
    bool IsDuplicate() const { return duplicate; }

private:
    void OnCreated() final
    {
        duplicate = bool(instance);
        if (duplicate)
            return Reject();
        instance = static_cast<T*>(this);
        Accept();
        OnRegistered();
    }

    virtual void Accept() {}
    virtual void Reject() {}

    static inline Ref<T> instance;
    bool duplicate = false;
};

/// Survives scene loads. A second one destroys its whole object at once.
template <class T>
class Singleton : public SingletonSingle<T> {
private:
    void Accept() final { this->Object().KeepAcrossScenes(); }
    void Reject() final
    {
        ReportDuplicate();
        this->Object().DestroyNow();
    }

    virtual void ReportDuplicate() const {}
};

namespace CustomUtils {
namespace detail {

void LogMissingInstance(const std::type_info& type);
void LogDuplicateInstance(const std::type_info& type, const SceneObject& existing, const SceneObject& duplicate);

} // namespace detail

/// A Singleton that logs an error for a duplicate, and for every reading of an instance that is not there.
template <class T>
class SingletonMono : public Singleton<T> {
public:
    static Ref<T> Instance()
    {
        Ref<T> found = Singleton<T>::Instance();
        if (!found)
            detail::LogMissingInstance(typeid(T));
        return found;
    }

private:
    void ReportDuplicate() const final
    {
        detail::LogDuplicateInstance(typeid(T), Instance()->Object(), this->Object());
    }
};

} // namespace CustomUtils
} // namespace quorvel
