/*
 * Ties GameVersion's two fields to the record loader and keeps the loaded result in one
 * function-local static.
 */
#include "game/GameVersion.h"

#include "engine/data/Record.h"
#include "engine/storage/AuthoredRecord.h"

namespace quorvel {

QUORVEL_RECORD(GameVersion, versionString, buildNumber)

const GameVersion& GameVersion::Get()
{
    static const GameVersion version = LoadAuthoredRecord<GameVersion>("services/version");
    return version;
}

} // namespace quorvel
