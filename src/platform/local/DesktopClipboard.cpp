/*
 * Passes the text to the base class, then to the system clipboard, where a failure is only logged.
 */
#include "platform/local/DesktopClipboard.h"

#include "engine/core/Log.h"
#include "engine/sdl/SystemClipboard.h"

namespace quorvel {

void DesktopClipboard::SetText(const std::string& text)
{
    Clipboard::SetText(text);
    if (const Status copied = SetSystemClipboard(text); !copied)
        Log::Warning(copied.Message());
}

} // namespace quorvel
