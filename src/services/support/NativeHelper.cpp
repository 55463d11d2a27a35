#include "services/support/NativeHelper.h"

#include "platform/Platform.h"
#include "wire/Countries.h"

namespace quorvel::NativeHelper {

std::string GetCountry()
{
    return wire::CountryCodeOr(Platform().device->Region());
}

std::string GetCountryName()
{
    const std::string name = wire::CountryName(GetCountry());
    return name.empty() ? "Unknown" : name;
}

} // namespace quorvel::NativeHelper
