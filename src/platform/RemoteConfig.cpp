/*
 * Reads and writes config values as text, and serves the game's defaults when there is no server.
 * SetDefaults stores typed values, and GetValue turns one into text with TextOf and wraps it in a
 * ConfigValue, which parses it again on each read. Fetch and Activate report failure and no change
 * in the next frame.
 */
#include "platform/RemoteConfig.h"

#include "engine/core/MainThread.h"

#include <cctype>
#include <charconv>

namespace quorvel {

bool ConfigValue::BooleanValue() const
{
    std::string lower;
    for (const char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "true" || lower == "1";
}

double ConfigValue::DoubleValue() const
{
    double value = 0;
    // The whole text must be a number: "12px" stops at "p", short of the end, and gives 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::int64_t ConfigValue::LongValue() const
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size())
        return value;
    // "3.0" and "1e3" are whole numbers too.
    const double real = DoubleValue();
    // For "1e3" the integer parse stops at "e", so the text is read as 1000.0 and cast to 1000;
    // "3.7" is cut to 3. The bounds lie just inside the 64-bit range, where the cast is defined.
    // NaN fails both comparisons and gives 0.
    return real >= -9.2e18 && real <= 9.2e18 ? static_cast<std::int64_t>(real) : 0;
}

std::string RemoteConfig::TextOf(const ConfigDefault& value)
{
    if (const bool* flag = std::get_if<bool>(&value))
        return *flag ? "true" : "false";
    if (const std::int64_t* number = std::get_if<std::int64_t>(&value))
        return std::to_string(*number);
    if (const double* real = std::get_if<double>(&value)) {
        char buffer[32];
        // Gives the shortest text that reads back as the same double, which fits in 32 characters.
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *real);
        return std::string(buffer, end);
    }
    return std::get<std::string>(value);
}

bool RemoteConfig::ReadsAs(const std::string& text, const ConfigDefault& like)
{
    // Tells whether the whole text parses as the argument's type; the value passed in does not
    // matter.
    const auto whole = [&](auto value) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size();
    };
    if (std::holds_alternative<bool>(like)) {
        std::string lower;
        for (const char c : text)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return lower == "true" || lower == "false" || lower == "1" || lower == "0";
    }
    // "3.0" passes, as 3.0 equals 3. "2.5" fails, as LongValue cuts it to 2, and so does "1e30",
    // for which LongValue gives 0.
    if (std::holds_alternative<std::int64_t>(like))
        return whole(std::int64_t{}) || (whole(double{}) && ConfigValue(text).DoubleValue() ==
                                                                static_cast<double>(ConfigValue(text).LongValue()));
    if (std::holds_alternative<double>(like))
        return whole(double{});
    return true;
}

void RemoteConfig::SetDefaults(const Lifetime& owner, std::map<std::string, ConfigDefault> values,
                               std::function<void()> done)
{
    defaults.clear();
    for (auto& [key, value] : values)
        defaults.emplace(key, std::move(value));
    // The new defaults are already readable before `done` runs.
    PostToNextFrame(owner, [done = std::move(done)] {
        if (done)
            done();
    });
}

void RemoteConfig::Fetch(const Lifetime& owner, std::chrono::seconds, std::function<void(Fetched)> done)
{
    PostToNextFrame(owner, [done = std::move(done)] {
        if (done)
            done({.status = FetchStatus::Failure, .reason = FailureReason::Error});
    });
}

void RemoteConfig::Activate(const Lifetime& owner, std::function<void(bool)> done)
{
    PostToNextFrame(owner, [done = std::move(done)] {
        if (done)
            done(false);
    });
}

ConfigValue RemoteConfig::GetValue(std::string_view key) const
{
    // The map's std::less<> lets a string_view be looked up without building a string.
    const auto found = defaults.find(key);
    return found == defaults.end() ? ConfigValue() : ConfigValue(TextOf(found->second));
}

} // namespace quorvel
