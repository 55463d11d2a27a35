#pragma once

#include "platform/Reachability.h"
#include "platform/WebFiles.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace quorvel {

/// Files over HTTP and HTTPS, fetched on a few threads of its own. Certificates are checked against the system's.
class HttpFiles : public WebFiles {
public:
    struct Options {
        /// Fetches that run at once; the others wait their turn.
        int threads = 4;
        /// Connecting, and then each read or write, must be done within it.
        std::chrono::milliseconds timeout{20'000};
        /// An answer larger than this is refused.
        std::size_t largestBody = 16 * 1024 * 1024;
        /// Certificate authorities to trust beyond the system's.
        std::optional<std::filesystem::path> trustedCertificates;
    };

    /// Without a network, as `reachability` tells it, every fetch is a connection error.
    explicit HttpFiles(std::shared_ptr<Reachability> reachability);
    HttpFiles(std::shared_ptr<Reachability> reachability, Options options);
    /// Fetches still waiting, and those under way, end as connection errors.
    ~HttpFiles() override;
    HttpFiles(const HttpFiles&) = delete;
    HttpFiles& operator=(const HttpFiles&) = delete;

    std::shared_ptr<WebFetch> Get(const std::string& url) override;

private:
    void Work();
    /// Counts the event loop of a fetch as under way; false once the fetcher is going, when it must not start.
    bool Enter(void* io);
    void Leave(void* io);
    struct Entered;

    std::shared_ptr<Reachability> reachability;
    Options options;
    std::mutex mutex;
    std::condition_variable waiting;
    struct Job {
        std::shared_ptr<WebFetch> fetch;
        std::function<void()> run;
    };
    std::deque<Job> jobs;
    /// The event loops of the fetches under way, to be stopped when the fetcher goes.
    std::set<void*> running;
    bool stopping = false;
    std::vector<std::thread> threads;
};

} // namespace quorvel
