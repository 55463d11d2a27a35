#include "engine/storage/LogFile.h"

#include "engine/core/Time.h"

#include <fcntl.h>
#include <fmt/format.h>

#include <cstdio>

namespace quorvel {
namespace {

constexpr std::size_t LongestLine = 8 * 1024;

std::string_view Label(Log::Channel channel)
{
    return channel == Log::Channel::Error ? "error" : channel == Log::Channel::Warning ? "warning" : "info";
}

} // namespace

LogFile::LogFile(std::filesystem::path path, bool alsoToTerminal)
    : path(std::move(path)), alsoToTerminal(alsoToTerminal)
{
    Open();
    Log::OnLine().Add(*this, &LogFile::Append);
}

void LogFile::Open()
{
    file.emplace(Disk::Real(), path, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW);
    size = file_size(path);
}

void LogFile::Append(Log::Channel channel, std::string_view line)
{
    const std::string entry = fmt::format("{} {:7} {}\n", Time::Now().ToString("yyyy-MM-dd HH:mm:ss.fff"),
                                          Label(channel), line.substr(0, LongestLine));
    if (alsoToTerminal)
        std::fwrite(entry.data(), 1, entry.size(), stderr);
    try {
        if (!file)
            Open();
        if (size + entry.size() > MaxBytes) {
            file.reset();
            rename(path, std::filesystem::path(path) += ".old");
            Open();
        }
        size += entry.size();
        file->WriteAll(entry);
    } catch (const std::system_error&) {
        // There is nowhere left to say so; the next line tries again.
        file.reset();
    }
}

} // namespace quorvel
