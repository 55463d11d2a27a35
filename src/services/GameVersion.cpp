/*
 * Declares VersionChecker as a record with Version as its field.
 */
#include "services/GameVersion.h"

#include "engine/data/Record.h"

namespace quorvel {

QUORVEL_RECORD(VersionChecker, Version)

} // namespace quorvel
