#pragma once

#include "engine/core/DateTime.h"
#include "engine/data/Json.h"

#include <functional>

namespace quorvel {

/// A place in a JSON value that is being read into a record. What it reads must be of the kind asked for: otherwise
/// the whole of ReadRoot fails, with a message that names the place. It must not outlive the reader it came from.
class JsonReader {
public:
    static Status ReadRoot(const Json& root, const std::function<void(const JsonReader&)>& read);

    bool IsNull() const { return value.IsNull(); }

    void Read(bool& into) const;
    void Read(float& into) const;
    void Read(double& into) const;
    void Read(std::string& into) const;
    void Read(DateTime& into) const;
    void Read(Json& into) const;
    /// A real with no fraction counts as an integer.
    std::int64_t ReadInteger(std::int64_t min, std::int64_t max) const;

    std::size_t ItemCount() const;
    JsonReader Item(std::size_t index) const;

    /// Null when the object lacks that key.
    JsonReader Member(std::string_view key) const;
    std::size_t MemberCount() const;
    JsonReader MemberAt(std::size_t index) const;

    /// The key under which this member stands.
    std::string_view Key() const { return key; }
    std::int64_t KeyAsInteger(std::int64_t min, std::int64_t max) const;

private:
    JsonReader(const Json& value, const JsonReader* parent, std::string_view key, std::size_t index = 0)
        : value(value), parent(parent), key(key), index(index)
    {}

    std::string Place() const;
    /// Throws Mismatch, naming the kind and the place, unless `found` holds; returns it.
    auto Expect(auto found, std::string_view kind) const;
    /// The same for an optional value, whose value it returns.
    template <class T>
    T ExpectValue(std::optional<T> found, std::string_view kind) const;

    const Json& value;
    const JsonReader* parent;
    std::string_view key;
    std::size_t index;
};

} // namespace quorvel
