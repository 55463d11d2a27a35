#pragma once

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "utils/text/ToText.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorvel {
class SceneObject;
}

/// Turns any value into a log line. The log is plain text, so the colours that some of these take never show.
namespace quorvel::CustomUtils::LogUtils {

/// Puts a feature's tag in front of a line, like the builders of LogStrings.
using LineBuilder = std::function<std::string(const std::string& text)>;

inline constexpr std::string_view _dashLine = "\n—————————————————————————";

// Writers

void Log(const AnyText& text = {}, Color color = {});
void LogWarning(const AnyText& text);
/// To the info channel.
void LogRed(const AnyText& text);
void LogError(const AnyText& text, Color color = {});
/// Writes nothing.
void LogCheat(const AnyText& text);

template <class T>
T LogAndReturn(T item, std::string_view label = {})
{
    Log(std::string(label) + ToText(item));
    return item;
}
template <class T>
T LogAndReturn(T item, const LineBuilder& logString, std::string_view label = {})
{
    Log(logString(std::string(label) + ToText(item)));
    return item;
}

/// Writes at once: the key and the time change nothing.
void ReplaceLogLater(std::string_view key, const LineBuilder& logString, const AnyText& text, float time,
                     const Action& actionWhenLog = {});

// Builders, which write nothing

std::string LogString(const AnyText& text, Color color = {});
std::string LogStringError(const AnyText& text = {});
std::string LogStringError(const AnyText& text, const std::exception& e);
std::string exceptionToString(const std::exception& e);

/// In double quotes.
std::string LogKey(const AnyText& text);
std::string LogKeyColor(const AnyText& text, Color color);
std::string LogColor(const AnyText& text, Color color);
std::string LogColor(const AnyText& text, std::string_view colorName);
std::string LogErrorColor(const AnyText& text);
std::string LogBold(const AnyText& text);
std::string MethodColor(const AnyText& text);
std::string LogBoolColor(bool value);

/// "Canvas > Dialog > Title"
std::string ObjectPath(const SceneObject& object);

/// `<b>[Tracking]</b> "level_won", level:3, mode:classic`
std::string LogTrackingString(std::string_view eventName);
std::string LogTrackingString(std::string_view eventName, const auto& eventParams)
{
    std::string line = LogTrackingString(eventName);
    for (const char* separator = ""; const auto& [key, value] : eventParams)
        line += fmt::format("{}{}:{}", std::exchange(separator, ", "), ToText(key), ToText(value));
    return line;
}
void LogTracking(std::string_view eventName, const auto&... eventParams)
{
    Log(LogTrackingString(eventName, eventParams...));
}

/// "owner.Function(1, 2)"
std::string GenerateFuncDescription(std::string_view callerName, std::string_view funcName,
                                    const std::vector<AnyText>& methodParams = {});

// Exceptions, for the caller to throw

[[nodiscard]] std::runtime_error Exception(const AnyText& text);
/// "Calling owner.Function(1, 2) but owner is null."
[[nodiscard]] std::runtime_error CallerNullException2(std::string_view callerName, std::string_view funcName,
                                                      const std::vector<AnyText>& methodParams = {});

} // namespace quorvel::CustomUtils::LogUtils
