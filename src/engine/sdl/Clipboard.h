#pragma once

#include <string>

namespace quorvel::Clipboard {

/// Puts the text on the system clipboard; false, with a line in the log, when there is none to be had.
bool SetText(const std::string& text);

} // namespace quorvel::Clipboard
