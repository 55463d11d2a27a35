#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel {

class DateTime;
class Json;

/// Builds compact JSON text from left to right, and puts in the commas.
class JsonWriter {
public:
    void BeginObject();
    void Key(std::string_view key);
    void EndObject();
    void BeginArray();
    void EndArray();

    void WriteNull();
    void Write(bool value);
    void Write(std::int64_t value);
    void Write(int value) { Write(std::int64_t{value}); }
    /// In the shortest form that reads back as the same real: 0.1, 2.0. JSON has no infinity or NaN; they become null.
    void Write(float value);
    void Write(double value);
    /// Bytes that are not UTF-8 become the replacement character.
    void Write(std::string_view value);
    void Write(const std::string& value) { Write(std::string_view(value)); }
    void Write(const char* value) { Write(std::string_view(value)); }
    void Write(const DateTime& value);
    void Write(const Json& value);

    std::string Text() && { return std::move(text); }

private:
    void BeginValue(std::string_view start);
    void WriteReal(auto value);

    std::string text;
};

} // namespace quorvel
