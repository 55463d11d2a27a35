#include "server/Server.h"

#include "engine/storage/Resources.h"
#include "server/Context.h"
#include "server/WorkPool.h"
#include "server/accounts/Sessions.h"
#include "server/api/Api.h"
#include "server/api/AttemptLimits.h"
#include "server/boards/Boards.h"
#include "server/db/Accounts.h"
#include "server/db/ChangeSignal.h"
#include "server/db/Changes.h"
#include "server/db/Durability.h"
#include "server/db/Leases.h"
#include "server/db/Migrations.h"
#include "server/db/PinnedTime.h"
#include "server/functions/Functions.h"
#include "server/functions/Inbox.h"
#include "server/purchases/Purchases.h"
#include "server/secrets/Secrets.h"
#include "server/world/Authored.h"
#include "server/world/Residents.h"
#include "server/world/Schedule.h"
#include "server/world/Teams.h"
#include "wire/Errors.h"

#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace quorvel::server {
namespace {

constexpr const char* RegionTable = "JsonConfig/SegmentConfig";
/// How far the server's clock runs between two moves of the world teams' points.
constexpr std::int64_t MoveTeamsEvery = 60'000;

std::string Refusal(std::uint64_t id, int code, std::string message)
{
    return wire::Encode(wire::Answer{.Id = id, .Error = wire::Errors::Make(code, std::move(message))});
}

/// The id of a frame that could not be read as a request, when it has one, so that its sender hears why.
std::uint64_t IdOf(std::string_view frame)
{
    return wire::RequestIdOf(frame).value_or(0);
}

/// The machine and the process of this instance, by which the operator finds it: behind a proxy every instance has the
/// proxy's public address.
std::string ThisProcess()
{
    std::array<char, 256> host{};
    gethostname(host.data(), host.size() - 1);
    return fmt::format("{}, pid {}", host.data(), getpid());
}

/// The places in the queue of the sockets' requests: as asked, or one for each file that the process may hold open.
std::size_t SocketQueue(std::size_t asked)
{
    if (asked > 0)
        return asked;
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY)
        return std::size_t{1} << 20;
    return std::clamp<std::size_t>(files.rlim_cur, 1024, std::size_t{1} << 20);
}

/// How long the instance's lease lasts.
std::chrono::milliseconds LifeOf(const ServerOptions& options)
{
    return options.alone ? db::AloneLeaseLife : db::LeaseLife;
}

} // namespace

/// What the instance knows of its lease: until when it surely holds, on the steady clock, and whether the database
/// has refused it.
struct LeaseHold {
    LeaseHold(ServerLog log, std::function<void()> onFenced, std::string instance)
        : log(std::move(log)), onFenced(std::move(onFenced)), instance(std::move(instance))
    {}

    /// A renewal asked for at `asked`, of a lease of `life`, succeeded.
    void Renewed(std::chrono::steady_clock::time_point asked, std::chrono::milliseconds life)
    {
        until.store((asked + life).time_since_epoch().count(), std::memory_order_relaxed);
    }

    bool Held() const
    {
        return !fenced.load() &&
               std::chrono::steady_clock::now().time_since_epoch().count() < until.load(std::memory_order_relaxed);
    }

    /// The database refused the lease: once, from whichever thread heard it. After a clean stop has given the lease up,
    /// what is still written is refused as it should be, and the stop goes on.
    void Fence()
    {
        if (fenced.exchange(true) || givenUp.load())
            return;
        log.Error(db::FencedMessage(instance) + "; the instance serves nothing more");
        if (onFenced)
            onFenced();
    }

    const ServerLog log;
    const std::function<void()> onFenced;
    const std::string instance;
    std::atomic<bool> fenced{false};
    std::atomic<bool> givenUp{false};
    std::atomic<std::chrono::steady_clock::rep> until{0};
};

