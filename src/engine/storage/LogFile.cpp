/*
 * Turns each log line into a dated, labelled entry and appends it to a file of limited size.
 * Append opens the file again if a failure closed it, moves a full one aside, then writes. Between
 * calls, size tells when the file is full and linesLost how many entries it has missed since it
 * last said so.
 */
#include "engine/storage/LogFile.h"

#include "engine/core/Time.h"

#include <fcntl.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace quorvel {
namespace {

constexpr std::size_t LongestLine = std::size_t{8} * 1024;

std::string_view Label(Log::Channel channel)
{
    return channel == Log::Channel::Error ? "error" : channel == Log::Channel::Warning ? "warning" : "info";
}

/// The line without the markup that labels read (bold, italics, colours and sizes), which a reader of the log does
/// not need. Any other angle bracket stays.
std::string WithoutMarkup(std::string_view line)
{
    static constexpr std::array<std::string_view, 8> Tags{"<b>",     "</b>",     "<i>",    "</i>",
                                                          "<color=", "</color>", "<size=", "</size>"};
    std::string plain;
    plain.reserve(line.size());
    for (std::size_t at = 0; at < line.size();) {
        const auto tag = line[at] != '<' ? Tags.end() : std::ranges::find_if(Tags, [&](std::string_view t) {
            return line.substr(at).starts_with(t);
        });
        // A known tag is skipped up to its closing bracket, so "<color=red>Hi</color>" gives "Hi";
        // one that is never closed stays as text.
        const std::size_t close = tag == Tags.end() ? line.npos : line.find('>', at);
        if (close == line.npos) {
            plain += line[at++];
            continue;
        }
        at = close + 1;
    }
    return plain;
}

std::string Entry(Log::Channel channel, std::string_view line)
{
    // The cut comes before the markup is removed, so it bounds the work on a huge line too.
    return fmt::format("{} {:7} {}\n", Time::Now().ToString("yyyy-MM-dd HH:mm:ss.fff"), Label(channel),
                       WithoutMarkup(line.substr(0, LongestLine)));
}

} // namespace

LogFile::LogFile(std::filesystem::path path, bool alsoToTerminal, Disk& disk)
    : path(std::move(path)), alsoToTerminal(alsoToTerminal), disk(disk)
{
    Open();
    // This comes last, so a file that cannot be opened throws before the log is asked for lines.
    Log::OnLine().Add(*this, &LogFile::Append);
}

OpenFile& LogFile::Open()
{
    OpenFile& opened = file.emplace(disk, path, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW);
    // The file is appended to, so what it already held counts towards the limit.
    size = file_size(path);
    return opened;
}

void LogFile::Append(Log::Channel channel, std::string_view line)
{
    const std::string entry = Entry(channel, line);
    if (alsoToTerminal)
        std::fwrite(entry.data(), 1, entry.size(), stderr);
    try {
        OpenFile* out = file ? &*file : &Open();
        // With 524,000 bytes in the file, an entry of 288 still fits and one of 289 starts a new
        // file.
        if (size + entry.size() > MaxBytes) {
            file.reset();
            rename(path, std::filesystem::path(path) += ".old");
            out = &Open();
        }
        if (linesLost > 0) {
            const std::string gap = Entry(Log::Channel::Warning,
                                          fmt::format("{} lines before this one could not be written here", linesLost));
            out->WriteAll(gap);
            size += gap.size();
            // Cleared only once the gap is written: if that write throws, the count stands and
            // grows by this line.
            linesLost = 0;
        }
        out->WriteAll(entry);
        size += entry.size();
    } catch (const std::system_error&) {
        // Most often the disk is full, which the line may be about. The next line tries the file again.
        file.reset();
        ++linesLost;
        if (!alsoToTerminal)
            std::fwrite(entry.data(), 1, entry.size(), stderr);
    }
}

} // namespace quorvel
