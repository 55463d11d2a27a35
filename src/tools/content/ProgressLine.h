#pragma once

#include <cstddef>
#include <string>

namespace quorvel {

/// "Composing levels 412/2000", rewritten in place and wiped at the end. Silent unless stderr is a terminal.
class ProgressLine {
public:
    ProgressLine(std::string title, std::size_t total);
    ProgressLine(const ProgressLine&) = delete;
    ~ProgressLine();

    void Advance();

private:
    std::string title;
    std::size_t total;
    std::size_t done = 0;
    bool isShown;
};

} // namespace quorvel
