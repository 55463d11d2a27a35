#pragma once

#include "engine/core/Lifetime.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace quorvel {

/// One remote value, read as the caller needs it. A text that does not read as the asked type gives false or 0.
class ConfigValue {
public:
    ConfigValue() = default;
    explicit ConfigValue(std::string text) : text(std::move(text)) {}

    /// "true" or "1" (in any case) is true.
    bool BooleanValue() const;
    double DoubleValue() const;
    std::int64_t LongValue() const;
    const std::string& StringValue() const { return text; }

private:
    std::string text;
};

/// A default as the game gives it.
using ConfigDefault = std::variant<bool, std::int64_t, double, std::string>;

/// The remote values: the game's defaults, values fetched from the server, and those activated, which the game reads.
/// Every answer comes once, on the main thread, in a later frame. The default has no server: its fetches fail, and
/// the game reads its defaults.
class RemoteConfig {
public:
    enum class FetchStatus { Success, Failure };
    enum class FailureReason { None, Invalid, Throttled, Error };

    struct Fetched {
        FetchStatus status = FetchStatus::Failure;
        FailureReason reason = FailureReason::Error;
    };

    virtual ~RemoteConfig() = default;

    /// Replaces the defaults.
    virtual void SetDefaults(const Lifetime& owner, std::map<std::string, ConfigDefault> defaults,
                             std::function<void()> done);
    /// Fetches the server's values, unless those fetched last are younger than `cacheExpiry`: then it answers from
    /// them. Never pending: a fetch succeeds or fails.
    virtual void Fetch(const Lifetime& owner, std::chrono::seconds cacheExpiry, std::function<void(Fetched)> done);
    /// Makes the values fetched last the active ones; `done` says whether any changed.
    virtual void Activate(const Lifetime& owner, std::function<void(bool changed)> done);

    /// The active value of `key`, else its default, else the empty value.
    virtual ConfigValue GetValue(std::string_view key) const;
    /// When the active values were fetched, by the server's clock: milliseconds since 1970, UTC; 0 for none.
    virtual std::int64_t FetchTime() const { return 0; }

protected:
    /// The default's text: "true"/"false", decimal numbers, or the text.
    static std::string TextOf(const ConfigDefault& value);
    /// Whether a text reads as a value of the default's type.
    static bool ReadsAs(const std::string& text, const ConfigDefault& like);

    std::map<std::string, ConfigDefault, std::less<>> defaults;
};

} // namespace quorvel
