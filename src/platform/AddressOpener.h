#pragma once

#include <string>

namespace quorvel {

/// Shows web pages in the player's browser. The default opens nothing.
class AddressOpener {
public:
    virtual ~AddressOpener() = default;

    /// Anything but a plain http or https address is refused, with a line in the log.
    void Open(const std::string& address);

private:
    virtual void OpenWebAddress(const std::string& address) {}
};

} // namespace quorvel
