/*
 * Checks a target before it reaches the platform's OpenWebAddress. Open accepts web addresses
 * only, so a file address passed to it is refused; installed pages go through OpenFile, which
 * builds the file address itself.
 */
#include "platform/AddressOpener.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace quorvel {
namespace {

bool IsWebAddress(std::string_view address)
{
    const auto hasHostAfter = [&](std::string_view scheme) {
        return address.starts_with(scheme) && address.size() > scheme.size() && address[scheme.size()] != '/';
    };
    // The byte is unsigned so that UTF-8 bytes from 0x80 up do not compare as negative and count
    // as control characters.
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

std::string AddressOpener::FileAddress(const std::filesystem::path& file)
{
    std::string address = "file://";
    for (const char letter : file.generic_string()) {
        const auto byte = static_cast<unsigned char>(letter);
        if (std::isalnum(byte) || letter == '/' || letter == '-' || letter == '.' || letter == '_' || letter == '~')
            address += letter;
        else
            address += fmt::format("%{:02X}", byte);
    }
    return address;
}

void AddressOpener::OpenFile(const std::filesystem::path& file)
{
    std::error_code error;
    // With the error code, a failed lookup gives false instead of throwing.
    if (file.is_absolute() && std::filesystem::is_regular_file(file, error))
        OpenWebAddress(FileAddress(file));
    else
        Log::Warning("Refused to open what is not an installed page: " + file.string());
}

} // namespace quorvel
