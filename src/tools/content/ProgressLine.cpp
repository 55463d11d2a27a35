/*
 * Rewrites one counter on stderr about a hundred times a run at most: a total of 2000 gives steps
 * of 21, so it prints 1, 22, 43.
 */
#include "tools/content/ProgressLine.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>

namespace quorvel {

ProgressLine::ProgressLine(std::string title, std::size_t total)
    : title(std::move(title)), total(total), isShown(isatty(STDERR_FILENO) != 0)
{}

ProgressLine::~ProgressLine()
{
    if (isShown)
        std::fputs("\r\033[K", stderr);
}

void ProgressLine::Advance()
{
    if (isShown && done++ % (total / 100 + 1) == 0)
        fmt::print(stderr, "\r{} {}/{}", title, done, total);
}

} // namespace quorvel
