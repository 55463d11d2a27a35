#pragma once

#include "engine/core/Result.h"
#include "server/Bounds.h"
#include "server/Clock.h"
#include "server/Feed.h"
#include "server/ServerLog.h"
#include "server/api/AttemptLimits.h"
#include "server/api/Call.h"
#include "server/db/Leases.h"
#include "server/files/PictureFiles.h"
#include "wire/Frames.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace quorvel::server {

class Api;
class WorkPool;
struct Context;
namespace db {
class Database;
}

/// What whoever starts a server decides.
struct ServerOptions {
    /// "sqlite:PATH" or "postgresql://...".
    std::string database;
    /// The server's calendar; the system's unless a test or the driver moves it.
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    /// For tests of the program: the calendar is the time pinned in the database (pinned at the real time when there
    /// is none), which every instance reads again as it follows the change table. It takes the place of `clock`.
    bool pinnedClock = false;
    ServerLog log;
    /// Simulated players to seed a new world with.
    int residents = 60;
    /// The folder of the authored title data and remote values; none to load nothing.
    std::optional<std::filesystem::path> authored;
    /// The event pictures, one folder per event type, served at `GET /files/<folder>/<file>`; none to serve nothing.
    std::optional<std::filesystem::path> pictures;
    /// The address that players reach the server by, written into the event types' "AssetFolder".
    std::string publicUrl = "http://127.0.0.1:8480";
    /// The threads that run requests, and how many sockets' requests may wait for them before the server answers
    /// "busy". A socket's requests wait in its own bounded list and take one place here between them, so 0, the
    /// default, makes a place for every socket that the process may hold (its limit of open files): a storm of
    /// reconnecting players then waits its turn, rather than being answered busy and asking again, which costs the
    /// server more than serving them.
    int workers = 4;
    std::size_t queue = 0;
    /// The threads that hash passwords, and how many sign-ins may wait for them.
    int hashWorkers = 2;
    std::size_t hashQueue = 16;
    /// For load tests: no limit on attempts per address.
    bool liftAttemptLimits = false;
    /// How sign-in guesses are limited.
    GuessRule guesses;
    /// Logins per player or account, and sign-ins of strangers and device logins that find no player per address.
    AttemptRule attempts;
    /// New players and accounts per address, which have no identity yet: a school's or a carrier's many at once.
    AttemptRule newAccounts{.burst = 200, .refill = std::chrono::milliseconds(1000)};
    /// The realtime tree's listeners that one socket, and one player on this instance, may hold at once.
    std::size_t listenersPerSocket = 64;
    std::size_t listenersPerPlayer = 256;
    /// What one player may keep on the server.
    Bounds bounds;
    /// The database's pages kept in memory by each connection, in KiB; 0 for its kind's own default.
    int databaseCacheKiB = 0;
    /// The connections that reads and jobs share at most; 0 for its kind's own default.
    std::size_t databaseConnections = 0;
    /// Every commit is on the disk before its answer goes out. The world in the game, which acknowledges to no one
    /// else, may do without.
    bool syncEachCommit = true;
    /// The real time that the limits on attempts and requests count, and the idle time of a past month's
    /// leaderboards; the steady clock's when empty. The world in the game counts the game's, which on the driver's
    /// virtual clock runs far ahead of the wall clock.
    RealClock realClock;
    /// The only instance that its database will ever have (the world in the game): its lease is written rarely.
    bool alone = false;
    /// Runs once the database has refused this instance's writes for good: its lease was taken over by another
    /// instance after it lapsed, or the world was restored under it. The server serves nothing more from then on;
    /// `serve` exits, to start again on the world as it is.
    std::function<void()> fenced;
    /// For tests: stands between the server and the database it opened, to bring about what a busy database does (a
    /// transaction run again after a conflict).
    std::function<std::unique_ptr<db::Database>(std::unique_ptr<db::Database>)> wrapDatabase;
};

