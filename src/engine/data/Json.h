#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace quorvel {

/// A free-form JSON value. Objects keep the order of their members. For data of a known shape, see Record.h.
class Json {
public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    Json();
    Json(bool value);
    Json(int value);
    Json(std::int64_t value);
    Json(double value);
    Json(const char* value);
    Json(std::string value);
    Json(Array value);
    Json(Object value);

    /// Takes any bytes: broken text, and nesting deeper than any of our data, give an error.
    static Result<Json> Parse(std::string_view text);

    /// Compact text.
    std::string Dump() const;

    bool IsNull() const;

    /// The kind of value, in the order of JSON's own list of types; integers and other numbers are one kind.
    enum class Kind { Null, Bool, Number, Text, Array, Object };
    Kind GetKind() const;

    // Each gives nothing when the value is of another kind. An integer also reads as a real.
    std::optional<bool> AsBool() const;
    std::optional<std::int64_t> AsInteger() const;
    std::optional<double> AsReal() const;
    const std::string* AsText() const;
    const Array* AsArray() const;
    const Object* AsObject() const;

    /// The member of an object; null when there is none.
    const Json& operator[](std::string_view key) const;

    bool operator==(const Json& other) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> value;
};

} // namespace quorvel
