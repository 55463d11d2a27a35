#include "engine/storage/Resources.h"
#include "server/Context.h"
#include "server/Server.h"
#include "server/admin/Admin.h"
#include "server/db/Backup.h"
#include "server/db/Migrations.h"
#include "server/net/Net.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <thread>

namespace quorvel::server {
namespace {

constexpr int Failed = 1;
constexpr int BadUsage = 2;

/// A command that cannot go on: its one line, and the status to exit with.
struct Refusal {
    std::string message;
    int status = Failed;
};

struct Arguments {
    std::string database = "sqlite:quorvel-world.sqlite3";
    // serve
    std::string listen = "127.0.0.1:8480";
    std::optional<std::string> publicUrl;
    std::optional<std::string> tlsCert;
    std::optional<std::string> tlsKey;
    bool plainHttp = false;
    std::vector<std::string> trustedProxies;
    int residents = ServerOptions{}.residents;
    bool framesOnStdio = false;
    bool liftLimits = false;
    bool pinnedClock = false;
    // players
    bool listResidents = false;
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

/// The database, which must be there already (but for `serve`, `migrate` and `restore`, which make a new one) and at
/// this program's schema.
std::unique_ptr<db::Database> OpenWorld(const Arguments& arguments, bool mayMake)
{
    std::string_view address = arguments.database;
    const bool postgres = address.starts_with("postgresql://") || address.starts_with("postgres://");
    if (!postgres && !mayMake && address.find("://") == std::string_view::npos) {
        if (address.starts_with("sqlite:"))
            address.remove_prefix(7);
        std::error_code error;
        if (!address.empty() && !std::filesystem::is_regular_file(address, error))
            throw Refusal{fmt::format("there is no database at {}", address), BadUsage};
    }
    Result<std::unique_ptr<db::Database>> opened = db::Open(arguments.database);
    if (!opened)
        throw Refusal{opened.Message(), BadUsage};
    std::unique_ptr<db::Database> database = *std::move(opened);
    if (!mayMake) {
        const Result<int> schema = db::SchemaOf(*database);
        if (!schema)
            throw Refusal{schema.Message(), BadUsage};
        if (*schema != db::LatestSchema())
            throw Refusal{fmt::format("the database has schema {}, this quorvel-server {}: run quorvel-server migrate",
                                      *schema, db::LatestSchema()),
                          BadUsage};
    }
    return database;
}

void Check(const Status& status)
{
    if (!status)
        throw Refusal{status.Message()};
}

void CheckServeOptions(const Arguments& arguments)
{
    const std::size_t colon = arguments.listen.rfind(':');
    const std::string port = colon == std::string::npos ? "" : arguments.listen.substr(colon + 1);
    if (colon == 0 || port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(port) > 65535)
        throw Refusal{fmt::format("--listen {} is not HOST:PORT", arguments.listen), BadUsage};
    if (arguments.tlsCert.has_value() != arguments.tlsKey.has_value())
        throw Refusal{"--tls-cert and --tls-key go together", BadUsage};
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
}

/// Each line of standard input a frame from one client, each answer a line of standard output; the end of the input
/// ends the serving. For tests that drive the program itself without a network.
std::thread ServeFrames(Server& server)
{
    static std::mutex output;
    std::shared_ptr<Connection> connection = server.Connect("127.0.0.1", [](std::string frame) {
        const std::scoped_lock lock(output);
        std::fwrite(frame.data(), 1, frame.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
    return std::thread([connection] {
        std::string line;
        while (std::getline(std::cin, line))
            connection->Receive(line);
        // To the process, not this thread, so that the wait in Serve hears it.
        kill(getpid(), SIGTERM);
    });
}

int Serve(const Arguments& arguments)
{
    CheckServeOptions(arguments);
    // The signals are waited for below; every thread started from here on leaves them to that wait.
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGTERM);
    sigaddset(&stopping, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);

    ServerOptions options;
    options.database = arguments.database;
    options.residents = arguments.residents;
    options.authored = Resources::FindFolder("services");
    options.pictures = Resources::FindFolder("events");
    // Players fetch the event pictures where they reach the server; by default, where it listens.
    options.publicUrl = arguments.publicUrl.value_or((arguments.tlsCert ? "https://" : "http://") + arguments.listen);
    options.liftAttemptLimits = arguments.liftLimits;
    options.pinnedClock = arguments.pinnedClock;
    options.log = ServerLog([](std::string_view line) {
        static std::mutex mutex;
        const std::scoped_lock lock(mutex);
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    Result<std::unique_ptr<Server>> started = Server::Start(options);
    if (!started)
        throw Refusal{started.Message(), BadUsage};
    const std::unique_ptr<Server> server = *std::move(started);

    std::thread frames;
    std::unique_ptr<net::HttpServer> front;
    if (arguments.framesOnStdio) {
        frames = ServeFrames(*server);
    } else {
        net::NetOptions network{.listen = arguments.listen, .plainHttp = arguments.plainHttp};
        network.trustedProxies = arguments.trustedProxies;
        if (arguments.tlsCert && arguments.tlsKey) {
            network.tlsCertificate = *arguments.tlsCert;
            network.tlsKey = *arguments.tlsKey;
        }
        Result<std::unique_ptr<net::HttpServer>> listening = net::HttpServer::Start(*server, std::move(network));
        if (!listening)
            throw Refusal{listening.Message()};
        front = *std::move(listening);
    }
    int signal = 0;
    sigwait(&stopping, &signal);
    // No new sockets; every request taken is answered; then the sockets close.
    if (front)
        front->Drain();
    server->Stop();
    if (frames.joinable())
        frames.detach();
    return 0;
}

int Migrate(const Arguments& arguments)
{
    const std::unique_ptr<db::Database> database = OpenWorld(arguments, true);
    Check(db::Migrate(*database));
    std::printf("schema %d\n", db::LatestSchema());
    return 0;
}

std::string ReadAll(std::istream& in)
{
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Describe(CLI::App& program, Arguments& arguments, std::function<int()>& run)
{
    program.set_version_flag("--version", "quorvel-server " QUORVEL_VERSION);
    program.require_subcommand(1);
    // --db may come after the command too.
    program.fallthrough();
    program.add_option("--db", arguments.database, "The world's database: sqlite:PATH or postgresql://...")
        ->type_name("ADDRESS")
        ->capture_default_str();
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
    serve->add_flag("--frames-on-stdio", arguments.framesOnStdio)->group("");

    command("migrate", "Bring the database's schema up to date, making the world if there is none",
            [&] { return Migrate(arguments); });

    CLI::App* players = command("players", "List the players who have logged in, one a line, the id first", [&] {
        Check(admin::ListPlayers(*OpenWorld(arguments, false), arguments.listResidents, std::cout));
        return 0;
    });
    players->add_flag("--residents", arguments.listResidents, "List the simulated players instead");

    CLI::App* inbox = program.add_subcommand("inbox", "The players' inboxes");
    inbox->require_subcommand(1);
    CLI::App* grant = inbox->add_subcommand("grant", "Add coins or boosters to a player's inbox");
    grant->final_callback([&] {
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

    for (const bool titleData : {true, false}) {
        CLI::App* shared = program.add_subcommand(
            titleData ? "title-data" : "config", titleData ? "The features' configuration texts" : "The remote values");
        shared->require_subcommand(1);
        CLI::App* get = shared->add_subcommand("get", "Print the value of KEY");
        get->add_option("KEY", arguments.key)->required();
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
                    value = *arguments.value;
                } else if (arguments.value) {
                    std::ifstream in(*arguments.value, std::ios::binary);
                    if (in)
                        value = ReadAll(in);
                    if (!in || in.bad())
                        throw Refusal{fmt::format("cannot read {}", *arguments.value), BadUsage};
                } else {
                    value = ReadAll(std::cin);
                }
                Check(admin::SetShared(*OpenWorld(arguments, false), titleData, arguments.key, value));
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
            Check(db::Restore(*OpenWorld(arguments, true), arguments.file));
            return 0;
        });
    restore->add_option("FILE", arguments.file)->required()->check(CLI::ExistingFile);
}

int RunProgram(int argc, char** argv)
{
    CLI::App program("The backend of Quorvel Ravud: the shared world, and the operator's commands on it.",
                     "quorvel-server");
    Arguments arguments;
    std::function<int()> run;
    Describe(program, arguments, run);
    try {
        program.parse(argc, argv);
    } catch (const CLI::Success& helpOrVersion) {
        return program.exit(helpOrVersion);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "quorvel-server: %s (see --help)\n", error.what());
        return BadUsage;
    }
    try {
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
    try {
        return quorvel::server::RunProgram(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quorvel-server: %s\n", error.what());
        return 1;
    }
}