namespace {

/// Renews the lease, or says that it is no longer the instance's.
Status Renew(db::Database& database, const db::Lease& lease, LeaseHold& hold, std::chrono::milliseconds life)
{
    const auto asked = std::chrono::steady_clock::now();
    Result<bool> held = false;
    // Each instance's renewals run alone among its own.
    const Status renewed = database.WriteAlone("lease " + lease.instance, [&](db::Transaction& transaction) -> Status {
        held = db::RenewLease(transaction, lease, RealNow(), life);
        return held ? Status{} : Error{held.Message()};
    });
    if (!renewed)
        return renewed;
    if (!*held) {
        hold.Fence();
        return Error{db::FencedMessage(lease.instance)};
    }
    hold.Renewed(asked, life);
    return {};
}

} // namespace

Connection::Connection(Server& server, std::string address, Send send)
    : server(server), address(std::move(address)), send(std::move(send)), number(++server.connections)
{}

void Connection::SendEvent(const wire::Event& event)
{
    SendFrame(wire::Encode(event));
}

void Connection::SendFrame(std::string frame)
{
    const std::scoped_lock lock(mutex);
    if (send)
        send(std::move(frame));
}

void Connection::OnClose(std::function<void()> closed)
{
    {
        const std::scoped_lock lock(mutex);
        if (!this->closed) {
            closing.push_back(std::move(closed));
            return;
        }
    }
    closed();
}

const std::string& Connection::Instance() const
{
    return server.Instance();
}

bool Connection::SessionEnded() const
{
    const std::scoped_lock lock(mutex);
    return session.player.empty() || server.context->endedSessions->HasEnded(session, RealNow());
}

bool Connection::Receive(std::string frame)
{
    const std::scoped_lock lock(mutex);
    if (!send)
        return true;
    waitingBytes += frame.size();
    waiting.push_back(std::move(frame));
    full = waiting.size() >= WaitingFrames || waitingBytes >= WaitingBytes;
    if (!draining) {
        draining = true;
        if (!server.pool->TrySubmit(
                [self = shared_from_this(), queued = std::chrono::steady_clock::now()] { self->Drain(queued); })) {
            RefuseWaiting();
            full = false;
        }
    }
    return !full;
}

void Connection::RefuseWaiting()
{
    draining = false;
    for (const std::string& refused : std::exchange(waiting, {}))
        send(Refusal(IdOf(refused), wire::Errors::Busy, "The server is busy; try again in a moment"));
    waitingBytes = 0;
}

void Connection::Continue()
{
    if (server.pool->TrySubmit(
            [self = shared_from_this(), queued = std::chrono::steady_clock::now()] { self->Drain(queued); }))
        return;
    const std::scoped_lock lock(mutex);
    if (!send) {
        draining = false;
        return;
    }
    RefuseWaiting();
    // Reads that were paused for a full queue go on: it is empty now.
    if (std::exchange(full, false) && resume)
        resume();
}

void Connection::OnRoom(std::function<void()> resume)
{
    const std::scoped_lock lock(mutex);
    this->resume = std::move(resume);
}

void Connection::OnUnreadable(std::function<void(std::string why)> unreadable)
{
    const std::scoped_lock lock(mutex);
    this->unreadable = std::move(unreadable);
}

void Connection::Drain(std::chrono::steady_clock::time_point queued)
{
    server.context->metrics
        .AddHistogram("quorvel_queue_wait_seconds", "How long a request waited for a thread", "queue=\"socket\"")
        .Observe(std::chrono::steady_clock::now() - queued);
    for (;;) {
        std::string frame;
        Session caller;
        std::uint64_t number = 0;
        {
            const std::scoped_lock lock(mutex);
            if (waiting.empty() || !send) {
                draining = false;
                return;
            }
            frame = std::move(waiting.front());
            waiting.pop_front();
            waitingBytes -= frame.size();
            // Read on once the queue is half empty, so that a steady sender is not paused at every frame.
            if (full && waiting.size() <= WaitingFrames / 2 && waitingBytes <= WaitingBytes / 2) {
                full = false;
                if (resume)
                    resume();
            }
            caller = session;
            number = ++served;
        }
        Result<wire::Request> request = wire::DecodeRequest(frame);
        if (!request && !wire::RequestIdOf(frame)) {
            // A refusal that its client could not pair with any request: where the link can say so, it closes.
            const std::scoped_lock lock(mutex);
            if (unreadable && send) {
                unreadable("The frame is not a request: " + request.Message());
                waiting.clear();
                waitingBytes = 0;
                draining = false;
                return;
            }
        }
        if (request && server.api->RunsAlone(request->Operation)) {
            // A password's hash runs on threads of its own; this connection's next requests wait for it, in order,
            // while the worker goes on to other connections.
            const std::uint64_t id = request->Id;
            const bool taken = server.hashing->TrySubmit([self = shared_from_this(), request = std::move(request),
                                                          frame = std::move(frame), caller, number]() mutable {
                std::string answer = self->server.Serve(self->address, caller, request, frame, number, self);
                {
                    const std::scoped_lock lock(self->mutex);
                    self->session = caller;
                    if (self->send)
                        self->send(std::move(answer));
                }
                self->Continue();
            });
            if (taken)
                return;
            const std::scoped_lock lock(mutex);
            if (send)
                send(Refusal(id, wire::Errors::Busy, "The server is busy; try again in a moment"));
            continue;
        }
        std::string answer = server.Serve(address, caller, request, frame, number, shared_from_this());
        const std::scoped_lock lock(mutex);
        session = caller;
        if (send)
            send(std::move(answer));
    }
}

