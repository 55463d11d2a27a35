#pragma once

#include "engine/core/Log.h"
#include "engine/storage/Disk.h"

#include <optional>

namespace quorvel {

/// Appends the log's lines to a file while it lives. A full file becomes NAME.old, in place of the one before it.
class LogFile : public Lifetime {
public:
    static constexpr std::size_t MaxBytes = std::size_t{512} * 1024;

    /// Throws std::system_error when the file cannot be opened. A line that the file cannot take later goes to the
    /// terminal instead, and the file says how many it missed once it can.
    LogFile(std::filesystem::path path, bool alsoToTerminal, Disk& disk = Disk::Real());

private:
    OpenFile& Open();
    void Append(Log::Channel channel, std::string_view line);

    std::filesystem::path path;
    bool alsoToTerminal;
    Disk& disk;
    std::optional<OpenFile> file;
    std::size_t size = 0;
    int linesLost = 0;
};

} // namespace quorvel
