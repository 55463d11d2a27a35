#pragma once

#include <filesystem>
#include <string>

namespace quorvel {

/// Shows web pages in the player's browser. The default opens nothing.
class AddressOpener {
public:
    virtual ~AddressOpener() = default;

    /// Anything but a plain http or https address is refused, with a line in the log.
    void Open(const std::string& address);
    /// A page installed with the game, opened as a file address so that it shows offline too. A path that is not
    /// absolute or names no regular file is refused, with a line in the log.
    void OpenFile(const std::filesystem::path& file);

    /// "file://" and the path, each byte outside the unreserved ones and "/" written as %XX.
    static std::string FileAddress(const std::filesystem::path& file);

private:
    /// A web address, or the file address of an installed page.
    virtual void OpenWebAddress(const std::string& address) {}
};

} // namespace quorvel