void Connection::Subscribe(FeedQuery query, EventOf eventOf)
{
    std::weak_ptr<Connection> weak = weak_from_this();
    Feed::Subscription subscription = server.context->feed->Subscribe(
        std::move(query), [weak, eventOf = std::move(eventOf)](const std::shared_ptr<const db::Change>& change) {
            const std::shared_ptr<Connection> self = weak.lock();
            if (!self)
                return;
            std::optional<wire::Event> event = eventOf(*change);
            if (!event)
                return;
            const std::scoped_lock lock(self->mutex);
            if (self->send)
                self->send(wire::Encode(*event));
        });
    const std::scoped_lock lock(mutex);
    if (send)
        subscriptions.push_back(std::move(subscription));
}

void Connection::Close()
{
    // Let go outside the lock: a delivery under way takes it.
    std::vector<Feed::Subscription> ended;
    std::vector<std::function<void()>> closers;
    {
        const std::scoped_lock lock(mutex);
        ended = std::move(subscriptions);
        send = nullptr;
        resume = nullptr;
        unreadable = nullptr;
        waiting.clear();
        waitingBytes = 0;
        closed = true;
        closers = std::move(closing);
    }
    for (const std::function<void()>& closer : closers)
        closer();
}

std::string Connection::Player() const
{
    const std::scoped_lock lock(mutex);
    return session.player;
}

