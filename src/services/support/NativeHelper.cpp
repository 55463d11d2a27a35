#include "services/support/NativeHelper.h"

#include "platform/Platform.h"

#include <algorithm>
#include <cctype>

namespace quorvel::NativeHelper {

std::string GetCountry()
{
    std::string region = Platform().device->Region();
    std::ranges::transform(region, region.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return region.size() == 2 ? region : "US";
}

} // namespace quorvel::NativeHelper