class Server;
struct LeaseHold;

/// One client: its requests run one at a time, in the order they came, and each answer goes back through `send`,
/// called on one of the server's threads. It holds the client's session once it has logged in.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    using Send = std::function<void(std::string frame)>;

    /// A frame as it came off the wire: anything at all. False once the client's frames waiting to be served fill its
    /// queue: whoever reads them stops reading until the connection has room again, and says so through `resume`.
    bool Receive(std::string frame);

    /// Called with the connection's lock held, on one of the server's threads, when a full queue has room again.
    void OnRoom(std::function<void()> resume);
    /// Called as OnRoom is, in place of an answer, for a frame that is no request and gives no `Id` to answer: the link
    /// closes, saying why. Without it, such a frame is answered with the id 0. The frames after it are not served.
    void OnUnreadable(std::function<void(std::string why)> unreadable);

    /// What one client may have waiting: a client that sends faster than it is served is read no further meanwhile.
    static constexpr std::size_t WaitingFrames = 64;
    static constexpr std::size_t WaitingBytes = 1024 * 1024;

    /// No more answers are sent once it returns, though a request already running finishes.
    void Close();

    /// Turns a change into what this client's listener hears, or nothing for a change it need not hear.
    using EventOf = std::function<std::optional<wire::Event>(const db::Change& change)>;
    /// Sends this client an event for each change of `query` from now until Close, through the same door as its
    /// answers (on the socket, its own strand), in commit order: a change that one of its writes made comes before
    /// that write's answer.
    void Subscribe(FeedQuery query, EventOf eventOf);

    /// The connection's player, once it has logged in.
    std::string Player() const;

    /// Sends this client an event at once, through the same door as its answers; nothing once it has closed.
    void SendEvent(const wire::Event& event);
    /// The same, for an event already encoded as a frame.
    void SendFrame(std::string frame);
    /// Runs `closed` once when the connection closes, on the thread that closes it (at once when it has closed): it
    /// must not block.
    void OnClose(std::function<void()> closed);
    /// The connection's number, unique on its instance.
    std::uint64_t Number() const { return number; }
    /// The id of the instance that serves it.
    const std::string& Instance() const;
    /// Whether the connection has no session now: none yet, signed out, expired or ended on any instance.
    bool SessionEnded() const;

private:
    friend class Server;
    Connection(Server& server, std::string address, Send send);

    /// Serves the waiting requests, on the server's pool; `queued` is when it was asked to, for the figures.
    void Drain(std::chrono::steady_clock::time_point queued);
    /// Drains again on the server's pool, after a request that ran on the hashing threads.
    void Continue();
    /// Answers "busy" to every request waiting. Under the lock.
    void RefuseWaiting();

    Server& server;
    const std::string address;
    mutable std::mutex mutex;
    Send send;
    std::deque<std::string> waiting;
    std::size_t waitingBytes = 0;
    bool full = false;
    std::function<void()> resume;
    std::function<void(std::string)> unreadable;
    std::vector<Feed::Subscription> subscriptions;
    bool draining = false;
    Session session;
    std::uint64_t served = 0;
    const std::uint64_t number;
    std::vector<std::function<void()>> closing;
    bool closed = false;
};

