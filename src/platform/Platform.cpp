/*
 * Hands out one PlatformServices object by reference, obtained through PerRun.
 */
#include "platform/Platform.h"

#include "engine/core/PerRun.h"

namespace quorvel {

PlatformServices& Platform()
{
    return PerRun<PlatformServices>();
}

} // namespace quorvel
