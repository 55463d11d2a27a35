/*
 * Turns a command line into one run of the server or of an operator's command. RunProgram checks
 * the command words, lets CLI11 parse into one Arguments, then calls the action that Describe's
 * callbacks left in `run`. The operator's commands open the world with OpenWorld and hand it to
 * the admin or db functions; serve starts the server and its front, then waits for signals in one
 * loop. A SIGHUP makes Reload parse the stored command line and the file afresh and apply what can
 * change live. Failures travel as Refusal, which ends as one line and an exit status.
 */
#include "engine/storage/Resources.h"
#include "server/Commit.h"
#include "server/Context.h"
#include "server/LogLines.h"
#include "server/Server.h"
#include "server/ServiceManager.h"
#include "server/admin/Admin.h"
#include "server/db/Backup.h"
#include "server/db/Leases.h"
#include "server/db/Migrations.h"
#include "server/net/Net.h"

#include <CLI/CLI.hpp>
#include <arpa/inet.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>
#include <vector>

namespace quorvel::server {
namespace {

// The exit statuses: 1 for work that was begun and failed, 2 for a command line, a file or a
// database that the command cannot start with. Refusal takes 1 unless the throw says otherwise.
constexpr int Failed = 1;
constexpr int BadUsage = 2;
/// serve's, once the database refused the instance's lease (taken over after it lapsed, or the world restored under
/// it): the service manager starts it again, on the world as it is (packaging/quorvel-server.service).
constexpr int Fenced = 75;

/// A command that cannot go on: its one line, and the status to exit with.
struct Refusal {
    // Refusal does not derive from std::exception, so the handler in main does not catch it: it
    // must be thrown where RunProgram's last try block or the one in Reload can take it.
    std::string message;
    int status = Failed;
};

// One struct serves all the commands, since a run carries out just one of them. Fields are
// therefore shared: `value` is the operand of title-data set, config set and clock set, and
// `publicUrl` belongs to serve and to title-data unset. The defaults of serve come from
// default-made ServerOptions and NetOptions, so that the help text, the checks and the server
// start from the same numbers.
struct Arguments {
    std::string database = "sqlite:quorvel-world.sqlite3";
    // serve
    std::string listen = "127.0.0.1:8480";
    // Optional where "not given" must be told from a value: without it ServerOptionsOf makes the
    // address from --listen.
    std::optional<std::string> publicUrl;
    std::optional<std::string> tlsCert;
    std::optional<std::string> tlsKey;
    bool plainHttp = false;
    std::vector<std::string> trustedProxies;
    int residents = ServerOptions{}.residents;
    bool framesOnStdio = false;
    std::size_t stdioConnections = 1;
    bool liftLimits = false;
    bool pinnedClock = false;
    // Set by default, so leaving the option out still serves the metrics; an empty text turns them
    // off, which NetOptionsOf translates into no address.
    std::optional<std::string> metricsListen = "127.0.0.1:9480";
    double lameDuckSeconds = 5;
    double drainSeconds = 10;
    int workers = ServerOptions{}.workers;
    std::size_t queue = ServerOptions{}.queue;
    int ioThreads = net::NetOptions{}.threads;
    int postWorkers = net::NetOptions{}.postWorkers;
    std::size_t postQueue = net::NetOptions{}.postQueue;
    std::size_t connectionsPerAddress = net::NetOptions{}.connectionsPerAddress;
    std::size_t listenersPerSocket = ServerOptions{}.listenersPerSocket;
    std::size_t listenersPerPlayer = ServerOptions{}.listenersPerPlayer;
    std::optional<std::size_t> dbConnections;
    int hashWorkers = ServerOptions{}.hashWorkers;
    std::size_t hashQueue = ServerOptions{}.hashQueue;
    // The network's defaults are durations of their own unit; here they become seconds with a
    // fraction, the unit of the command line, and NetOptionsOf turns them back into milliseconds.
    double headerSeconds = std::chrono::duration<double>(net::NetOptions{}.headerTime).count();
    double idleSeconds = std::chrono::duration<double>(net::NetOptions{}.idleTime).count();
    std::size_t sendQueueFrames = net::NetOptions{}.sendQueueFrames;
    std::size_t sendQueueBytes = net::NetOptions{}.sendQueueBytes;
    std::string logLevel = "info";
    std::size_t outgoingBytes = net::NetOptions{}.outgoingBytes;
    Bounds bounds;
    // players
    bool listResidents = false;
    bool json = false;
    std::optional<std::string> who;
    std::optional<std::string> email;
    bool yes = false;
    // inbox grant
    std::string player;
    std::vector<std::string> grants;
    std::optional<std::string> message;
    // title-data, config
    std::string key;
    std::optional<std::string> value;
    // backup, restore
    std::string file;
};

/// A PostgreSQL address that holds a password shows it to anyone who lists the processes: libpq's own means keep it.
void RefusePassword(std::string_view address)
{
    // Without "://" there is no user part or query to look in, so SQLite paths pass here at once.
    const std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos)
        return;
    const std::string_view rest = address.substr(scheme + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?"));
    const std::size_t at = authority.rfind('@');
    const bool inUser = at != std::string_view::npos && authority.substr(0, at).find(':') != std::string_view::npos;
    const std::size_t query = rest.find('?');
    // The query gets a leading "&" so that its first parameter is found in the same way as a later
    // one: `?password=x` is searched as `&password=x`. The "&" also keeps a longer name that
    // merely ends in "password" from matching.
    const bool inQuery = query != std::string_view::npos &&
                         (("&" + std::string(rest.substr(query + 1))).find("&password=") != std::string::npos);
    if (inUser || inQuery)
        throw Refusal{"--db holds a password, which anyone who lists the processes can read: put it in a PostgreSQL "
                      "password file (PGPASSFILE, ~/.pgpass) or service file, or in PGPASSWORD",
                      BadUsage};
}

/// The database, which must be there already (but for `serve`, `migrate` and `restore`, which make a new one) and at
/// this program's schema.
std::unique_ptr<db::Database> OpenWorld(const Arguments& arguments, bool mayMake)
{
    // A view into arguments.database, which lets the prefix be cut off for the file check below
    // while db::Open still gets the whole address.
    std::string_view address = arguments.database;
    RefusePassword(address);
    const bool postgres = address.starts_with("postgresql://") || address.starts_with("postgres://");
    // Looked at before opening, so that a mistyped path is refused by name. Anything without "://"
    // counts as a SQLite path, with or without "sqlite:" in front.
    if (!postgres && !mayMake && address.find("://") == std::string_view::npos) {
        if (address.starts_with("sqlite:"))
            address.remove_prefix(7);
        // With an error_code the check answers false instead of throwing, so a path that cannot be
        // looked at is refused like a missing one.
        std::error_code error;
        if (!address.empty() && !std::filesystem::is_regular_file(address, error))
            throw Refusal{fmt::format("there is no database at {}", address), BadUsage};
    }
    Result<std::unique_ptr<db::Database>> opened = db::Open(arguments.database);
    if (!opened)
        throw Refusal{opened.Message(), BadUsage};
    std::unique_ptr<db::Database> database = *std::move(opened);
    // A command that may make the world skips the schema check, since a new database has none yet
    // and migrate exists to change an old one. The others need exactly LatestSchema: with 7 here,
    // a database at 6 is sent to migrate, and one at 8 to a newer program.
    if (!mayMake) {
        const Result<int> schema = db::SchemaOf(*database);
        if (!schema)
            throw Refusal{schema.Message(), BadUsage};
        if (*schema < db::LatestSchema())
            throw Refusal{fmt::format("the database has schema {}, this quorvel-server {}: run quorvel-server migrate",
                                      *schema, db::LatestSchema()),
                          BadUsage};
        if (*schema > db::LatestSchema())
            throw Refusal{fmt::format("the database has schema {}, newer than this quorvel-server's {}: run the "
                                      "quorvel-server that last migrated it, or a newer one",
                                      *schema, db::LatestSchema()),
                          BadUsage};
    }
    return database;
}

// Turns a failed Status into the exception that ends the command, with exit status 1. The commands
// wrap their last call in it, so that reaching `return 0` means that the work succeeded.
void Check(const Status& status)
{
    if (!status)
        throw Refusal{status.Message()};
}

// Throws at the first setting that does not hold, and changes nothing. Serve calls it before it
// starts anything, and Reload calls it on the fresh settings before any of them is taken, so a
// check added here guards both.
void CheckServeOptions(const Arguments& arguments)
{
    // The last colon separates the port, so an IPv6 host with colons of its own keeps them:
    // `[::1]:8480` gives port 8480. Without a colon the port stays empty and is refused; taking
    // substr(colon + 1) then would wrap to 0 and read the whole text as the port.
    const std::size_t colon = arguments.listen.rfind(':');
    const std::string port = colon == std::string::npos ? "" : arguments.listen.substr(colon + 1);
    // The order matters to std::stoi: only after the text is known to be one to five digits can it
    // neither throw nor overflow. "99999" gets that far and is refused for being over 65535;
    // ":8480" is refused for its empty host.
    if (colon == 0 || port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(port) > 65535)
        throw Refusal{fmt::format("--listen {} is not HOST:PORT", arguments.listen), BadUsage};
    if (arguments.tlsCert.has_value() != arguments.tlsKey.has_value())
        throw Refusal{"--tls-cert and --tls-key go together", BadUsage};
    // An option that is not given is passed over, so plain serving needs no files. Only that the
    // file is there is checked here; its contents are read when the network starts.
    for (const auto& file : {arguments.tlsCert, arguments.tlsKey}) {
        std::error_code error;
        if (file && !std::filesystem::is_regular_file(*file, error))
            throw Refusal{fmt::format("there is no file {}", *file), BadUsage};
    }
    if (arguments.publicUrl && !arguments.publicUrl->starts_with("http://") &&
        !arguments.publicUrl->starts_with("https://"))
        throw Refusal{fmt::format("--public-url {} is not an http:// or https:// address", *arguments.publicUrl),
                      BadUsage};
    if (arguments.residents < 0)
        throw Refusal{"--residents must be 0 or more", BadUsage};
    // The two texts are compared as written.
    if (arguments.metricsListen && *arguments.metricsListen == arguments.listen)
        throw Refusal{"--metrics-listen must not be the players' address, --listen", BadUsage};
    // Written as "not within the range" rather than "below or above it", because a NaN compares
    // false with everything: this form refuses it, the other would let it through.
    for (const auto& [name, value] :
         {std::pair{"--lame-duck", arguments.lameDuckSeconds}, std::pair{"--drain-time", arguments.drainSeconds}})
        if (!(value >= 0 && value <= 3600))
            throw Refusal{fmt::format("{} is in seconds, from 0 to 3600", name), BadUsage};
    // The least is 0.1 and not 0: NetOptionsOf makes 100 ms of it, and a time that rounds to 0 ms
    // never reaches the network.
    for (const auto& [name, value] :
         {std::pair{"--header-time", arguments.headerSeconds}, std::pair{"--idle-time", arguments.idleSeconds}})
        if (!(value >= 0.1 && value <= 3600))
            throw Refusal{fmt::format("{} is in seconds, from 0.1 to 3600", name), BadUsage};
    // The upper bound keeps a slip of the finger from asking for a huge number of threads, and the
    // lower one keeps each pool from having none to do its work.
    for (const auto& [name, value] :
         {std::pair{"--workers", arguments.workers}, std::pair{"--io-threads", arguments.ioThreads},
          std::pair{"--post-workers", arguments.postWorkers}, std::pair{"--hash-workers", arguments.hashWorkers}})
        if (value < 1 || value > 1024)
            throw Refusal{fmt::format("{} must be from 1 to 1024", name), BadUsage};
    // The parsed address is thrown away, since only whether the text is one matters. The buffer
    // has the size of an IPv6 address, the larger of the two kinds, so either call may write to
    // it.
    for (const std::string& proxy : arguments.trustedProxies) {
        std::array<unsigned char, sizeof(in6_addr)> address{};
        if (inet_pton(AF_INET, proxy.c_str(), address.data()) != 1 &&
            inet_pton(AF_INET6, proxy.c_str(), address.data()) != 1)
            throw Refusal{fmt::format("--trusted-proxy {} is not an IP address", proxy), BadUsage};
    }
    // A given 0 is refused because ServerOptionsOf hands on 0 to mean "not given".
    if (arguments.dbConnections && (*arguments.dbConnections < 1 || *arguments.dbConnections > 1024))
        throw Refusal{"--db-connections must be from 1 to 1024", BadUsage};
    // --queue is left out on purpose of its meaning: 0 is a valid value there, as its help text
    // says. --groups-per-day is a signed number, so it is raised to at least 0 before the cast; -1
    // would otherwise become a huge std::size_t and pass, while as 0 it is refused.
    for (const auto& [name, value] :
         {std::pair{"--post-queue", arguments.postQueue},
          std::pair{"--connections-per-address", arguments.connectionsPerAddress},
          std::pair{"--listeners-per-socket", arguments.listenersPerSocket},
          std::pair{"--listeners-per-player", arguments.listenersPerPlayer},
          std::pair{"--hash-queue", arguments.hashQueue}, std::pair{"--send-queue", arguments.sendQueueFrames},
          std::pair{"--send-queue-bytes", arguments.sendQueueBytes},
          std::pair{"--outgoing-bytes", arguments.outgoingBytes},
          std::pair{"--user-record-bytes", arguments.bounds.userRecordBytes},
          std::pair{"--team-record-bytes", arguments.bounds.teamRecordBytes},
          std::pair{"--message-bytes", arguments.bounds.messageBytes},
          std::pair{"--push-list-children", arguments.bounds.pushListChildren},
          std::pair{"--user-data-keys", arguments.bounds.userDataKeys},
          std::pair{"--user-data-bytes", arguments.bounds.userDataBytes},
          std::pair{"--tree-write-kib", arguments.bounds.treeWriteKiB},
          std::pair{"--tree-write-kib-per-second", arguments.bounds.treeWriteKiBPerSecond},
          std::pair{"--groups-per-day", std::size_t(std::max<std::int64_t>(arguments.bounds.groupsMadePerDay, 0))}})
        if (value < 1)
            throw Refusal{fmt::format("{} must be 1 or more", name), BadUsage};
}

/// Every line of the log in logfmt, to standard error, which the journal keeps when a service manager runs the
/// server.
LogLines& Lines()
{
    // Made at the first call and shared by all threads, so that repeated lines are counted in one
    // place whichever thread logs them. It is destroyed at a normal exit, when its destructor
    // flushes the counts still held; std::_Exit skips that.
    static LogLines lines([](std::string_view line) {
        // A string_view need not end in a null character, so the length is passed as the
        // precision.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        std::fflush(stderr);
    });
    return lines;
}

// The ServerLog made here holds no state of its own: copies of it, in the options, in Serve and in
// Serving, all write through the one LogLines.
ServerLog Logfmt()
{
    return ServerLog([](LogLevel level, std::string_view line) { Lines().Log(level, line); });
}

// Any other name gives Info. That case does not hide a typing error, because --log-level accepts
// only the three names, from the command line and from the file alike.
LogLevel LevelOf(std::string_view name)
{
    return name == "error" ? LogLevel::Error : name == "warning" ? LogLevel::Warning : LogLevel::Info;
}

/// The command line as the program was started with, read again at each reload.
struct CommandLine {
    // Filled by RunProgram before anything is parsed, and only read afterwards. The pointer stays
    // good because main's argv lives as long as the process.
    int argc = 0;
    char** argv = nullptr;
} commandLine;

/// The settings as one reading of the command line and the file gave them: the values, and each option's text (what
/// the command line or the file said, or its default), by which a reload sees what changed.
struct Reading {
    Arguments arguments;
    // Keyed by the option's long name without its dashes, such as `log-level`, which is also how
    // LiveSetting::option is written. The two must match for a reload to find a setting.
    std::map<std::string, std::string> texts;
    /// The file the settings came from beside the command line; empty for none.
    std::string configFile;
};

// Declared ahead for Reload and Serve; its definition needs Describe and so stands after it.
Reading ReadSettings();

/// The options that `serve` hands the server, the queues' bounds among them.
ServerOptions ServerOptionsOf(const Arguments& arguments)
{
    // Covers just what comes from the settings. The data folders, the log and the fenced handler
    // are not settings: Serve adds them to its own copy before it starts the server.
    ServerOptions options;
    options.database = arguments.database;
    options.residents = arguments.residents;
    options.workers = arguments.workers;
    options.queue = arguments.queue;
    options.hashWorkers = arguments.hashWorkers;
    options.hashQueue = arguments.hashQueue;
    options.databaseConnections = arguments.dbConnections.value_or(0);
    // Players fetch the event pictures where they reach the server; by default, where it listens.
    options.publicUrl = arguments.publicUrl.value_or((arguments.tlsCert ? "https://" : "http://") + arguments.listen);
    options.liftAttemptLimits = arguments.liftLimits;
    options.listenersPerSocket = arguments.listenersPerSocket;
    options.listenersPerPlayer = arguments.listenersPerPlayer;
    options.bounds = arguments.bounds;
    options.pinnedClock = arguments.pinnedClock;
    return options;
}

/// How the server faces the network.
net::NetOptions NetOptionsOf(const Arguments& arguments)
{
    // An empty --metrics-listen becomes no address at all. Seconds are rounded to milliseconds and
    // not cut, since 1.005 * 1000 comes out just under 1005 in floating point and would lose a
    // millisecond.
    net::NetOptions network{.listen = arguments.listen,
                            .metricsListen = arguments.metricsListen && !arguments.metricsListen->empty()
                                                 ? arguments.metricsListen
                                                 : std::nullopt,
                            .plainHttp = arguments.plainHttp,
                            .threads = arguments.ioThreads,
                            .postWorkers = arguments.postWorkers,
                            .postQueue = arguments.postQueue,
                            .connectionsPerAddress = arguments.connectionsPerAddress,
                            .headerTime = std::chrono::milliseconds(std::llround(arguments.headerSeconds * 1000)),
                            .idleTime = std::chrono::milliseconds(std::llround(arguments.idleSeconds * 1000)),
                            .sendQueueFrames = arguments.sendQueueFrames,
                            .sendQueueBytes = arguments.sendQueueBytes,
                            .outgoingBytes = arguments.outgoingBytes};
    network.drainTime = std::chrono::milliseconds(std::llround(arguments.drainSeconds * 1000));
    network.trustedProxies = arguments.trustedProxies;
    // CheckServeOptions has refused one without the other, so leaving both network fields at their
    // defaults means serving without TLS.
    if (arguments.tlsCert && arguments.tlsKey) {
        network.tlsCertificate = *arguments.tlsCert;
        network.tlsKey = *arguments.tlsKey;
    }
    return network;
}

/// A running `serve`, as a reload reaches it.
struct Serving {
    // Neither the server nor the front is owned here. Serve declares this struct after both of
    // them, so it goes first when Serve returns.
    Server& server;
    // Null when the frames come over standard input, so whoever uses it has to check.
    net::HttpServer* front = nullptr;
    /// The settings in force: those that a reload changed, and the rest as the server started.
    Arguments settings;
    // The settings above are a copy, so a reload changes them while the Arguments that Serve was
    // called with stay as they were at the start.
    ServerLog log;
};

/// How the running server takes a setting's new value from `Serving::settings`.
using Apply = void (*)(Serving&);
/// For a setting read where it is used, such as the lame-duck period at a stop.
void AsRead(Serving&) {}
// Takes hold for lines logged after it, from any thread, since the level is an atomic that the log
// reads.
void ApplyLogLevel(Serving& serving)
{
    Lines().SetLevel(LevelOf(serving.settings.logLevel));
}
// Hands over a complete set of options and not just the changed ones. As Reload copies only live
// settings into Serving::settings, the rest of the set still says what the server started with.
void ApplyToServer(Serving& serving)
{
    serving.server.Reconfigure(ServerOptionsOf(serving.settings));
}
// Without a front there is no network to change; the new values are still kept in the settings.
void ApplyToNetwork(Serving& serving)
{
    if (!serving.front)
        return;
    if (const Status taken = serving.front->Reconfigure(NetOptionsOf(serving.settings)); !taken)
        serving.log.Error("SIGHUP: the network's settings stay as they were: " + taken.Message());
}

/// A setting that a reload changes while the server serves.
struct LiveSetting {
    // The three parts go together: `option` finds the setting among the changed texts, `take`
    // copies its one field from the fresh Arguments into those in force, and `apply` tells the
    // running server.
    std::string_view option;
    std::function<void(Arguments& into, const Arguments& from)> take;
    Apply apply;
};

// Builds an entry from a pointer to a member, so that a string, a number or a list of proxies is
// copied by the same code. The lambda holds the pointer by value, as the parameter is gone once
// the entry is made.
template <class Value>
LiveSetting Live(std::string_view option, Value Arguments::*field, Apply apply)
{
    return {option, [field](Arguments& into, const Arguments& from) { into.*field = from.*field; }, apply};
}

/// The settings of `serve` that a reload changes, each with how it reaches the running server: a new setting joins
/// with its line. Every other option (the addresses, the database, the threads) is read once, at the start, and a
/// reload that finds it changed says that it needs a restart.
const std::vector<LiveSetting>& LiveSettings()
{
    // Made once and returned by reference, so that the iterators that Reload gets from one call
    // may be compared with the end() of another.
    static const std::vector<LiveSetting> settings{
        Live("log-level", &Arguments::logLevel, ApplyLogLevel),
        Live("lame-duck", &Arguments::lameDuckSeconds, AsRead),
        Live("drain-time", &Arguments::drainSeconds, ApplyToNetwork),
        Live("header-time", &Arguments::headerSeconds, ApplyToNetwork),
        Live("idle-time", &Arguments::idleSeconds, ApplyToNetwork),
        Live("connections-per-address", &Arguments::connectionsPerAddress, ApplyToNetwork),
        Live("send-queue", &Arguments::sendQueueFrames, ApplyToNetwork),
        Live("send-queue-bytes", &Arguments::sendQueueBytes, ApplyToNetwork),
        Live("post-queue", &Arguments::postQueue, ApplyToNetwork),
        Live("trusted-proxy", &Arguments::trustedProxies, ApplyToNetwork),
        Live("queue", &Arguments::queue, ApplyToServer),
        Live("hash-queue", &Arguments::hashQueue, ApplyToServer),
    };
    return settings;
}

/// Reads the command line and the file again and makes the running server follow what changed, as far as it can
/// while serving; one line says what changed, and which of the changes need a restart. `number` tells the reloads
/// apart in the log, so that one like the last is written all the same.
void Reload(Serving& serving, std::map<std::string, std::string>& texts, int number)
{
    // The log holds back a line equal to one written within the last minute. With the number in
    // front, two reloads that change nothing in the same minute differ, and both show up.
    const std::string prefix = fmt::format("reload {}: ", number);
    Reading fresh;
    // Reading and checking come before the first change, so a file with one bad value leaves all
    // the settings and `texts` untouched. The next reload then compares with the same state as
    // this one.
    try {
        fresh = ReadSettings();
        CheckServeOptions(fresh.arguments);
    } catch (const Refusal& refusal) {
        serving.log.Error(prefix + "the settings stay as they were: " + refusal.message);
        return;
    }
    std::vector<std::string> changed;
    std::vector<std::string> needRestart;
    std::vector<Apply> applies;
    // The names of both readings together, so that an option that only one of them has is compared
    // too, against an empty text. The set is sorted, which gives the log line a steady order.
    std::set<std::string> options;
    for (const auto& [option, text] : texts)
        options.insert(option);
    for (const auto& [option, text] : fresh.texts)
        options.insert(option);
    for (const std::string& option : options) {
        const std::string before = texts.contains(option) ? texts.at(option) : "";
        const std::string after = fresh.texts.contains(option) ? fresh.texts.at(option) : "";
        if (before == after)
            continue;
        // Looks the entry up by its `option` member; a linear search is enough for so short a
        // list.
        const auto live = std::ranges::find(LiveSettings(), option, &LiveSetting::option);
        const std::string change =
            fmt::format("{} {} to {}", option, before.empty() ? "\"\"" : before, after.empty() ? "\"\"" : after);
        // `texts` keeps the old value here, because the server does too. Each later reload
        // therefore names the change again until the restart, and stops naming it once the file is
        // set back to the first value.
        if (live == LiveSettings().end()) {
            needRestart.push_back(change);
            continue;
        }
        // The value and its text are changed together: `texts` must say what is in force, or the
        // next reload would report this change again or miss its undoing.
        live->take(serving.settings, fresh.arguments);
        texts[option] = after;
        changed.push_back(change);
        // Several settings may share one function, so each function is noted once and run after
        // the loop. When header-time and idle-time change together, ApplyToNetwork runs a single
        // time and finds both new values in place.
        if (std::ranges::find(applies, live->apply) == applies.end())
            applies.push_back(live->apply);
    }
    auto joined = [](const std::vector<std::string>& list) {
        std::string text;
        for (const std::string& item : list)
            text += (text.empty() ? "" : ", ") + item;
        return text;
    };
    // With the log level and the workers changed, the second reload reads: `reload 2: changed
    // log-level info to warning; these need a restart, and stay as they were until then: workers 4
    // to 8`.
    std::string line = prefix + (changed.empty() ? "no setting changed" : "changed " + joined(changed));
    if (!needRestart.empty())
        line += "; these need a restart, and stay as they were until then: " + joined(needRestart);
    // Said before a new log level applies, so that a quieter log still says why.
    serving.log.Info(line);
    for (const Apply apply : applies)
        apply(serving);
}

/// Waits for SIGTERM or SIGINT, for at most `time`; whether one came.
bool AwaitStop(const sigset_t& signals, std::chrono::duration<double> time)
{
    // The end is fixed once and what is left is worked out again in each round, so that a SIGHUP,
    // or a wait that ends early, does not start the period afresh. A SIGHUP that comes in this
    // time is taken and ignored. With a time of 0 the answer is false without waiting.
    const auto until = std::chrono::steady_clock::now() + time;
    for (;;) {
        const auto left = until - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero())
            return false;
        const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        // The nanosecond part must stay below a whole second or the call fails, hence the split:
        // 2.5 s becomes 2 s and 500'000'000 ns.
        const timespec wait{.tv_sec = nanoseconds / 1'000'000'000, .tv_nsec = nanoseconds % 1'000'000'000};
        // Returns -1 when the time is up or a handler interrupted it; the loop then decides by the
        // clock. The signals have to be blocked in every thread, which Serve sees to, or they
        // would act by their default instead of waiting here.
        const int signal = sigtimedwait(&signals, nullptr, &wait);
        if (signal == SIGTERM || signal == SIGINT)
            return true;
    }
}

/// Each line of standard input a frame from a client, each answer a line of standard output; the end of the input
/// ends the serving. For tests that drive the program itself without a network. With more than one connection each
/// line begins with the number of the connection that it goes to, from 0, and a space, so that the connections'
/// requests run side by side, as the sockets of several clients do; a line that names no connection is passed over.
std::thread ServeFrames(Server& server, std::size_t count)
{
    // An answer takes several writes, and answers may come from more than one thread: the lock
    // keeps their lines whole. It is static because the detached thread and its connections may
    // still answer after this function has returned.
    static std::mutex output;
    std::vector<std::shared_ptr<Connection>> connections;
    // At least one connection is made, even for a count of 0, so that front() below has something
    // to return.
    for (std::size_t made = 0; made < std::max<std::size_t>(count, 1); ++made) {
        connections.push_back(server.Connect("127.0.0.1", [](std::string frame) {
            const std::scoped_lock lock(output);
            std::fwrite(frame.data(), 1, frame.size(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        }));
    }
    return std::thread([connections = std::move(connections)] {
        std::string line;
        while (std::getline(std::cin, line)) {
            // A lone connection gets the line as it is, without looking for a number, so a frame
            // that happens to begin with a digit is not changed.
            if (connections.size() == 1) {
                connections.front()->Receive(line);
                continue;
            }
            std::size_t which = 0;
            // With two connections, `1 {}` gives 1 with `end` at the space, and `{}` goes to the
            // second connection. Passed over are `{}` for having no number, `2 {}` for naming no
            // connection, and `1` for having nothing after it. That `end` is not the end of the
            // line is tested before the character there is read.
            const auto [end, failed] = std::from_chars(line.data(), line.data() + line.size(), which);
            if (failed != std::errc() || which >= connections.size() || end == line.data() + line.size() || *end != ' ')
                continue;
            connections[which]->Receive(line.substr(static_cast<std::size_t>(end - line.data()) + 1));
        }
        // To the process, not this thread, so that the wait in Serve hears it.
        kill(getpid(), SIGTERM);
    });
}

/// The database's kind and address for the log; the address holds no password, which is refused before.
std::string DatabaseShown(std::string_view address)
{
    // Serve calls RefusePassword before it logs this text; another caller would have to do the
    // same.
    if (address.starts_with("postgresql://") || address.starts_with("postgres://"))
        return fmt::format("PostgreSQL at {}", address);
    if (address.starts_with("sqlite:"))
        address.remove_prefix(7);
    // The full path is shown because a relative one, as the default is, depends on the folder that
    // the server was started in. When it cannot be worked out, the path is shown as given.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(address, error);
    return fmt::format("SQLite in {}", error ? std::string(address) : absolute.string());
}

// Runs until a stop signal and returns 0, or throws a Refusal when it cannot start. The order is:
// checks, signals blocked, server, network, ready; and at the end the other way round, with the
// network drained before the server stops.
int Serve(const Arguments& arguments)
{
    CheckServeOptions(arguments);
    // Serve opens its world through Server::Start and not through OpenWorld, so the check has to
    // be made here as well.
    RefusePassword(arguments.database);
    // What the server reads is checked before the database is touched.
    for (const char* needed : {"services/NameOffensive.txt", "services/remote-values.json"})
        if (!Resources::Find(needed))
            throw Refusal{fmt::format("The server's file {} is missing: install quorvel-data, or run the "
                                      "quorvel-server of a build",
                                      (Resources::Folder() / needed).string())};
    // The signals are waited for below; every thread started from here on leaves them to that wait.
    sigset_t signals;
    // New threads inherit the mask of the thread that makes them, so it must be set before the
    // server, the network or the frames thread starts. A thread left without it could be handed a
    // SIGTERM, whose default action ends the process without a drain.
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // What a reload compares with.
    Reading reading = ReadSettings();
    // Set before the first line is logged, so that with `warning` the starting line below is left
    // out too.
    Lines().SetLevel(LevelOf(arguments.logLevel));
    ServerOptions options = ServerOptionsOf(arguments);
    options.authored = Resources::FindFolder("services");
    options.pictures = Resources::FindFolder("events");
    options.log = Logfmt();
    // Nothing more is served or written: the log has said why, and the process goes at once, from whichever thread
    // heard it, so that a new start reads the world afresh.
    options.fenced = [] { std::_Exit(Fenced); };
    // Taken from the options as they are handed to the server, so Serve and the server write to
    // one log.
    const ServerLog log = options.log;
    log.Info(
        fmt::format("quorvel-server {} (commit {}) starting, for schema {}, with the settings of {}; the world in {}",
                    QUORVEL_VERSION, QUORVEL_COMMIT, db::LatestSchema(),
                    reading.configFile.empty() ? "the command line" : reading.configFile + " and the command line",
                    DatabaseShown(arguments.database)));
    Result<std::unique_ptr<Server>> started = Server::Start(options);
    if (!started)
        throw Refusal{started.Message(), BadUsage};
    // Declared before the front and before Serving, and so destroyed after them: both hold on to
    // this server.
    const std::unique_ptr<Server> server = *std::move(started);
    // The number stays 1 and the labels carry the information, a common pattern in metrics: other
    // series can be joined with it to show which version they came from.
    server->GetContext()
        .metrics
        .AddGauge("quorvel_build_info", "Always 1: the version of this quorvel-server and the schema it serves",
                  fmt::format("version=\"{}\",commit=\"{}\",schema=\"{}\"", QUORVEL_VERSION, QUORVEL_COMMIT,
                              db::LatestSchema()))
        .Set(1);
    log.Info(fmt::format("instance {} holds a lease on the world, renewed every {} s for {} s", server->Instance(),
                         std::chrono::duration<double>(db::LeaseRenewal).count(),
                         std::chrono::duration<double>(db::LeaseLife).count()));

    // At most one of the two is set from here on. The loop and the stop test `front` before each
    // use, and `frames` is looked at only at the end.
    std::thread frames;
    std::unique_ptr<net::HttpServer> front;
    if (arguments.framesOnStdio) {
        frames = ServeFrames(*server, arguments.stdioConnections);
    } else {
        Result<std::unique_ptr<net::HttpServer>> listening = net::HttpServer::Start(*server, NetOptionsOf(arguments));
        // The status is 1 here, while a server that cannot start on its world gives 2.
        if (!listening)
            throw Refusal{listening.Message()};
        front = *std::move(listening);
    }
    // The designated fields begin the settings in force as a copy of those at the start; reloads
    // change the copy only.
    Serving serving{.server = *server, .front = front.get(), .settings = arguments, .log = log};
    // Sent only now that requests can be taken, so that units ordered after this one do not start
    // too early.
    service::Notify("READY=1");
    // The service manager's watchdog hears from the server while its network loop and this thread both go on: a
    // server hung in either is restarted.
    const std::optional<std::chrono::microseconds> watchdog = service::WatchdogInterval();
    // A third of the watchdog's interval leaves room for a late round or two before it runs out,
    // and one second at most keeps the counts of held lines timely. An interval of 2 s gives a
    // tick of 666 ms; one of 30 s would give 10 s and is cut to 1 s.
    const std::chrono::milliseconds tick = std::min<std::chrono::milliseconds>(
        std::chrono::seconds(1),
        watchdog ? std::chrono::duration_cast<std::chrono::milliseconds>(*watchdog / 3) : std::chrono::seconds(1));
    for (int reloads = 0;;) {
        // A tick of 666 ms becomes 0 s and 666'000'000 ns, a tick of 1000 ms becomes 1 s and 0 ns.
        const timespec wait{.tv_sec = tick.count() / 1000, .tv_nsec = (tick.count() % 1000) * 1'000'000};
        // Gives -1 when the tick passes without a signal, which is the usual case and runs the
        // upkeep below. Equal signals that wait are merged into one, so several SIGHUPs in quick
        // succession may cause a single reload.
        const int signal = sigtimedwait(&signals, nullptr, &wait);
        if (signal == SIGTERM || signal == SIGINT)
            break;
        // The counts of lines held back are written soon after their minute, whether or not another line comes.
        Lines().WriteDue();
        // Being in this loop shows that this thread goes on; the front answers for the network
        // loop. It is asked first and given its next Beat afterwards. When it does not answer in
        // time nothing is sent, and the service manager acts once the interval has passed.
        if (watchdog) {
            if (!front || front->Responsive(*watchdog))
                service::Notify("WATCHDOG=1");
            if (front)
                front->Beat();
        }
        // From here on is the reload alone; an ordinary tick ends here.
        if (signal != SIGHUP)
            continue;
        // Tells the service manager that a reload is under way until the READY=1 below. Reload
        // catches a refusal itself, so bad settings still reach that line and do not leave the
        // unit reloading.
        service::Notify("RELOADING=1");
        ++reloads;
        // Looks at the settings of the start: the files' paths change only with a restart, but
        // their contents are read again here, even when no setting changed. A failure is logged,
        // and the reload of the settings goes on.
        if (front && arguments.tlsCert) {
            if (const Status reloaded = front->ReloadTls(); !reloaded)
                log.Error(fmt::format("reload {}: the old certificate stays: {}", reloads, reloaded.Message()));
            else
                log.Info(fmt::format("reload {}: new sockets are served with the certificate read again; open ones "
                                     "keep theirs",
                                     reloads));
        }
        // Hands over the texts of the first reading, which Reload keeps up to date from one call
        // to the next.
        Reload(serving, reading.texts, reloads);
        service::Notify("READY=1");
    }
    // Once the loop is left the watchdog and held lines are no longer its concern; what follows
    // happens once, in order, and ends the process.
    if (front) {
        // Read from the settings in force, not from `arguments`: this is where a lame-duck period
        // changed by a reload takes effect, which is why its entry applies with AsRead.
        const double lameDuck = serving.settings.lameDuckSeconds;
        // The load balancer hears first that this instance is going, and has the lame-duck period to stop sending.
        front->EnterLameDuck();
        service::Notify("STOPPING=1");
        log.Info(fmt::format("stopping: /readyz answers 503; serving on for the lame-duck period of {} s", lameDuck));
        // A second SIGTERM or SIGINT cuts the period short and goes straight to the drain; it does
        // not skip the drain.
        if (AwaitStop(signals, std::chrono::duration<double>(lameDuck)))
            log.Info("stopping at once: a second signal came");
        // No new sockets; every request taken is answered; then the sockets close.
        log.Info("draining: no new sockets, and the requests taken are answered");
        // Must come before the server is stopped, since the requests already taken need it for
        // their answers.
        front->Drain();
        log.Info("drained");
    } else {
        service::Notify("STOPPING=1");
    }
    server->Stop();
    // The thread may be blocked reading standard input, when the signal came from outside and not
    // from the end of the input, so joining it could wait for ever. Destroying it while still
    // joinable would end the process with std::terminate.
    if (frames.joinable())
        frames.detach();
    return 0;
}

// Opens with leave to make the database, which also skips the schema check that would send the
// operator back to this very command. The number printed is the program's latest schema, reached
// once Check has passed.
int Migrate(const Arguments& arguments)
{
    const std::unique_ptr<db::Database> database = OpenWorld(arguments, true);
    Check(db::Migrate(*database));
    std::printf("schema %d\n", db::LatestSchema());
    return 0;
}

/// The title data and remote values that this quorvel-server was installed with.
admin::Authored Authoring()
{
    // Stops the command when the files cannot be read, which suits `set` and `unset`: they hand
    // the data on. `list` calls ReadAuthored itself, so as to go on without it.
    const std::filesystem::path folder = Resources::Folder() / "services";
    Result<admin::Authored> authored = admin::ReadAuthored(folder);
    if (!authored)
        throw Refusal{authored.Message() + ": install quorvel-data, or run the quorvel-server of a build"};
    return *std::move(authored);
}

std::string ReadAll(std::istream& in)
{
    // The iterators read the buffer directly and skip no white space, so the value keeps each
    // byte, a last line break included.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Used for the real run and again by ReadSettings, so both know the same options. Parsing writes
// straight into `arguments`, and the callbacks only put the chosen action into `run`: nothing is
// carried out while parsing. The lambdas refer to `arguments` and `run`, so both must live until
// the action has been called.
void Describe(CLI::App& program, Arguments& arguments, std::function<int()>& run)
{
    program.set_version_flag("--version", fmt::format("quorvel-server {} (commit {}, schema {})", QUORVEL_VERSION,
                                                      QUORVEL_COMMIT, db::LatestSchema()));
    program.require_subcommand(1);
    // --db may come after the command too.
    program.fallthrough();
    program
        .set_config("--config", "",
                    "Read options from FILE: KEY = VALUE lines, serve's under [serve]; the command "
                    "line's win")
        ->type_name("FILE");
    // A misspelt key, or one of serve's above its section, would otherwise be passed over in silence.
    program.allow_config_extras(CLI::config_extras_mode::error);
    program.add_option("--db", arguments.database, "The world's database: sqlite:PATH or postgresql://...")
        ->type_name("ADDRESS")
        ->capture_default_str();
    // The callback runs only for the command that was given, and after its options are read.
    // `body` is copied into it, since the parameter is gone when parsing begins; what the body
    // itself refers to has to outlive this function.
    auto command = [&](const char* name, const char* description, auto body) {
        CLI::App* sub = program.add_subcommand(name, description);
        sub->final_callback([&run, body] { run = body; });
        return sub;
    };

    CLI::App* serve = command("serve", "Serve the world until SIGTERM or SIGINT", [&] { return Serve(arguments); });
    serve->add_option("--listen", arguments.listen, "Where to listen")->type_name("HOST:PORT")->capture_default_str();
    serve->add_option("--public-url", arguments.publicUrl, "The address players reach this server by, for its files")
        ->type_name("URL");
    serve->add_option("--tls-cert", arguments.tlsCert, "The certificate chain to serve TLS with")->type_name("FILE");
    serve->add_option("--tls-key", arguments.tlsKey, "The private key of --tls-cert")->type_name("FILE");
    serve->add_flag("--plain-http", arguments.plainHttp,
                    "Serve plain HTTP on an address other than loopback (without TLS, it is refused)");
    serve
        ->add_option("--trusted-proxy", arguments.trustedProxies,
                     "A proxy in front of this server whose connections begin with a PROXY protocol v2 header naming "
                     "the player's address (again for each)")
        ->type_name("ADDRESS");
    serve->add_option("--residents", arguments.residents, "How many simulated players a new world is seeded with")
        ->type_name("N")
        ->capture_default_str();
    serve->add_flag("--lift-limits", arguments.liftLimits,
                    "No limit on attempts per address or requests per player, for load tests on one machine");
    serve->add_flag("--pinned-clock", arguments.pinnedClock,
                    "For tests: the calendar stands still at the time that `clock set` pins, shared by every instance");
    // An empty group name keeps an option out of CLI11's help while it still works; the same goes
    // for the next one.
    serve->add_flag("--frames-on-stdio", arguments.framesOnStdio)->group("");
    serve->add_option("--stdio-connections", arguments.stdioConnections)->group("");
    serve
        ->add_option("--metrics-listen", arguments.metricsListen,
                     fmt::format("Where GET /metrics is served, plain HTTP: {} unless set, \"\" for nowhere",
                                 arguments.metricsListen.value_or("")))
        ->type_name("HOST:PORT")
        ->capture_default_str();
    serve
        ->add_option("--lame-duck", arguments.lameDuckSeconds,
                     "At SIGTERM, how long /readyz answers 503 while the server serves on, before it drains")
        ->type_name("SECONDS")
        ->capture_default_str();
    serve->add_option("--drain-time", arguments.drainSeconds, "How long a drain waits for the last sockets to close")
        ->type_name("SECONDS")
        ->capture_default_str();
    serve->add_option("--workers", arguments.workers, "The threads that run the requests of sockets")
        ->type_name("N")
        ->capture_default_str();
    serve
        ->add_option("--queue", arguments.queue,
                     "Sockets whose requests may wait for the threads, beyond which: busy (0: as many as the files "
                     "that the process may hold open)")
        ->type_name("N")
        ->capture_default_str();
    serve->add_option("--io-threads", arguments.ioThreads, "The threads that carry the sockets' bytes")
        ->type_name("N")
        ->capture_default_str();
    serve->add_option("--post-workers", arguments.postWorkers, "The threads that run POST /v1/OPERATION")
        ->type_name("N")
        ->capture_default_str();
    serve->add_option("--post-queue", arguments.postQueue, "POST requests that may wait for them, beyond which: busy")
        ->type_name("N")
        ->capture_default_str();
    serve
        ->add_option("--connections-per-address", arguments.connectionsPerAddress,
                     "Sockets that one address may hold open at once")
        ->type_name("N")
        ->capture_default_str();
    serve
        ->add_option("--listeners-per-socket", arguments.listenersPerSocket,
                     "Listeners of the realtime tree that one socket may hold at once")
        ->type_name("N")
        ->capture_default_str();
    serve
        ->add_option("--listeners-per-player", arguments.listenersPerPlayer,
                     "Listeners of the realtime tree that one player may hold at once on this instance")
        ->type_name("N")
        ->capture_default_str();
    // No default can be captured from an empty optional, so the help text names the two that
    // apply.
    serve
        ->add_option("--db-connections", arguments.dbConnections,
                     fmt::format("The database connections that reads and jobs share at most, beside the writer's: "
                                 "{} for PostgreSQL and {} for SQLite unless set",
                                 db::DefaultPostgresConnections, db::DefaultSqliteReaders))
        ->type_name("N");
    serve->add_option("--hash-workers", arguments.hashWorkers, "The threads that check and make passwords' hashes")
        ->type_name("N")
        ->capture_default_str();
    serve->add_option("--hash-queue", arguments.hashQueue, "Sign-ins that may wait for them, beyond which: busy")
        ->type_name("N")
        ->capture_default_str();
    serve
        ->add_option("--header-time", arguments.headerSeconds,
                     "How long a request's header may take to come, and an idle HTTP connection stays open")
        ->type_name("SECONDS")
        ->capture_default_str();
    serve
        ->add_option("--idle-time", arguments.idleSeconds,
                     "A socket silent this long is pinged, and closed when the ping is not answered")
        ->type_name("SECONDS")
        ->capture_default_str();
    serve
        ->add_option("--send-queue", arguments.sendQueueFrames,
                     "Answers and events waiting to go out to one socket, beyond which its client is dropped")
        ->type_name("N")
        ->capture_default_str();
    serve->add_option("--send-queue-bytes", arguments.sendQueueBytes, "The same, in bytes")
        ->type_name("N")
        ->capture_default_str();
    // The check covers values from the file as well, so that a reload with a misspelt level is
    // refused as a whole and LevelOf never has to guess.
    serve->add_option("--log-level", arguments.logLevel, "The least level of the lines logged")
        ->check(CLI::IsMember({"info", "warning", "error"}))
        ->type_name("info|warning|error")
        ->capture_default_str();
    // Says in words what LiveSettings holds in code: a setting that joins or leaves that list
    // needs this text looked at too.
    serve->footer("SIGHUP reads the certificate, the command line and the --config file again. The log level, the "
                  "lame-duck and drain periods, the time-outs, the limits per address and socket, the queues' bounds "
                  "and the trusted proxies change at once; the log says which of the other changes need a restart. "
                  "GET /readyz and GET /livez answer on --listen and on --metrics-listen, where no PROXY header is "
                  "read.");
    serve
        ->add_option("--outgoing-bytes", arguments.outgoingBytes,
                     "Bytes waiting to go out to all the sockets together, beyond which those holding the most are "
                     "dropped")
        ->type_name("N")
        ->capture_default_str();
    // What one player may keep (docs/backend.md).
    for (const auto& [name, bound, help] :
         {std::tuple{"--user-record-bytes", &arguments.bounds.userRecordBytes, "The bytes of a users/<id> record"},
          std::tuple{"--team-record-bytes", &arguments.bounds.teamRecordBytes, "The bytes of a groups/<gid> record"},
          std::tuple{"--message-bytes", &arguments.bounds.messageBytes, "The bytes of a team's message"},
          std::tuple{"--push-list-children", &arguments.bounds.pushListChildren,
                     "The children of a node inside a record that pushes add to"},
          std::tuple{"--user-data-keys", &arguments.bounds.userDataKeys, "The keys of a player's user data"},
          std::tuple{"--user-data-bytes", &arguments.bounds.userDataBytes,
                     "The bytes of a player's user data, keys and values"}})
        serve->add_option(name, *bound, help)->type_name("N")->capture_default_str()->group("Bounds");
    serve
        ->add_option("--tree-write-kib", arguments.bounds.treeWriteKiB,
                     "The KiB of the tree's records that one player may write at once")
        ->type_name("N")
        ->capture_default_str()
        ->group("Bounds");
    serve
        ->add_option("--tree-write-kib-per-second", arguments.bounds.treeWriteKiBPerSecond,
                     "The same, a second once those are spent")
        ->type_name("N")
        ->capture_default_str()
        ->group("Bounds");
    // The one bound here that CheckServeOptions has to convert from a signed type before it
    // compares it.
    serve
        ->add_option("--groups-per-day", arguments.bounds.groupsMadePerDay, "The groups that one player makes in a day")
        ->type_name("N")
        ->capture_default_str()
        ->group("Bounds");

    command("migrate", "Bring the database's schema up to date, making the world if there is none",
            [&] { return Migrate(arguments); });

    // A command of two kinds: alone, or with a player, it lists; with `show` or `delete` it leaves
    // the work to them. That is why it does not require a subcommand, and why RunProgram's own
    // check of the words stops at it.
    CLI::App* players = program.add_subcommand("players", "List the players who have logged in, one a line under a "
                                                          "header; show or delete one");
    // Called after the callbacks of `show` and `delete`, which have set what to run.
    players->final_callback([&run, players, &arguments] {
        // `run` already holds the action of the subcommand; setting it here would replace a
        // deletion or a display with the list.
        if (!players->get_subcommands().empty())
            return;
        run = [&] {
            // The database that OpenWorld returns is a temporary: it lives until the end of this
            // whole statement, so through the call that uses it, and is closed right after, also
            // when Check throws. The other commands rely on the same.
            Check(admin::ListPlayers(*OpenWorld(arguments, false), arguments.listResidents, arguments.json,
                                     arguments.who, std::cout));
            return 0;
        };
    });
    players->add_option("PLAYER", arguments.who, "Only the player of this id or account name");
    players->add_flag("--residents", arguments.listResidents, "List the simulated players instead");
    players->add_flag("--json", arguments.json, "As a JSON array");
    CLI::App* show = players->add_subcommand("show", "One player's account, devices, last login, data and inbox");
    show->add_option("PLAYER", arguments.player, "The player's id or account name")->required();
    show->final_callback([&] {
        run = [&] {
            Check(admin::ShowPlayer(*OpenWorld(arguments, false), arguments.player, std::cout));
            return 0;
        };
    });
    CLI::App* erase =
        players->add_subcommand("delete", "Remove one player and everything kept about them, as they may ask");
    erase->add_option("PLAYER", arguments.player, "The player's id or account name")->required();
    erase->add_option("--email", arguments.email, "Remove the feedback sent from this address too")
        ->type_name("ADDRESS");
    erase->add_flag("--yes", arguments.yes, "Delete: nothing is removed without it");
    erase->final_callback([&] {
        run = [&] {
            // Asked when the command runs and before the world is opened, so that the message can
            // name the player and nothing has been touched.
            if (!arguments.yes)
                throw Refusal{fmt::format("players delete removes {} for good: add --yes", arguments.player), BadUsage};
            Check(admin::DeletePlayer(*OpenWorld(arguments, false), arguments.player, arguments.email, std::cout));
            return 0;
        };
    });

    CLI::App* inbox = program.add_subcommand("inbox", "The players' inboxes");
    inbox->require_subcommand(1);
    CLI::App* grant = inbox->add_subcommand("grant", "Add coins or boosters to a player's inbox");
    grant->final_callback([&] {
        // All the grants are read before the world is opened: with `Coin=50` and a second one that
        // cannot be read, the command stops and the coins are not given either.
        run = [&] {
            admin::Grants grants;
            for (const std::string& text : arguments.grants) {
                Result<std::pair<std::string, std::int64_t>> parsed = admin::ParseGrant(text);
                if (!parsed)
                    throw Refusal{parsed.Message(), BadUsage};
                grants.push_back(*std::move(parsed));
            }
            Check(admin::GrantInbox(*OpenWorld(arguments, false), RealNow(), arguments.player, grants,
                                    arguments.message));
            return 0;
        };
    });
    grant->add_option("PLAYER", arguments.player, "The player's id")->required();
    grant
        ->add_option("NAME=COUNT", arguments.grants,
                     "What to add: Coin, NumberHintFree, NumberFirecrackFree, NumberBulleyesFree or NumberBeesFree")
        ->required();
    grant->add_option("--message", arguments.message, "The message the player reads with it")->type_name("TEXT");

    // Makes two commands of the same shape from one body. `titleData` is true for title-data and
    // false for config, and goes along to the admin functions, which serve both.
    for (const bool titleData : {true, false}) {
        CLI::App* shared = program.add_subcommand(
            titleData ? "title-data" : "config", titleData ? "The features' configuration texts" : "The remote values");
        shared->require_subcommand(1);
        CLI::App* get = shared->add_subcommand("get", "Print the value of KEY");
        get->add_option("KEY", arguments.key)->required();
        // `titleData` is captured by value in both lambdas: it is the loop's variable and is gone
        // when the action runs, long after the loop. The rest is captured by reference and belongs
        // to RunProgram or ReadSettings.
        get->final_callback([&, titleData] {
            run = [&, titleData] {
                Check(admin::GetShared(*OpenWorld(arguments, false), titleData, arguments.key, std::cout));
                return 0;
            };
        });
        CLI::App* set = shared->add_subcommand(
            "set", titleData ? "Set KEY from FILE, or from standard input; it stays over the authored data"
                             : "Set KEY to VALUE; it stays over the authored value");
        set->add_option("KEY", arguments.key)->required();
        if (titleData)
            set->add_option("FILE", arguments.value, "A file holding the value")->check(CLI::ExistingFile);
        else
            set->add_option("VALUE", arguments.value)->required();
        set->final_callback([&, titleData] {
            run = [&, titleData] {
                std::string value;
                if (!titleData) {
                    // VALUE is required for config, so the optional holds something here; for
                    // title-data, FILE may be left out, and the next two branches tell the cases
                    // apart.
                    value = *arguments.value;
                } else if (arguments.value) {
                    // Opened as binary so that line ends reach the world unchanged on any
                    // platform.
                    std::ifstream in(*arguments.value, std::ios::binary);
                    if (in)
                        value = ReadAll(in);
                    // ReadAll works on the buffer, and reaching the end that way does not mark the
                    // stream as failed. So a failed stream means a file that did not open, and a
                    // complete read, even of an empty file, passes.
                    if (!in || in.bad())
                        throw Refusal{fmt::format("cannot read {}", *arguments.value), BadUsage};
                } else {
                    // Reads to the end of the input, so at a terminal the command waits until the
                    // operator ends it.
                    value = ReadAll(std::cin);
                }
                // Read before the world is opened, so an installation without its files is
                // reported with the world untouched.
                const admin::Authored authored = Authoring();
                Check(admin::SetShared(*OpenWorld(arguments, false), authored, titleData, arguments.key, value));
                return 0;
            };
        });
        shared
            ->add_subcommand("list", titleData ? "Every key, and whether the operator set it"
                                               : "Every key, whether the operator set it, and its value")
            ->final_callback([&, titleData] {
                run = [&, titleData] {
                    // A copy of the program without its files still lists what the world holds.
                    const Result<admin::Authored> authored = admin::ReadAuthored(Resources::Folder() / "services");
                    // A null pointer stands for authored data that could not be read.
                    Check(admin::ListShared(*OpenWorld(arguments, false), authored ? &*authored : nullptr, titleData,
                                            std::cout));
                    return 0;
                };
            });
        CLI::App* unset = shared->add_subcommand("unset", "Put KEY back to the authored value");
        unset->add_option("KEY", arguments.key)->required();
        // Shares its field with serve's option of the same name. That causes no clash, as one
        // command line runs one command.
        if (titleData)
            unset->add_option("--public-url", arguments.publicUrl, "The server's, for title data with event pictures")
                ->type_name("URL");
        unset->final_callback([&, titleData] {
            run = [&, titleData] {
                const admin::Authored authored = Authoring();
                Check(admin::UnsetShared(*OpenWorld(arguments, false), authored, titleData, arguments.key,
                                         arguments.publicUrl, Resources::FindFolder("events")));
                return 0;
            };
        });
    }

    command("events", "Print each analytics event's name and how many came", [&] {
        Check(admin::ListEvents(*OpenWorld(arguments, false), std::cout));
        return 0;
    });

    CLI::App* clock = program.add_subcommand("clock", "The calendar of servers started with --pinned-clock");
    clock->require_subcommand(1);
    clock->add_subcommand("get", "Print the pinned time, in UTC")->final_callback([&] {
        run = [&] {
            Check(admin::GetPinnedTime(*OpenWorld(arguments, false), std::cout));
            return 0;
        };
    });
    CLI::App* pin = clock->add_subcommand("set", "Pin the time to TIME, in UTC");
    // One operand, and so it needs quotes in a shell because of the space between date and time.
    // Being required, it can be read from the optional below without a test.
    pin->add_option("TIME", arguments.value, "\"2027-01-05 10:00\" or \"2027-01-05 10:00:30\"")->required();
    pin->final_callback([&] {
        run = [&] {
            Check(admin::SetPinnedTime(*OpenWorld(arguments, false), *arguments.value));
            return 0;
        };
    });

    CLI::App* backup =
        command("backup", "Copy the whole world, while it serves, into FILE (a database of the SQLite kind)", [&] {
            std::error_code error;
            // Refused before the world is opened, so an earlier backup is not written over.
            if (std::filesystem::exists(arguments.file, error))
                throw Refusal{fmt::format("the backup file {} is there already", arguments.file), BadUsage};
            Check(OpenWorld(arguments, false)->Backup(arguments.file));
            return 0;
        });
    backup->add_option("FILE", arguments.file)->required();
    backup->footer("A PostgreSQL world may also be kept with PostgreSQL's own pg_dump and pg_restore; restore takes "
                   "only the files that backup makes.");
    CLI::App* restore =
        command("restore", "Replace the whole world with the backup in FILE; no server may serve it meanwhile", [&] {
            // A SQLite world that the restore makes is removed again when the restore fails.
            std::string_view address = arguments.database;
            // Any address without "://" is a path, with or without the prefix, as in OpenWorld.
            const bool sqlite = address.find("://") == std::string_view::npos;
            if (address.starts_with("sqlite:"))
                address.remove_prefix(7);
            std::error_code error;
            // Has to be asked before OpenWorld, which may create the file: afterwards a new world
            // could not be told from one that was there before, and only a new one may be removed.
            const bool made = sqlite && !std::filesystem::exists(address, error);
            // Declared outside the block, whose end closes the database. The result outlives it,
            // so that the files are removed only after nothing holds them open any more.
            Status restored;
            {
                // Replacing a world under a serving instance would lose what it writes and leave its caches wrong:
                // the restore refuses while a lease holds.
                const std::unique_ptr<db::Database> world = OpenWorld(arguments, true);
                restored = db::Restore(*world, arguments.file, RealNow());
            }
            // The suffixes are those of the files that SQLite keeps beside a database: the
            // write-ahead log, its shared memory and the rollback journal. Left behind, they could
            // be taken for part of a later database at the same path. Removing one that is not
            // there is no error, and a world that was there before is never removed.
            if (!restored && made)
                for (const char* suffix : {"", "-wal", "-shm", "-journal"})
                    std::filesystem::remove(std::string(address) + suffix, error);
            Check(restored);
            return 0;
        });
    restore->add_option("FILE", arguments.file)->required()->check(CLI::ExistingFile);
}

/// The names of a command's own commands: "list, get, set or unset".
std::string Commands(CLI::App& command)
{
    std::string names;
    // The filter that accepts all is needed: without one CLI11 returns only the subcommands that
    // were parsed, which is none at this point.
    const std::vector<CLI::App*> subs = command.get_subcommands([](CLI::App*) { return true; });
    // Nothing goes before the first name, " or " before the last and a comma before those between.
    // The first is tested first, so a single name stands alone and two read `get or set`.
    for (std::size_t index = 0; index < subs.size(); ++index)
        names += (index == 0 ? "" : index + 1 == subs.size() ? " or " : ", ") + subs[index]->get_name();
    return names;
}

/// What a command line or file that could not be read says, in one line.
std::string ParseFailure(const CLI::ParseError& error)
{
    // A misspelt key of the file, or one of serve's above its section.
    const std::string_view extra = "INI was not able to parse ";
    // Depends on how CLI11 words the error, whose text after this beginning is the key: a key
    // `workrs` gives `--config: workrs is not an option; ...`. Should the wording differ, the
    // library's own text is returned below.
    if (const std::string_view what = error.what(); what.starts_with(extra))
        return fmt::format("--config: {} is not an option; serve's go under [serve], db above them",
                           what.substr(extra.size()));
    return error.what();
}

/// Every option's text: what the command line or the file said, or else its default.
std::map<std::string, std::string> OptionTexts(const CLI::App& command)
{
    std::map<std::string, std::string> texts;
    for (const CLI::Option* option : command.get_options()) {
        // The long name without its dashes. It serves as the key that a reload looks up in
        // LiveSettings.
        const std::string name = option->get_single_name();
        // Neither is a setting of the server; ReadSettings keeps the file's name by itself.
        if (name.empty() || name == "help" || name == "config")
            continue;
        std::string text;
        // Several values make one text with spaces between, so that adding, removing or reordering
        // a trusted proxy shows as a change.
        for (const std::string& result : option->results())
            text += (text.empty() ? "" : " ") + result;
        // The count also covers values from the file. An option left out that has no captured
        // default gives an empty text, which Reload shows as `""`.
        texts[name] = option->count() > 0 ? text : option->get_default_str();
    }
    return texts;
}

Reading ReadSettings()
{
    // A new App and new Arguments each time, so that a key removed from the file goes back to its
    // default and does not keep the value of the last reading.
    CLI::App program;
    Reading reading;
    std::function<int()> run;
    Describe(program, reading.arguments, run);
    try {
        // The words are those of the start, so what can differ between two readings is the file
        // that CLI11 reads along with them. `run` is filled as well, but not called.
        program.parse(commandLine.argc, commandLine.argv);
    } catch (const CLI::ParseError& error) {
        // RunProgram has already parsed this command line once, so a failure here points to a file
        // that has changed. It becomes a Refusal, which is what Reload catches in order to keep
        // the old settings.
        throw Refusal{ParseFailure(error)};
    }
    reading.texts = OptionTexts(program);
    // The options before the command, such as `db`, and those of serve go into one map; serve's
    // text is the one kept should a name occur in both.
    for (auto& [name, text] : OptionTexts(*program.get_subcommand("serve")))
        reading.texts[name] = text;
    if (const CLI::Option* config = program.get_config_ptr(); config && config->count() > 0)
        reading.configFile = config->as<std::string>();
    return reading;
}

int RunProgram(int argc, char** argv)
{
    // Must come before the action is run, as Serve reads the settings again from here.
    commandLine = {.argc = argc, .argv = argv};
    CLI::App program("The backend of Quorvel Ravud: the shared world, and the operator's commands on it.",
                     "quorvel-server");
    // Declared in this function because the lambdas that Describe makes refer to both, and `run`
    // is called at its end.
    Arguments arguments;
    std::function<int()> run;
    Describe(program, arguments, run);
    // CLI11 would only say that a subcommand is required: the command that is not one, or that lacks one, is named.
    bool asksHelp = false;
    CLI::App* current = &program;
    // Goes down the tree of commands one word at a time, without parsing options. For `inbox grant
    // PLAYER Coin=50`, `current` becomes inbox and then grant; grant needs no command of its own,
    // so the words after it are passed over as operands.
    for (int index = 1; index < argc; ++index) {
        const std::string_view word = argv[index];
        asksHelp = asksHelp || word == "--help" || word == "-h" || word == "--version";
        // These two take the next word as their value, which would otherwise be looked up as a
        // command. Written as `--db=ADDRESS` it is one word and falls under the dash test below.
        if (word == "--db" || word == "--config") {
            ++index;
            continue;
        }
        // A command that can do without a subcommand ends the descent: in `players show PLAYER`
        // neither later word is looked up, and CLI11 sorts them out.
        if (word.starts_with("-") || current->get_require_subcommand_min() == 0)
            continue;
        const std::vector<CLI::App*> commands =
            current->get_subcommands([&](CLI::App* command) { return command->check_name(std::string(word)); });
        // Only a word at the top is called unknown to the program itself; further down the message
        // names the command that was reached and lists what it has.
        if (commands.empty() && current == &program) {
            std::fprintf(stderr, "quorvel-server: %s is not a command of quorvel-server (see --help)\n", argv[index]);
            return BadUsage;
        }
        if (commands.empty()) {
            std::fprintf(stderr, "quorvel-server: %s is not a command of %s, whose are %s (see %s --help)\n",
                         argv[index], current->get_name().c_str(), Commands(*current).c_str(),
                         current->get_name().c_str());
            return BadUsage;
        }
        current = commands.front();
    }
    // No command was found among the words. A request for help or for the version goes on to
    // CLI11, which answers it without a command.
    if (current == &program && !asksHelp) {
        std::fprintf(stderr, "quorvel-server: give a command: %s (see --help)\n", Commands(program).c_str());
        return BadUsage;
    }
    // The command was found but needs one of its own, as with `inbox` alone.
    if (current->get_require_subcommand_min() > 0 && !asksHelp) {
        std::fprintf(stderr, "quorvel-server: %s needs one of its commands: %s (see %s --help)\n",
                     current->get_name().c_str(), Commands(*current).c_str(), current->get_name().c_str());
        return BadUsage;
    }
    try {
        // Success is a kind of ParseError that CLI11 throws for --help and --version, so it has to
        // be caught first; exit prints the text and gives the status to return.
        program.parse(argc, argv);
    } catch (const CLI::Success& helpOrVersion) {
        return program.exit(helpOrVersion);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "quorvel-server: %s (see --help)\n", ParseFailure(error).c_str());
        return BadUsage;
    }
    try {
        // Set by now: parsing succeeds only with a command given, and its callback has left the
        // action here. It runs outside the try block of the parser, so that its failures are not
        // reported as a wrong command line.
        return run();
    } catch (const Refusal& refusal) {
        std::fprintf(stderr, "quorvel-server: %s\n", refusal.message.c_str());
        return refusal.status;
    }
}

} // namespace
} // namespace quorvel::server

int main(int argc, char** argv)
{
    // The last resort for exceptions of the standard library and others derived from
    // std::exception, such as one that a command does not expect. They end in one line and status
    // 1 instead of std::terminate.
    try {
        return quorvel::server::RunProgram(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quorvel-server: %s\n", error.what());
        return 1;
    }
}