Result<std::unique_ptr<Server>> Server::Start(ServerOptions options)
{
    // The instance's id, new at each start, names its connections too: once its lease lapses, the others end them.
    std::string instance = secrets::RandomHex(8);
    Result<std::unique_ptr<db::Database>> database =
        db::Open(options.database, {.cacheKiB = options.databaseCacheKiB,
                                    .syncEachCommit = options.syncEachCommit,
                                    .connections = options.databaseConnections,
                                    .name = db::SessionName(instance)});
    if (!database)
        return Error{database.Message()};
    if (options.wrapDatabase)
        database = options.wrapDatabase(*std::move(database));
    const Result<int> schemaBefore = db::SchemaOf(**database);
    if (const Status migrated = db::Migrate(**database); !migrated)
        return migrated.Message().empty() ? Error{"The database could not be migrated"} : Error{migrated.Message()};
    if (schemaBefore && *schemaBefore < db::LatestSchema())
        options.log.Info(*schemaBefore == 0 ? fmt::format("a new world was made, at schema {}", db::LatestSchema())
                                            : fmt::format("the world was migrated from schema {} to {}", *schemaBefore,
                                                          db::LatestSchema()));
    for (const std::string& unsafe : db::UnsafeDurability(**database))
        options.log.Warning(unsafe);
    // The lease first, and every write from then on under it: what the instance reads from here on is the world of
    // the lease's epoch.
    db::Lease lease{.instance = instance, .address = ThisProcess(), .started = RealNow()};
    auto hold = std::make_shared<LeaseHold>(options.log, options.fenced, instance);
    const std::chrono::milliseconds life = LifeOf(options);
    {
        const auto asked = std::chrono::steady_clock::now();
        const Status taken = (**database).Write([&](db::Transaction& transaction) {
            return db::TakeLease(transaction, lease, RealNow(), life);
        });
        if (!taken)
            return Error{"The instance's lease could not be taken: " + taken.Message()};
        hold->Renewed(asked, life);
    }
    (**database).FenceBy({.instance = instance, .epoch = lease.epoch, .fenced = [hold] { hold->Fence(); }});

    std::shared_ptr<SetClock> pinned;
    if (options.pinnedClock) {
        std::int64_t time = 0;
        const Status read = (**database).Write([&](db::Transaction& transaction) -> Status {
            Result<std::optional<std::int64_t>> there = db::ReadPinnedTime(transaction);
            if (!there)
                return Error{there.Message()};
            time = there->value_or(RealNow());
            return *there ? Status{} : db::PinTime(transaction, time);
        });
        if (!read)
            return Error{"The pinned time could not be read: " + read.Message()};
        pinned = std::make_shared<SetClock>(time);
        options.clock = pinned;
    }

    auto context = std::make_unique<Context>();
    context->database = *std::move(database);
    // Made here, so that a scraper reads 0 before the first batch rather than nothing.
    context->database->ObserveCommits(
        [&batches = context->metrics.AddCounter("quorvel_commit_batches_total",
                                                "Transactions of the committer, each a batch of writes"),
         &committed = context->metrics.AddCounter("quorvel_commit_writes_total",
                                                  "Writes committed by the committer, in all its batches"),
         &waits = context->metrics.AddHistogram("quorvel_queue_wait_seconds", "How long a request waited for a thread",
                                                "queue=\"commit\""),
         &commits =
             context->metrics.AddHistogram("quorvel_commit_seconds", "How long one batch of writes took to commit")](
            std::size_t writes, std::chrono::nanoseconds waited, std::chrono::nanoseconds took) {
            batches.Add();
            committed.Add(writes);
            waits.Observe(waited);
            commits.Observe(took);
        });
    context->instance = instance;
    context->database->ObserveConnectionWaits(
        [&waits = context->metrics.AddHistogram("quorvel_db_connection_wait_seconds",
                                                "How long a read or a job waited for a connection of the pool")](
            std::chrono::nanoseconds waited) { waits.Observe(waited); });
    context->clock = options.clock;
    context->log = options.log;
    Result<std::unique_ptr<db::ChangeSignal>> signal =
        db::OpenChangeSignal(options.database, db::SessionName(instance));
    if (!signal)
        return Error{signal.Message()};
    context->feed = std::make_unique<Feed>(*context->database, *std::move(signal), options.log);
    context->feed->HoldWhile([hold] { return !hold->Held(); });
    context->functions = std::make_unique<Functions>();
    context->attempts = std::make_unique<AttemptLimits>(options.attempts, options.realClock);
    context->newAccounts = std::make_unique<AttemptLimits>(options.newAccounts, options.realClock);
    context->guesses = std::make_unique<GuessLimits>(*context->database, options.guesses);
    context->listenersPerSocket = options.listenersPerSocket;
    context->listenersPerPlayer = options.listenersPerPlayer;
    // Ten feedback posts a minute from one address, and sixty analytics batches.
    context->feedbackPosts = std::make_unique<AttemptLimits>(
        AttemptRule{.burst = 10, .refill = std::chrono::milliseconds(6000)}, options.realClock);
    context->analyticsBatches = std::make_unique<AttemptLimits>(
        AttemptRule{.burst = 60, .refill = std::chrono::milliseconds(1000)}, options.realClock);
    context->bounds = options.bounds;
    context->endedSessions = std::make_unique<EndedSessions>();
    context->endedSessions->Follow(*context->feed);
    context->requests = std::make_unique<AttemptLimits>(
        AttemptRule{.burst = 400, .refill = std::chrono::milliseconds(5)}, options.realClock);
    // Not lifted with the rest: it counts a player's own writes, wherever they come from.
    context->treeWrites = std::make_unique<AttemptLimits>(
        AttemptRule{.burst = double(options.bounds.treeWriteKiB),
                    .refill = std::chrono::milliseconds(std::max<std::size_t>(
                        1, 1000 / std::max<std::size_t>(1, options.bounds.treeWriteKiBPerSecond)))},
        options.realClock);
    if (options.liftAttemptLimits) {
        context->attempts->Lift();
        context->newAccounts->Lift();
        context->guesses->Lift();
        context->feedbackPosts->Lift();
        context->analyticsBatches->Lift();
        context->requests->Lift();
    }

    if (options.authored) {
        if (const Status loaded = world::LoadAuthored(*context->database, *options.authored,
                                                      files::PictureFiles(options.pictures), options.publicUrl);
            !loaded)
            return Error{"The authored data could not be loaded: " + loaded.Message()};
        Result<std::optional<world::ScheduleRule>> schedule = world::LoadScheduleRule(*options.authored);
        if (!schedule)
            return Error{"The schedule's rule could not be loaded: " + schedule.Message()};
        if (*schedule)
            context->schedule = std::make_shared<const world::ScheduleRule>(**std::move(schedule));
        Result<std::vector<wire::CatalogueEntry>> catalogue = purchases::LoadCatalogue(*options.authored);
        if (!catalogue)
            return Error{"The catalogue could not be loaded: " + catalogue.Message()};
        context->catalogue = std::make_shared<const std::vector<wire::CatalogueEntry>>(*std::move(catalogue));
    }
    // The regional boards are those of the installed region table, which the game reads too.
    if (const std::optional<std::string> regions = Resources::LoadText(RegionTable)) {
        Result<boards::StatisticNames> statistics = boards::StatisticNames::FromRegionTable(*regions);
        if (!statistics)
            return Error{statistics.Message()};
        context->statistics = std::make_shared<const boards::StatisticNames>(*std::move(statistics));
    } else {
        options.log.Warning(std::string("The region table ") + RegionTable + " is missing: no regional board is kept");
    }
    Result<wire::NameOffensive> names = world::LoadNameFilter(options.authored);
    if (!names)
        return Error{names.Message()};
    context->names = std::make_shared<const wire::NameOffensive>(*std::move(names));
    if (const Status seeded = world::SeedResidents(*context, options.residents); !seeded)
        return Error{"The world could not be seeded: " + seeded.Message()};
    if (const Status seeded = world::SeedTeams(*context); !seeded)
        return Error{"The world's teams could not be made: " + seeded.Message()};
    // Held through a long start, before the housekeeper renews it.
    if (const Status renewed = Renew(*context->database, lease, *hold, life); !renewed)
        return Error{"The instance's lease could not be renewed: " + renewed.Message()};
    Result<std::vector<world::Resident>> residents = world::ReadResidents(*context->database);
    if (!residents)
        return Error{"The residents could not be read: " + residents.Message()};
    context->boards = std::make_unique<boards::Boards>(*std::move(residents), options.realClock);
    context->boards->Follow(*context->feed);
    if (pinned) {
        // `clock set` writes the time it pins to the change table too, so every instance moves with it.
        context->feed->Follow([pinned](const db::Change& change) {
            if (change.kind == db::PinnedTimeChange)
                if (const std::optional<std::int64_t> time = db::PinnedTimeOf(change))
                    pinned->Set(*time);
        });
    }
    if (const Status started = context->feed->Start(); !started)
        return Error{"The change table could not be read: " + started.Message()};
    if (const Status loaded = context->boards->Load(*context->database, context->clock->Now()); !loaded)
        return Error{"The leaderboards could not be read: " + loaded.Message()};
    if (const Status renewed = Renew(*context->database, lease, *hold, life); !renewed)
        return Error{"The instance's lease could not be renewed: " + renewed.Message()};
    context->metrics
        .AddGauge("quorvel_lease_expires_seconds", "When this instance's lease lapses unless renewed, since 1970")
        .Set(double(RealNow() + life.count()) / 1000);
    return std::unique_ptr<Server>(
        new Server(std::move(options), std::move(pinned), std::move(context), std::move(lease), std::move(hold)));
}

