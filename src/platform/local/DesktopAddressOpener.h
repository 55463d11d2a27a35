#pragma once

#include "platform/AddressOpener.h"

namespace quorvel {

/// Hands the address to the desktop's opener as one argument, with no shell between, and does not wait for it.
class DesktopAddressOpener : public AddressOpener {
public:
    explicit DesktopAddressOpener(std::string program = "xdg-open") : program(std::move(program)) {}

private:
    void OpenWebAddress(const std::string& address) override;

    std::string program;
};

} // namespace quorvel
