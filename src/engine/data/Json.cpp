/*
 * Holds a JSON value as a variant and gives typed access to it. The constructors choose the
 * alternative; the As methods give nothing when another one is held, so a caller tests and reads
 * in one step.
 */
#include "engine/data/Json.h"

#include "engine/data/JsonWriter.h"

namespace quorvel {
namespace {

template <class T>
std::optional<T> Copy(const T* value)
{
    return value ? std::optional(*value) : std::nullopt;
}

} // namespace

Json::Json() = default;
Json::Json(bool value) : value(value) {}
Json::Json(int value) : value(std::int64_t{value}) {}
Json::Json(std::int64_t value) : value(value) {}
Json::Json(double value) : value(value) {}
// Without this overload a text literal would become a bool, since a pointer converts to bool ahead
// of std::string. The pointer must not be null.
Json::Json(const char* value) : value(std::string(value)) {}
Json::Json(std::string value) : value(std::move(value)) {}
Json::Json(Array value) : value(std::move(value)) {}
Json::Json(Object value) : value(std::move(value)) {}

std::string Json::Dump() const
{
    JsonWriter writer;
    writer.Write(*this);
    return std::move(writer).Text();
}

bool Json::IsNull() const
{
    return std::holds_alternative<std::monostate>(value);
}

Json::Kind Json::GetKind() const
{
    // These are the places of the alternatives in the variant, so reordering those means changing
    // the cases too.
    switch (value.index()) {
    case 0: return Kind::Null;
    case 1: return Kind::Bool;
    case 2:
    case 3: return Kind::Number;
    case 4: return Kind::Text;
    case 5: return Kind::Array;
    default: return Kind::Object;
    }
}

std::optional<bool> Json::AsBool() const
{
    return Copy(std::get_if<bool>(&value));
}

std::optional<std::int64_t> Json::AsInteger() const
{
    return Copy(std::get_if<std::int64_t>(&value));
}

std::optional<double> Json::AsReal() const
{
    if (const auto integer = AsInteger())
        return static_cast<double>(*integer);
    return Copy(std::get_if<double>(&value));
}

const std::string* Json::AsText() const
{
    return std::get_if<std::string>(&value);
}

const Json::Array* Json::AsArray() const
{
    return std::get_if<Array>(&value);
}

const Json::Object* Json::AsObject() const
{
    return std::get_if<Object>(&value);
}

const Json& Json::operator[](std::string_view key) const
{
    if (const Object* members = AsObject()) {
        // From the back: of a key that is given twice, the later value holds.
        for (auto member = members->rbegin(); member != members->rend(); ++member) {
            if (member->first == key)
                return member->second;
        }
    }
    // Stands in for a missing key and for a value that is no object, so lookups can be chained
    // without checks. The caller cannot tell an absent member from a null one.
    static const Json null;
    return null;
}

bool Json::operator==(const Json& other) const
{
    // The alternative counts too: integer 1 and real 1.0 differ, and so do objects with the same
    // members in another order.
    return value == other.value;
}

} // namespace quorvel