Server::Server(ServerOptions options, std::shared_ptr<SetClock> pinned, std::unique_ptr<Context> context,
               db::Lease lease, std::shared_ptr<LeaseHold> hold)
    : options(std::move(options)),
      pinned(std::move(pinned)),
      pictures(this->options.pictures),
      context(std::move(context)),
      api(std::make_unique<Api>(MakeApi(*this->context)))
{
    pool = std::make_unique<WorkPool>(this->options.workers, SocketQueue(this->options.queue));
    AddFiguresAtStart();
    // The hashes take the processor only when the requests leave it: on a machine of few cores a storm of sign-ins
    // then slows the other players' requests little.
    hashing = std::make_unique<WorkPool>(this->options.hashWorkers, this->options.hashQueue,
                                         [] { setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10); });
    this->lease = std::move(lease);
    this->hold = std::move(hold);
    housekeeper = std::thread([this] { KeepHouse(); });
    // Alone on its database, it has no one else's sessions to end.
    if (!this->options.alone)
        lapseWatcher = std::thread([this] { WatchLapses(); });
}

void Server::AddFiguresAtStart()
{
    // The rest of each family is made where it is measured, with the same help.
    metrics::Registry& metrics = context->metrics;
    metrics.AddHistogram("quorvel_queue_wait_seconds", "How long a request waited for a thread", "queue=\"socket\"");
    metrics.AddGauge("quorvel_feed_lag_changes", "Changes in the table that this instance's feed has yet to read");
    metrics.AddGauge("quorvel_lease_expires_seconds", "When this instance's lease lapses unless renewed, since 1970");
    for (const char* kind : {"kind=\"read\"", "kind=\"write\""})
        metrics.AddHistogram("quorvel_db_seconds", "How long a request's transaction took, retries included", kind);
    metrics.AddCounter("quorvel_db_retries_total", "Writes run again: after a conflict, or after a failed statement of "
                                                   "a write before them in their batch");
    for (const std::string& operation : api->Operations())
        metrics.AddHistogram("quorvel_answer_seconds", "How long the server took to answer, by operation",
                             fmt::format("operation=\"{}\"", operation));
}

