#include "platform/AddressOpener.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace quorvel {
namespace {

bool IsWebAddress(std::string_view address)
{
    const auto hasHostAfter = [&](std::string_view scheme) {
        return address.starts_with(scheme) && address.size() > scheme.size() && address[scheme.size()] != '/';
    };
    const auto isBlankOrControl = [](unsigned char byte) { return byte <= ' ' || byte == 0x7F; };
    return (hasHostAfter("http://") || hasHostAfter("https://")) && std::ranges::none_of(address, isBlankOrControl);
}

} // namespace

void AddressOpener::Open(const std::string& address)
{
    if (IsWebAddress(address))
        OpenWebAddress(address);
    else
        Log::Warning("Refused to open what is not a web address: " + address);
}

} // namespace quorvel
