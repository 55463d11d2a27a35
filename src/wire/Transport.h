#pragma once

#include <functional>
#include <memory>
#include <string>

namespace quorvel::wire {

/// Carries encoded frames to a server and back: a socket, or a server in the same process. It knows nothing of what
/// the frames mean. Every function may be called from any thread.
class Transport {
public:
    /// Called on the transport's own thread, never on the caller's, and never after Close has returned.
    struct Listener {
        std::function<void(std::string frame)> onFrame;
        /// The connection is up (again). Requests sent before it are lost: their answers never come.
        std::function<void()> onConnected;
        std::function<void(std::string why)> onDisconnected;
    };

    virtual ~Transport() = default;

    /// Connects, and reconnects after a loss with a growing, jittered wait, until Close.
    virtual void Open(Listener listener) = 0;
    /// Drops the frame when there is no connection; the sender's time-out tells.
    virtual void Send(std::string frame) = 0;
    /// Waits for the transport's threads to stop.
    virtual void Close() = 0;
};

} // namespace quorvel::wire
