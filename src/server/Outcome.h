#pragma once

#include "wire/Errors.h"

#include <optional>
#include <utility>

namespace quorvel::server {

/// A handler's answer, or the refusal that its caller gets instead.
template <class T>
class [[nodiscard]] Outcome {
public:
    Outcome(T value) : value(std::move(value)) {}
    Outcome(wire::Fault fault) : fault(std::move(fault)) {}

    explicit operator bool() const { return value.has_value(); }
    const T& operator*() const { return *value; }
    T& operator*() { return *value; }
    const T* operator->() const { return &*value; }
    const wire::Fault& Fault() const { return fault; }

private:
    std::optional<T> value;
    wire::Fault fault;
};

inline wire::Fault Refuse(int code, std::string message)
{
    return wire::Errors::Make(code, std::move(message));
}

/// The database failed: nothing was changed, and the caller may try again.
inline wire::Fault DatabaseFault()
{
    return Refuse(wire::Errors::Internal, "The server could not do it just now; nothing was changed");
}

} // namespace quorvel::server
