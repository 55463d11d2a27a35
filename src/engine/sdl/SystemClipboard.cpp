/*
 * Hands text to SDL's clipboard and turns failures into errors.
 */
#include "engine/sdl/SystemClipboard.h"

#include <SDL.h>

#include <string>

namespace quorvel {

Status SetSystemClipboard(std::string_view text)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return Error{"There is no window to copy from"};
    // SDL needs a terminating zero, which a string_view need not have.
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0)
        return Error{std::string("The clipboard refused the text: ") + SDL_GetError()};
    return {};
}

} // namespace quorvel
