#include "platform/Addresses.h"

#include "engine/data/Record.h"
#include "engine/storage/Resources.h"

namespace quorvel {

QUORVEL_RECORD(Addresses, Terms, Privacy, Store, TimeServer)

Addresses Addresses::Load()
{
    const auto text = Resources::LoadText("settings/addresses");
    auto addresses = text ? FromJson<Addresses>(*text) : Error{"The file is missing"};
    if (!addresses)
        throw std::runtime_error("Cannot read the resource settings/addresses.json: " + addresses.Message());
    return *std::move(addresses);
}

} // namespace quorvel
