/*
 * Binds the address fields to their record names and loads them from the authored settings
 * resource.
 */
#include "platform/Addresses.h"

#include "engine/data/Record.h"
#include "engine/storage/AuthoredRecord.h"

namespace quorvel {

QUORVEL_RECORD(Addresses, Terms, Privacy, Store, ShareLink, TimeServer)

Addresses Addresses::Load()
{
    return LoadAuthoredRecord<Addresses>("settings/addresses");
}

} // namespace quorvel