void Server::Reconfigure(const ServerOptions& changed)
{
    pool->SetCapacity(SocketQueue(changed.queue));
    hashing->SetCapacity(changed.hashQueue);
}

bool Server::DatabaseAnswered(std::chrono::milliseconds within) const
{
    const std::chrono::steady_clock::time_point last{
        std::chrono::steady_clock::duration(databaseAnswered.load(std::memory_order_relaxed))};
    return std::chrono::steady_clock::now() - last <= within;
}

files::FileAnswer Server::ServeFile(std::string_view path, std::string_view ifNoneMatch) const
{
    return pictures.Get(path, ifNoneMatch);
}

void Server::KeepHouse()
{
    std::unique_lock lock(houseMutex);
    // Due at once: the clock's epoch may be the machine's boot, minutes ago.
    auto lastSwept = std::chrono::steady_clock::now() - SweepEvery;
    // Taken by the constructor a moment ago.
    auto lastRenewed = std::chrono::steady_clock::now();
    // The world teams' residents play the team tournament on the server's clock, which a test may move at will.
    world::TreeTournamentRecords tournaments(*context);
    std::optional<std::int64_t> teamsMovedAt;
    std::optional<std::chrono::steady_clock::time_point> databaseLostAt;
    for (;;) {
        lock.unlock();
        const auto now = std::chrono::steady_clock::now();
        // The lease when it is due, otherwise the cheapest read there is: either way the database answered.
        Status answered;
        if (now - lastRenewed >= (options.alone ? db::AloneLeaseRenewal : db::LeaseRenewal)) {
            answered = RenewLease();
            if (answered)
                lastRenewed = now;
            else
                context->log.Warning("The instance's lease could not be renewed: " + answered.Message());
        } else {
            answered = context->database->Read([this](db::Transaction& transaction) -> Status {
                const Result<std::int64_t> last = db::LastChange(transaction);
                if (!last)
                    return Error{last.Message()};
                context->metrics
                    .AddGauge("quorvel_feed_lag_changes",
                              "Changes in the table that this instance's feed has yet to read")
                    .Set(double(std::max<std::int64_t>(0, *last - context->feed->Position())));
                return {};
            });
            if (!answered)
                context->log.Warning("The change table could not be read: " + answered.Message());
        }
        if (answered)
            databaseAnswered.store(std::chrono::steady_clock::now().time_since_epoch().count(),
                                   std::memory_order_relaxed);
        // Once as it goes and once as it comes back, whatever the warnings of each part say meanwhile.
        if (!answered && !databaseLostAt) {
            databaseLostAt = now;
            context->log.Error("the database does not answer: " + answered.Message());
        } else if (answered && databaseLostAt) {
            context->log.Info(fmt::format("the database answers again, after {:.1f} s",
                                          std::chrono::duration<double>(now - *databaseLostAt).count()));
            databaseLostAt.reset();
        }
        // A past month's leaderboards, loaded when a player asked for them, go once nobody has for a while.
        context->boards->ForgetIdleMonths();
        if (now - lastSwept >= SweepEvery) {
            lastSwept = now;
            if (const Status swept = Sweep(); !swept)
                context->log.Warning("Old write ids and changes could not be removed: " + swept.Message());
        }
        if (const std::int64_t clockNow = context->clock->Now();
            !teamsMovedAt || clockNow - *teamsMovedAt >= MoveTeamsEvery || clockNow < *teamsMovedAt) {
            teamsMovedAt = clockNow;
            if (const Result<int> set = world::SetUpWorldTeams(*context, clockNow); !set)
                context->log.Warning("The world teams could not be set up for the team tournament: " + set.Message());
            if (const Result<int> moved = world::MoveWorldTeamPoints(*context, tournaments, clockNow); !moved)
                context->log.Warning("The world teams' points could not be moved: " + moved.Message());
        }
        lock.lock();
        if (housework.wait_for(lock, CheckEvery, [&] { return stopping; }))
            return;
    }
}

