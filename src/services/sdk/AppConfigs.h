#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::Zentrel {

/// A key of the configuration file that is missing, or whose text is not of the asked type. The message is one line
/// that names the section and the key.
class AppConfigsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One raw text of the configuration file, converted at every read. A text of the wrong form throws.
class ConfigValue {
public:
    ConfigValue() = default;
    explicit ConfigValue(std::string rawValue, std::string name = {})
        : StringValue(std::move(rawValue)), name(std::move(name))
    {}

    /// "true" or "false" in any case, blanks around it allowed.
    bool BooleanValue() const;
    /// The en-US number format: "." for decimals, "," between groups, sign and exponent allowed.
    double DoubleValue() const;
    std::int64_t LongValue() const;
    std::int32_t IntValue() const;
    /// Split at ";", empty entries kept: "" gives one empty entry.
    std::vector<std::string> ListValue() const;

    std::string StringValue;

private:
    [[noreturn]] void Fail(std::string_view type) const;

    /// "[Section] key", for the message of a failed conversion.
    std::string name;
};

/// The SDK layer's build-time settings: sections in brackets, key=value lines, whole-line comments after ";".
class AppConfigs {
public:
    /// The failure texts of the parser; {0} is the line, counted from 1.
    static constexpr auto ErrorExpectBracket = "Parse configs failed at line {0}. Expect ']'!";
    static constexpr auto ErrorNoSection = "Parse configs failed at line {0}. Section not found!";
    static constexpr auto ErrorNoKeyValue = "Parse configs failed at line {0}. Key and value not found!";

    AppConfigs() = default;

    /// Each replaces what was read before. A format error logs one line and leaves no section at all.
    void Load(std::string_view bytes);
    void Load(const std::filesystem::path& path);
    void Load(std::istream& reader);

    /// Throws AppConfigsError when the section or the key is missing.
    ConfigValue GetValue(std::string_view key, std::string_view section) const;

    std::map<std::string, std::map<std::string, ConfigValue, std::less<>>, std::less<>> sections;
};

/// The shipped file `app_configs`, with every key that the SDK layer reads present and of its type. Throws
/// AppConfigsError with one line naming the first key that is not, or std::runtime_error when the file is missing
/// or does not parse.
AppConfigs LoadShippedAppConfigs();

/// Every key that the SDK layer reads, checked for its type; the frame-rate window only while the counter is on.
/// Throws AppConfigsError naming the first bad one.
void RequireAllKeys(const AppConfigs& configs);

} // namespace quorvel::Zentrel
