/*
 * Gives the text of the QUORVEL_VERSION macro as a view.
 */
#include "platform/Version.h"

namespace quorvel {

std::string_view ApplicationVersion()
{
    return QUORVEL_VERSION;
}

} // namespace quorvel