void Server::WatchLapses()
{
    // A thread of its own, for the housekeeper's own write may be what waits behind the lapsed instance's locks.
    std::unique_lock lock(houseMutex);
    while (!housework.wait_for(lock, db::LapsedLook, [&] { return stopping; })) {
        lock.unlock();
        if (const Status ended = db::EndLapsedSessions(*context->database, RealNow(), lease.instance); !ended)
            context->log.Warning("A lapsed instance's database sessions could not be ended: " + ended.Message());
        lock.lock();
    }
}

bool Server::LeaseHeld() const
{
    return hold->Held();
}

Status Server::RenewLease()
{
    const std::int64_t now = RealNow();
    const std::chrono::milliseconds life = LifeOf(options);
    // Beside the committer, not behind it: its batch may wait seconds for another instance's locks (a deadlock, or a
    // frozen instance's transaction), and the renewal is also what tells /readyz that the database answers, so that
    // behind the batch it took the instance out of the proxy's service while its reads and the database were well.
    const Status renewed = Renew(*context->database, lease, *hold, life);
    if (renewed)
        context->metrics
            .AddGauge("quorvel_lease_expires_seconds", "When this instance's lease lapses unless renewed, since 1970")
            .Set(double(now + life.count()) / 1000);
    return renewed;
}

Status Server::Sweep()
{
    // One instance at a time: the others find the job done.
    const std::int64_t dayAgo = context->clock->Now() - std::int64_t{24} * 3600 * 1000;
    return context->database->WriteAlone("sweep", [&](db::Transaction& transaction) -> Status {
        if (Status forgotten = db::ForgetOldWrites(transaction, dayAgo); !forgotten)
            return forgotten;
        if (Status forgotten = db::ForgetLapsedLeases(transaction, RealNow() - std::int64_t{24} * 3600 * 1000);
            !forgotten)
            return forgotten;
        if (Status forgotten = db::ForgetOldGuesses(transaction, RealNow() - std::int64_t{24} * 3600 * 1000);
            !forgotten)
            return forgotten;
        return db::ForgetOldChanges(transaction, dayAgo);
    });
}

Server::~Server()
{
    Stop();
}

void Server::Stop()
{
    {
        const std::scoped_lock lock(houseMutex);
        if (stopping)
            return;
        stopping = true;
    }
    housework.notify_all();
    if (housekeeper.joinable())
        housekeeper.join();
    if (lapseWatcher.joinable())
        lapseWatcher.join();
    if (hashing)
        hashing->Stop();
    // The requests still queued are answered, and a write is answered once the feed has passed it.
    if (pool)
        pool->Stop();
    context->feed->Stop();
    hold->givenUp = true;
    const Status dropped = context->database->Write(
        [&](db::Transaction& transaction) { return db::DropLease(transaction, lease.instance); });
    if (!dropped)
        context->log.Warning("The instance's lease could not be given up: " + dropped.Message());
}