/// A running backend: its database, its operations and the threads that serve them. quorvel-server runs one, and so
/// does the game, for the world in its own process.
class Server {
public:
    /// Opens and migrates the database, loads the authored data, seeds a new world and starts the threads.
    static Result<std::unique_ptr<Server>> Start(ServerOptions options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    /// A new client, from `address` (for the limits on attempts).
    std::shared_ptr<Connection> Connect(std::string address, Connection::Send send);

    /// Serves one request outside any connection, with the session of `bearer` if given: `POST /v1/<operation>`.
    /// Runs on the calling thread.
    std::string ServeOnce(std::string_view address, std::string_view bearer, std::string_view frame);
    /// The same, with the request already read (the body of a POST).
    std::string ServeOnce(std::string_view address, std::string_view bearer, wire::Request request);

    /// Whether the operation hashes a password, and so belongs on the hashing threads, however it came.
    bool HashesPassword(std::string_view operation) const;
    /// Queues `work` on the hashing threads; false when their queue is full, and then the caller answers "busy".
    bool SubmitHashing(std::function<void()> work);

    /// `GET /files/<path>`: an event picture. Runs on the calling thread, and touches no database.
    files::FileAnswer ServeFile(std::string_view path, std::string_view ifNoneMatch) const;

    /// Whether the database answered the server's own reading of it in the last `within`; the server reads it five
    /// times a second.
    bool DatabaseAnswered(std::chrono::milliseconds within) const;

    /// Finishes what is queued, then stops the threads. Requests that come later are answered "busy".
    void Stop();

    /// Takes from `changed` what may change while the server serves (the queues' bounds); the rest stays as it
    /// started.
    void Reconfigure(const ServerOptions& changed);
    /// Whether the instance knows that its lease holds: renewed within its life, and never refused. A frozen instance
    /// that wakes does not until it has renewed it, and meanwhile answers every request "busy", and its feed reads
    /// nothing, since the world may have been restored, or its work taken over, under it.
    bool LeaseHeld() const;

    Context& GetContext() { return *context; }
    /// This instance's id among those on the database, new at each start.
    const std::string& Instance() const { return lease.instance; }

private:
    friend class Connection;
    Server(ServerOptions options, std::shared_ptr<SetClock> pinned, std::unique_ptr<Context> context, db::Lease lease,
           std::shared_ptr<LeaseHold> hold);

    /// One request, in the session `session` (empty before a login), which it checks first; sets `session` when the
    /// request logs in or signs out. `frame` is what the request was read from, for the id of one that could not be.
    std::string Serve(std::string_view address, Session& session, const Result<wire::Request>& request,
                      std::string_view frame, std::uint64_t number, std::shared_ptr<Connection> connection = {});
    std::string Serve(std::string_view address, Session& session, const wire::Request& request, std::uint64_t number,
                      std::shared_ptr<Connection> connection = {});

    /// Makes the figures that are measured only later, so that a scraper reads 0 for them from the start.
    void AddFiguresAtStart();
    /// Renews the instance's lease, lets go of idle months' leaderboards, and now and then removes what is too old to
    /// keep.
    void KeepHouse();
    Status RenewLease();
    /// Ends the database sessions of the instances whose leases lapsed, every LapsedLook.
    void WatchLapses();
    /// Removes write ids, changes and lapsed leases that are more than a day old.
    Status Sweep();
    static constexpr std::chrono::minutes SweepEvery{10};
    /// How often the housekeeper asks the database something, so that /readyz knows it still answers.
    static constexpr std::chrono::seconds CheckEvery{1};

    ServerOptions options;
    std::shared_ptr<SetClock> pinned;
    files::PictureFiles pictures;
    std::unique_ptr<Context> context;
    std::unique_ptr<Api> api;
    std::unique_ptr<WorkPool> pool;
    /// The threads of the passwords' hashes, and their queue: a sign-in waiting for its hash holds no worker of
    /// `pool`, and one that finds the queue full answers "busy" at once.
    std::unique_ptr<WorkPool> hashing;
    std::atomic<std::uint64_t> requests{0};
    std::atomic<std::uint64_t> connections{0};
    /// When the database last answered the housekeeper, on the steady clock.
    std::atomic<std::chrono::steady_clock::rep> databaseAnswered{
        std::chrono::steady_clock::now().time_since_epoch().count()};
    db::Lease lease;
    std::shared_ptr<LeaseHold> hold;
    std::mutex houseMutex;
    std::condition_variable housework;
    bool stopping = false;
    std::thread housekeeper;
    std::thread lapseWatcher;
};

} // namespace quorvel::server
