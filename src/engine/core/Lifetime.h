#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

namespace quorvel {

/// A callback that may be empty. Call it through Run().
using Action = std::function<void()>;

inline void Run(const Action& action)
{
    if (action)
        action();
}

/// The name of a type without its namespaces, for messages.
std::string ShortTypeName(const std::type_info& type);

/// The base of whatever can own a subscription, a tween or a callback, and of whatever a Ref can point at.
/// Scene objects and components are lifetimes; a plain object can derive from it or hold one as a member.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() { EndLife(); }

    /// False from destruction on, although a scene object's memory stays until the frame ends.
    bool IsAlive() const { return *alive; }

protected:
    void EndLife() { *alive = false; }

private:
    template <class>
    friend class Ref;

    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

[[noreturn]] void ThrowDeadRef(const std::type_info& type, bool isNull);

/// A checked handle: null, destroyed or live. It tests as true only while live, and throws when used otherwise.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& object) : Ref(&object) {}
    Ref(T* object) : target(object), alive(object ? static_cast<const Lifetime*>(object)->alive : nullptr) {}

    template <class Derived>
        requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>)
    Ref(const Ref<Derived>& other) : target(other.Get()), alive(other.alive)
    {}

    explicit operator bool() const { return alive && *alive; }

    /// Never pointed at anything, as opposed to pointing at something destroyed.
    bool IsNull() const { return !alive; }

    /// The object while it lives, else null. For use on the spot; keep the Ref, not the pointer.
    T* Get() const { return *this ? target : nullptr; }

    T& operator*() const
    {
        if (!*this)
            ThrowDeadRef(typeid(T), IsNull());
        return *target;
    }
    T* operator->() const { return &**this; }

    /// The same object as a `Derived`; null when it is none, or is gone.
    template <class Derived>
    Ref<Derived> As() const
    {
        return dynamic_cast<Derived*>(Get());
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.alive == b.alive; }

private:
    template <class>
    friend class Ref;

    T* target = nullptr;
    std::shared_ptr<const bool> alive;
};

/// Wraps a callback so that it does nothing once its owner is gone. For callbacks that are handed to someone who
/// keeps them and takes no owner.
template <class Function>
auto WhileAlive(const Lifetime& owner, Function function)
{
    return [guard = Ref<const Lifetime>(owner), function = std::move(function)](auto&&... arguments) {
        if (guard)
            function(std::forward<decltype(arguments)>(arguments)...);
    };
}

} // namespace quorvel
