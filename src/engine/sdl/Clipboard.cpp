/*
 * Puts a text on the clipboard through SDL, up to its first zero byte, and logs a failure.
 */
#include "engine/sdl/Clipboard.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace quorvel::Clipboard {

bool SetText(const std::string& text)
{
    if (SDL_SetClipboardText(text.c_str()) == 0)
        return true;
    Log::Info(std::string("The clipboard is not to be had: ") + SDL_GetError());
    return false;
}

} // namespace quorvel::Clipboard
