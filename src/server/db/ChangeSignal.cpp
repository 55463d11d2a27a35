#include "server/db/ChangeSignal.h"

#include "server/db/Libpq.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <string>

namespace quorvel::server::db {
namespace {

/// This instance's own rings, through an eventfd, and what another writer leaves, through a descriptor of the kind's
/// own, so that one poll waits for both.
class PolledSignal : public ChangeSignal {
public:
    explicit PolledSignal(int bell) : bell(bell) {}
    ~PolledSignal() override { close(bell); }

    void Wait(std::chrono::milliseconds longest) override
    {
        if (stopped.load())
            return;
        const int source = Hears() ? Source() : -1;
        longest = std::min(longest, Soonest());
        std::array<pollfd, 2> waits{
            {{.fd = bell, .events = POLLIN, .revents = 0}, {.fd = source, .events = POLLIN, .revents = 0}}};
        if (poll(waits.data(), waits.size(), int(longest.count())) <= 0)
            return;
        if (waits[0].revents & POLLIN) {
            eventfd_t ignored = 0;
            static_cast<void>(eventfd_read(bell, &ignored));
        }
        if (source >= 0 && waits[1].revents != 0)
            Heard();
    }

    void Ring() override { static_cast<void>(eventfd_write(bell, 1)); }

    void Stop() override
    {
        stopped = true;
        Ring();
    }

protected:
    /// The descriptor that other writers wake, or -1 while there is none.
    virtual int Source() = 0;
    /// The source woke the poll: takes what it holds.
    virtual void Heard() = 0;
    /// The longest that the next wait may last, whatever the feed asks.
    virtual std::chrono::milliseconds Soonest() { return std::chrono::milliseconds::max(); }
    /// Whether the next wait listens to the source too; what it would have heard meanwhile waits there.
    virtual bool Hears() { return true; }

private:
    const int bell;
    std::atomic<bool> stopped{false};
};

/// SQLite: another process that writes the file (the operator's commands) grows its write-ahead log, which inotify
/// reports.
class FileSignal final : public PolledSignal {
public:
    FileSignal(int bell, int watcher, std::filesystem::path log) : PolledSignal(bell), watcher(watcher), log(log) {}
    ~FileSignal() override { close(watcher); }

protected:
    int Source() override
    {
        // The log is made by the first connection in WAL mode, which may come after the feed.
        if (!watching)
            watching = inotify_add_watch(watcher, log.c_str(), IN_MODIFY) >= 0;
        return watching ? watcher : -1;
    }

    void Heard() override
    {
        alignas(inotify_event) std::array<char, 4096> events{};
        while (read(watcher, events.data(), events.size()) > 0) {
        }
        lookAgain = 0;
    }

    /// The log grows before its commit can be read: the log's sync comes between, and it can take long on a busy disk.
    /// So after the log grows the feed reads again, sooner and then later, until the commit must be in view.
    std::chrono::milliseconds Soonest() override
    {
        if (lookAgain >= LooksAgain)
            return std::chrono::milliseconds::max();
        return std::chrono::milliseconds(2 << lookAgain++);
    }

    /// Not while those reads go on: the log grows with each page that this instance's own writer writes too, and
    /// hearing each of them would read the table again for every page. A growth meanwhile is heard once they end, and
    /// starts them again.
    bool Hears() override { return lookAgain >= LooksAgain; }

private:
    /// 2 ms, doubling: the last look comes about a second after the log grew.
    static constexpr int LooksAgain = 9;

    const int watcher;
    const std::filesystem::path log;
    bool watching = false;
    int lookAgain = LooksAgain;
};

/// PostgreSQL: every commit that appends a change notifies "changes", heard through LISTEN on a connection that only
/// listens. A lost connection is made again at a later wait; meanwhile the rings and the time wake the feed.
class ListeningSignal final : public PolledSignal {
public:
    ListeningSignal(int bell, std::string address, std::string name)
        : PolledSignal(bell), address(std::move(address)), name(std::move(name))
    {}
    ~ListeningSignal() override { Drop(); }

protected:
    int Source() override
    {
        if (!Connected())
            Connect();
        return Connected() ? Pq().PQsocket(connection) : -1;
    }

    void Heard() override
    {
        if (Pq().PQconsumeInput(connection) == 0) {
            Drop();
            return;
        }
        while (PGnotify* notice = Pq().PQnotifies(connection))
            Pq().PQfreemem(notice);
    }

private:
    bool Connected() const { return connection && Pq().PQstatus(connection) == CONNECTION_OK; }

    void Drop()
    {
        if (connection)
            Pq().PQfinish(connection);
        connection = nullptr;
    }

    void Connect()
    {
        const auto now = std::chrono::steady_clock::now();
        if (now < nextTry)
            return;
        nextTry = now + std::chrono::seconds(1);
        Drop();
        const char* keys[] = {"dbname", "connect_timeout", "application_name", nullptr};
        const char* values[] = {address.c_str(), "5", name.c_str(), nullptr};
        connection = Pq().PQconnectdbParams(keys, values, 1);
        if (!Connected())
            return Drop();
        Pq().PQsetNoticeProcessor(
            connection, [](void*, const char*) {}, nullptr);
        PGresult* listening = Pq().PQexec(connection, "LISTEN changes");
        const bool listens = listening && Pq().PQresultStatus(listening) == PGRES_COMMAND_OK;
        Pq().PQclear(listening);
        if (!listens)
            return Drop();
        // What was committed while no one listened is read after this wait, as after any wake.
        Ring();
    }

    const std::string address;
    /// Its instance's, as every connection of the instance is named, so that the others end it once the lease lapses.
    const std::string name;
    PGconn* connection = nullptr;
    std::chrono::steady_clock::time_point nextTry{};
};

} // namespace

Result<std::unique_ptr<ChangeSignal>> OpenChangeSignal(std::string_view address, std::string_view name)
{
    const int bell = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (bell < 0)
        return Error{"The feed's wake-up could not be made"};
    if (address.starts_with("postgresql://") || address.starts_with("postgres://")) {
        if (!Pq().failure.empty()) {
            close(bell);
            return Error{Pq().failure};
        }
        return std::unique_ptr<ChangeSignal>(std::make_unique<ListeningSignal>(
            bell, std::string(address), name.empty() ? "quorvel-server" : std::string(name)));
    }
    constexpr std::string_view Sqlite = "sqlite:";
    if (address.starts_with(Sqlite))
        address.remove_prefix(Sqlite.size());
    const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watcher < 0) {
        close(bell);
        return Error{"The feed's watch on the database could not be made"};
    }
    return std::unique_ptr<ChangeSignal>(
        std::make_unique<FileSignal>(bell, watcher, std::filesystem::path(std::string(address) + "-wal")));
}

} // namespace quorvel::server::db
