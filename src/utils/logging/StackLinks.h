#pragma once

#include <string>
#include <string_view>

/// Call stacks and source links for log lines.
namespace quorvel::CustomUtils::LogUtils {

// The decoration of log lines is switched off, so these give the empty text.
inline std::string GenerateFormatedStackTrace()
{
    return {};
}
inline std::string GenerateFullStackTrace()
{
    return {};
}
inline std::string GenerateFuncName()
{
    return {};
}
inline std::string generateFuncName(std::string_view)
{
    return {};
}
inline std::string getFuncName(std::string_view)
{
    return {};
}
inline std::string shortCSLink(std::string_view)
{
    return {};
}

// A function whose name starts with "can" leaves its result empty when it answers false.

/// The line of the call stack that lies `deep` calls above the caller.
bool canGetStackTraceOneline(int deep, std::string& result);
std::string getStackTraceOneline(int deep);

/// "  at Shop.Buy () [0x1] in /game/Assets/Shop.cs:12 " gives "Assets/Shop.cs:12".
bool canConvertToFullCsLink(std::string_view stackTraceLine, std::string& result);
bool canShortScriptLinkAndFuncName(std::string& result, std::string_view stackTraceLine);
bool canShortScriptLinkAndFuncNameFromDeep(std::string& result, int deep = 1);

/// An anchor tag for such a link; the link itself when it has no line number.
std::string toRefLink(std::string_view fullCsLink);

} // namespace quorvel::CustomUtils::LogUtils
