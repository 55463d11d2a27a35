#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace quorvel {

/// How a fetch ended, or that it has not.
enum class WebResult : int {
    InProgress = 0,
    Success = 1,
    /// No answer: no network, no server, or the connection broke.
    ConnectionError = 2,
    /// The server answered, and refused: an HTTP status other than 2xx, or an address that is not http or https.
    ProtocolError = 3,
    /// The answer came but could not be used.
    DataProcessingError = 4,
};

/// One GET of a file, while it runs and once it has ended. The fetcher's threads finish it; everything else is read on
/// the main thread, and Body only once Result is no longer InProgress.
class WebFetch {
public:
    WebResult Result() const { return result.load(std::memory_order_acquire); }
    bool IsDone() const { return Result() != WebResult::InProgress; }
    int Status() const { return status; }
    const std::string& Body() const { return body; }

    /// The caller has stopped waiting: the answer, if it still comes, is dropped.
    void Abort() { aborted.store(true, std::memory_order_release); }
    bool IsAborted() const { return aborted.load(std::memory_order_acquire); }

    /// Called once, by the fetcher.
    void Finish(WebResult ending, int httpStatus, std::string bytes)
    {
        status = httpStatus;
        body = std::move(bytes);
        result.store(ending, std::memory_order_release);
    }

private:
    std::atomic<WebResult> result{WebResult::InProgress};
    std::atomic<bool> aborted{false};
    int status = 0;
    std::string body;
};

/// Files at web addresses, such as the event pictures. The default has no network: every fetch ends at once as a
/// connection error.
class WebFiles {
public:
    virtual ~WebFiles() = default;

    /// Starts a GET of `url`. Only http:// and https:// addresses are fetched; any other ends at once as a protocol
    /// error, and nothing is sent.
    virtual std::shared_ptr<WebFetch> Get(const std::string& url)
    {
        auto fetch = std::make_shared<WebFetch>();
        fetch->Finish(IsWebAddress(url) ? WebResult::ConnectionError : WebResult::ProtocolError, 0, {});
        return fetch;
    }

    static bool IsWebAddress(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }
};

} // namespace quorvel
