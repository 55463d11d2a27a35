/*
 * Sends text to the log's channels and builds the strings that go into it. Colour arguments are
 * accepted and ignored, so the colour builders return plain text. The exception functions only
 * construct an object, and CallerNullException2 composes its message from GenerateFuncDescription.
 */
#include "utils/logging/LogUtils.h"

#include "engine/scene/SceneObject.h"
#include "utils/text/StringUtils.h"

namespace quorvel::CustomUtils::LogUtils {

void Log(const AnyText& text, Color)
{
    // Before "::" the lookup considers only namespaces and types, so this function's own name does
    // not hide the engine's Log.
    Log::Info(text.Text);
}

void LogWarning(const AnyText& text)
{
    Log::Warning(text.Text);
}

void LogRed(const AnyText& text)
{
    Log::Info(text.Text);
}

void LogError(const AnyText& text, Color)
{
    Log::Error(text.Text);
}

void LogCheat(const AnyText&) {}

void ReplaceLogLater(std::string_view, const LineBuilder& logString, const AnyText& text, float,
                     const Action& actionWhenLog)
{
    // The line is written before the action runs, so output from the action follows it.
    Log(logString(text.Text));
    Run(actionWhenLog);
}

std::string LogString(const AnyText& text, Color)
{
    return text.Text;
}

std::string LogStringError(const AnyText& text)
{
    return "<b>[Error]</b> " + text.Text;
}

std::string LogStringError(const AnyText& text, const std::exception& e)
{
    // A local copy to append to, since the caller's text is const.
    std::string message = text.Text;
    return LogStringError(StringUtils::AppendCustom(message, exceptionToString(e), ", exception:\n"));
}

std::string exceptionToString(const std::exception& e)
{
    return ToText(e);
}

std::string LogKey(const AnyText& text)
{
    // Quotes inside the text are not escaped.
    return '"' + text.Text + '"';
}

std::string LogKeyColor(const AnyText& text, Color)
{
    return LogKey(text);
}

std::string LogColor(const AnyText& text, Color)
{
    return text.Text;
}

std::string LogColor(const AnyText& text, std::string_view)
{
    return text.Text;
}

std::string LogErrorColor(const AnyText& text)
{
    return text.Text;
}

std::string LogBold(const AnyText& text)
{
    return text.Text;
}

std::string MethodColor(const AnyText& text)
{
    return text.Text;
}

std::string LogBoolColor(bool value)
{
    return ToText(value);
}

std::string ObjectPath(const SceneObject& object)
{
    const auto parent = object.Parent();
    // Recurses up to the object without a parent, then appends names on the way back, so the
    // outermost comes first.
    return parent ? ObjectPath(*parent) + " > " + object.Name() : object.Name();
}

std::string LogTrackingString(std::string_view eventName)
{
    // The line ends in a comma and a space, which the overload with parameters relies on when it
    // appends the first one.
    return fmt::format("<b>[Tracking]</b> {}, ", LogKey(eventName));
}

std::string GenerateFuncDescription(std::string_view callerName, std::string_view funcName,
                                    const std::vector<AnyText>& methodParams)
{
    std::string arguments;
    // With no parameters the loop does not run and the result reads owner.Function().
    for (const AnyText& parameter : methodParams)
        StringUtils::AppendComma(arguments, parameter.Text);
    return fmt::format("{}.{}({})", callerName, funcName, arguments);
}

std::runtime_error Exception(const AnyText& text)
{
    return std::runtime_error(text.Text);
}

std::runtime_error CallerNullException2(std::string_view callerName, std::string_view funcName,
                                        const std::vector<AnyText>& methodParams)
{
    return Exception(fmt::format("Calling {} but {} is null.",
                                 GenerateFuncDescription(callerName, funcName, methodParams), callerName));
}

} // namespace quorvel::CustomUtils::LogUtils
