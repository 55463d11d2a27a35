/*
 * Picks one frame of the current call stack as text, and reshapes script trace lines into links.
 * The functions that return bool also overwrite their result on failure, with an empty string, so
 * callers must test the return value.
 */
#include "utils/logging/StackLinks.h"

#include "utils/logging/LogUtils.h"
#include "utils/text/StringUtils.h"

#include <execinfo.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace quorvel::CustomUtils::LogUtils {

using namespace StringUtils;

bool canGetStackTraceOneline(int deep, std::string& result)
{
    // Frame 0 is this function and frame 1 its direct caller, so deep 0 means frame 2. With 10
    // frames captured, deep runs from -2 to 7.
    constexpr int OwnFrames = 2;
    std::array<void*, 128> frames{};
    const int count = backtrace(frames.data(), frames.size());
    // backtrace_symbols allocates the array and its strings as one block, so a single free
    // releases both. It returns null on failure, hence the test of lines below.
    const std::unique_ptr<char*[], decltype(&std::free)> lines(backtrace_symbols(frames.data(), count), &std::free);
    const bool found = lines && deep >= -OwnFrames && deep < count - OwnFrames;
    result = found ? lines[deep + OwnFrames] : "";
    return found;
}

std::string getStackTraceOneline(int deep)
{
    std::string line;
    return canGetStackTraceOneline(deep, line) ? line : "Can't find stack trace";
}

bool canConvertToFullCsLink(std::string_view stackTraceLine, std::string& result)
{
    std::string line = Left(stackTraceLine, Length(stackTraceLine) - 1);
    line = ReplaceFirst(RemoveString(RemoveFromTo(line, " [", "]", true), "  at "), " in ", " at ");
    if (line.ends_with(' '))
        line.pop_back();
    const int project = Find(line, "Assets");
    result = project < 0 ? "" : Mid(line, project);
    return project >= 0;
}

bool canShortScriptLinkAndFuncName(std::string& result, std::string_view stackTraceLine)
{
    std::string link;
    const bool converts = canConvertToFullCsLink(stackTraceLine, link);
    result = converts ? shortCSLink(link) + ", " + getFuncName(stackTraceLine) : "";
    return converts;
}

bool canShortScriptLinkAndFuncNameFromDeep(std::string& result, int deep)
{
    // The extra 1 skips this function's own frame.
    return canShortScriptLinkAndFuncName(result, getStackTraceOneline(deep + 1));
}

std::string toRefLink(std::string_view fullCsLink)
{
    const auto parts = Split(fullCsLink, ":");
    int line = 0;
    // The size test comes first, so parts[1] is read only when it exists.
    if (parts.size() < 2 || !TryParseInt(parts[1], line))
        return std::string(fullCsLink);

    const auto separator = fullCsLink.find_last_of("/\\");
    if (separator == std::string_view::npos)
        Log(fmt::format("Cannot label: {}", fullCsLink));
    // Without a separator, npos + 1 wraps to 0 and the whole link becomes the label.
    return fmt::format(R"(<a href="{}" line="{}">{}</a>)", parts[0], line, fullCsLink.substr(separator + 1));
}

} // namespace quorvel::CustomUtils::LogUtils
