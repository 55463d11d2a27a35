/*
 * Appends JSON to one growing string and keeps no stack of open objects or arrays. Values start
 * through BeginValue, which works out from the end of the text whether a comma is due, so the
 * caller has to pair the Begin and End calls and give each key one value. Keys and texts share one
 * escaping path, and a Json tree is written by recursion through the same public methods.
 */
#include "engine/data/JsonWriter.h"

#include "engine/core/DateTime.h"
#include "engine/data/Json.h"
#include "engine/text/Utf8.h"

#include <fmt/format.h>

#include <cmath>

namespace quorvel {
namespace {

void AppendEscaped(std::string& text, char character)
{
    switch (character) {
    case '"': text += "\\\""; break;
    case '\\': text += "\\\\"; break;
    case '\b': text += "\\b"; break;
    case '\f': text += "\\f"; break;
    case '\n': text += "\\n"; break;
    case '\r': text += "\\r"; break;
    case '\t': text += "\\t"; break;
    default:
        if (static_cast<unsigned char>(character) < ' ')
            text += fmt::format("\\u{:04x}", static_cast<int>(character));
        else
            text += character;
    }
}

} // namespace

// The last character tells where the writer stands: at the very start or after an opening bracket
// or a colon no comma is due, after anything else one is. So 1 and 2 in an array go from "[" to
// "[1" to "[1,2". A finished text cannot mislead it, as it ends in its quote.
void JsonWriter::BeginValue(std::string_view start)
{
    if (!text.empty() && !text.ends_with('{') && !text.ends_with('[') && !text.ends_with(':'))
        text += ',';
    text += start;
}

void JsonWriter::BeginObject()
{
    BeginValue("{");
}

// The key gets its comma and its escapes as a text value; the colon then stops the next value from
// adding a comma.
void JsonWriter::Key(std::string_view key)
{
    Write(key);
    text += ':';
}

void JsonWriter::EndObject()
{
    text += '}';
}

void JsonWriter::BeginArray()
{
    BeginValue("[");
}

void JsonWriter::EndArray()
{
    text += ']';
}

void JsonWriter::WriteNull()
{
    BeginValue("null");
}

void JsonWriter::Write(bool value)
{
    BeginValue(value ? "true" : "false");
}

void JsonWriter::Write(std::int64_t value)
{
    BeginValue(fmt::format_int(value).c_str());
}

// Stays generic so that a float is printed as a float: 0.1f widened to double would come out as
// 0.10000000149011612.
void JsonWriter::WriteReal(auto value)
{
    if (!std::isfinite(value))
        return WriteNull();
    const std::string digits = fmt::to_string(value);
    BeginValue(digits);
    // Digits such as 2 would read back as an integer, while 2.5 and 1e+20 already show that they
    // are reals.
    if (digits.find_first_of(".e") == std::string::npos)
        text += ".0";
}

void JsonWriter::Write(float value)
{
    WriteReal(value);
}

void JsonWriter::Write(double value)
{
    WriteReal(value);
}

void JsonWriter::Write(std::string_view value)
{
    BeginValue("\"");
    // Text that is not well formed has each broken byte replaced; well-formed text, nearly all of it, goes as it is.
    const std::string mended = IsWellFormedUtf8(value) ? std::string() : EncodeUtf8(DecodeUtf8(value));
    const std::string_view source = mended.empty() ? value : std::string_view(mended);
    text.reserve(text.size() + source.size() + 1);
    // The runs between the characters that need escaping go in whole.
    std::size_t run = 0;
    for (std::size_t at = 0; at < source.size(); ++at) {
        // Where char is signed, the bytes of a multi-byte character are negative and would pass
        // for control characters.
        const auto character = static_cast<unsigned char>(source[at]);
        if (character >= ' ' && character != '"' && character != '\\')
            continue;
        text.append(source.substr(run, at - run));
        AppendEscaped(text, source[at]);
        // In a"b the quote at 1 sends out the run "a", then its escape, and the next run starts at
        // 2; the tail "b" follows after the loop.
        run = at + 1;
    }
    text.append(source.substr(run));
    text += '"';
}

void JsonWriter::Write(const DateTime& value)
{
    Write(value.ToString());
}

void JsonWriter::Write(const Json& value)
{
    // The first kind that answers wins, so a number that answered both as integer and as real
    // would go out as an integer.
    if (const auto* object = value.AsObject()) {
        BeginObject();
        for (const auto& [key, member] : *object) {
            Key(key);
            Write(member);
        }
        EndObject();
    } else if (const auto* array = value.AsArray()) {
        BeginArray();
        for (const Json& item : *array)
            Write(item);
        EndArray();
    } else if (const auto* string = value.AsText()) {
        Write(*string);
    } else if (const auto integer = value.AsInteger()) {
        Write(*integer);
    } else if (const auto real = value.AsReal()) {
        Write(*real);
    } else if (const auto flag = value.AsBool()) {
        Write(*flag);
    } else {
        WriteNull();
    }
}

} // namespace quorvel
