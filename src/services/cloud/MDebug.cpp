/*
 * Puts the colour tags and the running time around each trace line; the switch is tested in one
 * place, just before the line is written.
 */
#include "services/cloud/MDebug.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

namespace quorvel::Cloud {
namespace {

void Write(const std::string& text)
{
    if (MDebug::Enable)
        quorvel::Log::Info(fmt::format("{}{}", Time::RealElapsed(), text));
}

} // namespace

void MDebug::Log(const std::string& text)
{
    Write(text);
}

void MDebug::LogRed(const std::string& text)
{
    // The tags are added before the switch is tested, so the time stands in front of the opening
    // tag.
    Write(fmt::format("<color=red>{0}</color>", text));
}

void MDebug::LogYellow(const std::string& text)
{
    Write(fmt::format("<color=yellow>{0}</color>", text));
}

void MDebug::LogGreen(const std::string& text)
{
    Write(fmt::format("<color=green>{0}</color>", text));
}

} // namespace quorvel::Cloud
