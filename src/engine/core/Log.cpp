/*
 * Passes each line to the handlers of one per-run event before the call returns; with no handler
 * added, the line goes nowhere.
 */
#include "engine/core/Log.h"

#include "engine/core/PerRun.h"

namespace quorvel::Log {
namespace {

struct Listeners {
    Event<Channel, std::string_view> OnLine;
};

} // namespace

void Info(std::string_view line)
{
    OnLine()(Channel::Info, line);
}

void Warning(std::string_view line)
{
    OnLine()(Channel::Warning, line);
}

void Error(std::string_view line)
{
    OnLine()(Channel::Error, line);
}

Event<Channel, std::string_view>& OnLine()
{
    return PerRun<Listeners>().OnLine;
}

} // namespace quorvel::Log