std::shared_ptr<Connection> Server::Connect(std::string address, Connection::Send send)
{
    return std::shared_ptr<Connection>(new Connection(*this, std::move(address), std::move(send)));
}

bool Server::HashesPassword(std::string_view operation) const
{
    return api->RunsAlone(operation);
}

bool Server::SubmitHashing(std::function<void()> work)
{
    return hashing->TrySubmit(std::move(work));
}

std::string Server::ServeOnce(std::string_view address, std::string_view bearer, std::string_view frame)
{
    Result<wire::Request> request = wire::DecodeRequest(frame);
    if (!request)
        return Refusal(IdOf(frame), wire::Errors::BadRequest, request.Message());
    return ServeOnce(address, bearer, *std::move(request));
}

std::string Server::ServeOnce(std::string_view address, std::string_view bearer, wire::Request request)
{
    Session session;
    if (!bearer.empty()) {
        const std::string hash = secrets::Hash(bearer);
        // Checked on every request, in one statement of its own.
        const Status read = context->database->ReadSingle([&](db::Transaction& transaction) -> Status {
            const Result<std::optional<db::SessionRow>> found = db::FindSession(transaction, hash, RealNow());
            if (!found)
                return Error{found.Message()};
            if (*found)
                session = {.player = (*found)->player, .tokenHash = hash, .expires = (*found)->expires};
            return {};
        });
        if (!read || session.player.empty())
            return Refusal(request.Id, read ? wire::Errors::NotLoggedIn : wire::Errors::Internal,
                           read ? "The session has ended; log in again" : "The server could not read the session");
    }
    return Serve(address, session, request, ++requests);
}

std::string Server::Serve(std::string_view address, Session& session, const Result<wire::Request>& request,
                          std::string_view frame, std::uint64_t number, std::shared_ptr<Connection> connection)
{
    if (!request)
        return Refusal(IdOf(frame), wire::Errors::BadRequest, request.Message());
    return Serve(address, session, *request, number, std::move(connection));
}

std::string Server::Serve(std::string_view address, Session& session, const wire::Request& request,
                          std::uint64_t number, std::shared_ptr<Connection> connection)
{
    // Until the instance knows that its lease holds, the world it would answer from may have been restored under it.
    if (!LeaseHeld())
        return Refusal(request.Id, wire::Errors::Busy, "The server is busy; try again in a moment");
    // The connection knows its session's expiry, and hears of the sessions that end sooner through the feed: a check
    // that reads no database.
    if (context->endedSessions->HasEnded(session, RealNow()))
        session = {};
    if (!session.player.empty() && !context->requests->Allow(session.player))
        return Refusal(request.Id, wire::Errors::TooManyAttempts, "Too many requests; slow down");
    Call call{.context = *context,
              .player = session.player,
              .sessionHash = session.tokenHash,
              .sessionExpires = session.expires,
              .address = std::string(address),
              .requestId = fmt::format("{:x}-{}", ++requests, number),
              .now = context->clock->Now(),
              .connection = std::move(connection)};
    const std::string operation = api->Serves(request.Operation) ? request.Operation : "unknown";
    std::string answer;
    {
        const metrics::Timer timer(context->metrics.AddHistogram("quorvel_answer_seconds",
                                                                 "How long the server took to answer, by operation",
                                                                 fmt::format("operation=\"{}\"", operation)));
        answer = api->Handle(call, request);
    }
    // A request that the instance was frozen under: what it read may belong to a world restored since. A write is
    // sent again with its write id, and its kept answer given then, if it committed.
    if (!LeaseHeld())
        return Refusal(request.Id, wire::Errors::Busy, "The server is busy; try again in a moment");
    if (call.loggedIn)
        session = *call.loggedIn;
    else if (call.loggedOut)
        session = {};
    return answer;
}

} // namespace quorvel::server
