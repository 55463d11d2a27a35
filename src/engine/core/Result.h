#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace quorvel {

/// Why something failed, in one line that a person can act on.
struct Error {
    std::string Message;
};

/// A value or the reason why there is none. Reading the value of a failure throws.
template <class T = std::monostate>
class [[nodiscard]] Result {
public:
    Result(T value = {}) : content(std::move(value)) {}
    Result(Error error) : content(std::move(error)) {}

    explicit operator bool() const { return content.index() == 0; }
    const std::string& Message() const { return std::get<Error>(content).Message; }

    const T& operator*() const& { return std::get<0>(Checked().content); }
    T operator*() && { return Checked(), std::get<0>(std::move(content)); }
    const T* operator->() const { return &**this; }
    T ValueOr(T fallback) const { return *this ? **this : std::move(fallback); }

private:
    const Result& Checked() const
    {
        if (!*this)
            throw std::runtime_error(Message());
        return *this;
    }

    std::variant<T, Error> content;
};

/// Success, or the reason for failure.
using Status = Result<>;

} // namespace quorvel
