/*
 * Walks a Json tree for code that fills records. Each reader refers to one value and to the reader
 * it came from. A value of the wrong kind throws a Mismatch, whose text gives the path found by
 * climbing those parents, and ReadRoot turns it into an error.
 */
#include "engine/data/JsonReader.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace quorvel {
namespace {

// A type of its own, so that ReadRoot catches these alone and other exceptions from the callback
// pass through.
struct Mismatch : std::runtime_error {
    using runtime_error::runtime_error;
};

std::optional<std::int64_t> WholeNumber(const Json& value)
{
    if (const auto integer = value.AsInteger())
        return integer;
    // 3.0 gives 3, while 3.5 gives nothing. NaN fails the comparison with itself, and the bound
    // keeps out infinity and whatever the cast could not hold.
    const auto real = value.AsReal();
    if (real && *real == std::trunc(*real) && std::abs(*real) < 0x1p63)
        return static_cast<std::int64_t>(*real);
    return std::nullopt;
}

} // namespace

Status JsonReader::ReadRoot(const Json& root, const std::function<void(const JsonReader&)>& read)
{
    try {
        // Records are filled as the reading goes, so after a failure they may be partly written.
        read(JsonReader(root, nullptr, {}));
        return {};
    } catch (const Mismatch& mismatch) {
        return Error{mismatch.what()};
    }
}

std::string JsonReader::Place() const
{
    if (!parent)
        return "$";
    // The parent's kind decides whether index or key counts, as in $.items[2].name.
    return parent->value.AsArray() ? fmt::format("{}[{}]", parent->Place(), index)
                                   : fmt::format("{}.{}", parent->Place(), key);
}

auto JsonReader::Expect(auto found, std::string_view kind) const
{
    if (!found)
        throw Mismatch(fmt::format("Expected {} at {}", kind, Place()));
    return found;
}

template <class T>
T JsonReader::ExpectValue(std::optional<T> found, std::string_view kind) const
{
    if (!found)
        throw Mismatch(fmt::format("Expected {} at {}", kind, Place()));
    return *std::move(found);
}

void JsonReader::Read(bool& into) const
{
    into = ExpectValue(value.AsBool(), "true or false");
}

void JsonReader::Read(float& into) const
{
    // 1e39 is a fine double but infinite as a float, so finiteness is checked after the narrowing.
    into = static_cast<float>(ExpectValue(value.AsReal(), "a number"));
    Expect(std::isfinite(into), "a smaller number");
}

void JsonReader::Read(double& into) const
{
    into = ExpectValue(value.AsReal(), "a number");
}

void JsonReader::Read(std::string& into) const
{
    into = *Expect(value.AsText(), "a text");
}

void JsonReader::Read(DateTime& into) const
{
    into = ExpectValue(DateTime::Parse(*Expect(value.AsText(), "a date")), "a date");
}

void JsonReader::Read(Json& into) const
{
    into = value;
}

std::int64_t JsonReader::ReadInteger(std::int64_t min, std::int64_t max) const
{
    const std::int64_t number = ExpectValue(WholeNumber(value), "an integer");
    Expect(number >= min && number <= max, "an integer in range");
    return number;
}

std::size_t JsonReader::ItemCount() const
{
    return Expect(value.AsArray(), "an array")->size();
}

JsonReader JsonReader::Item(std::size_t position) const
{
    // The position must be below ItemCount(): at() throws std::out_of_range otherwise, which
    // ReadRoot does not catch.
    return {Expect(value.AsArray(), "an array")->at(position), this, {}, position};
}

JsonReader JsonReader::Member(std::string_view name) const
{
    Expect(value.AsObject(), "an object");
    // The reader keeps only a view of the name, so its characters must outlive the reader.
    return {value[name], this, name};
}

std::size_t JsonReader::MemberCount() const
{
    return Expect(value.AsObject(), "an object")->size();
}

JsonReader JsonReader::MemberAt(std::size_t position) const
{
    // Goes by position, so a key given twice is met twice, whereas Member sees only the later one.
    const auto& [name, member] = Expect(value.AsObject(), "an object")->at(position);
    return {member, this, name};
}

std::int64_t JsonReader::KeyAsInteger(std::int64_t min, std::int64_t max) const
{
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    // from_chars stops at the first character that does not fit, so the end is compared as well:
    // "12" and "-3" pass, "12a" and an empty key do not.
    Expect(error == std::errc{} && end == key.data() + key.size() && number >= min && number <= max, "another key");
    return number;
}

} // namespace quorvel
