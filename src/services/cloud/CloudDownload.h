#pragma once

#include <functional>
#include <map>
#include <string>

namespace quorvel {

class Lifetime;

namespace Cloud {

/// A finished web request: its real HTTP status (0 when none came), its body, and the transport's error text, empty
/// when the request completed. A status of 400 or above is a failure whatever the error text says.
struct CloudDownload {
    int status = 0;
    std::string body;
    std::string error;

    bool IsSuccess() const { return error.empty() && status > 0 && status < 400; }
};

/// One POST of the maker's services.
struct CloudPost {
    std::string url;
    std::string body;
    std::map<std::string, std::string> headers;
};

/// Sends a POST and answers once, on the main thread, in a later frame, unless the owner is gone.
using CloudTransport =
    std::function<void(const Lifetime& owner, const CloudPost& post, std::function<void(const CloudDownload&)> done)>;

} // namespace Cloud
} // namespace quorvel
