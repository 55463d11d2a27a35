/*
 * Starts a private dbus-daemon in a temporary folder and answers on it as the desktop's
 * notification service. A thread of its own owns the bus connection and runs the handlers, which
 * write down what they receive; the test reads copies of those records and queues clicks from its
 * own thread, with one mutex between them. Two small shell scripts take the place of the service
 * manager's commands, and their logs are read back by Calls.
 */
#include "support/NotificationService.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quorvel {
namespace {

constexpr const char* Path = "/org/freedesktop/Notifications";
constexpr const char* Interface = "org.freedesktop.Notifications";

void WriteStandIn(const std::filesystem::path& file)
{
    // The log lies beside the script, under its name plus .log. Called with "start" and "game",
    // the script appends the lines "start" and "game" and then a blank one, which is what Calls
    // splits on.
    std::ofstream(file) << "#!/bin/sh\nfor argument in \"$@\"; do printf '%s\\n' \"$argument\"; done >>\"$0.log\"\n"
                           "echo >>\"$0.log\"\n";
    // A new file is not executable by default, and the script has to be run as a command.
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

// What the handlers get as userdata. The pointers lead to the service's own members, which the
// mutex guards; the counter is used on the bus thread alone and needs no lock.
struct Recorder {
    std::mutex* mutex;
    std::vector<NotificationService::Shown>* received;
    std::vector<std::uint32_t>* closed;
    std::uint32_t nextId = 1;
};

int Notify(sd_bus_message* call, void* userdata, sd_bus_error*)
{
    auto& recorder = *static_cast<Recorder*>(userdata);
    const char* app = nullptr;
    std::uint32_t replaces = 0;
    const char* icon = nullptr;
    const char* summary = nullptr;
    const char* body = nullptr;
    // Reads the leading arguments and leaves the actions, hints and timeout unread. The strings
    // belong to the message, so they are copied into the record before the handler returns.
    if (const int read = sd_bus_message_read(call, "susss", &app, &replaces, &icon, &summary, &body); read < 0)
        return read;
    // Ids count up from 1 whatever `replaces` holds, so an update appears in Received as a further
    // entry with a new id.
    const std::uint32_t id = recorder.nextId++;
    {
        std::lock_guard lock(*recorder.mutex);
        recorder.received->push_back({id, summary, body});
    }
    return sd_bus_reply_method_return(call, "u", id);
}

int CloseNotification(sd_bus_message* call, void* userdata, sd_bus_error*)
{
    auto& recorder = *static_cast<Recorder*>(userdata);
    std::uint32_t id = 0;
    if (const int read = sd_bus_message_read(call, "u", &id); read < 0)
        return read;
    {
        std::lock_guard lock(*recorder.mutex);
        recorder.closed->push_back(id);
    }
    // Reason 3 means closed by a call to CloseNotification. The id is not compared with those
    // handed out, so an unknown one is recorded and signalled just the same.
    sd_bus_emit_signal(sd_bus_message_get_bus(call), Path, Interface, "NotificationClosed", "uu", id, 3u);
    return sd_bus_reply_method_return(call, "");
}

int GetCapabilities(sd_bus_message* call, void*, sd_bus_error*)
{
    return sd_bus_reply_method_return(call, "as", 2, "body", "actions");
}

int GetServerInformation(sd_bus_message* call, void*, sd_bus_error*)
{
    return sd_bus_reply_method_return(call, "ssss", "test-notifications", "quorvel", "1", "1.2");
}

// sd-bus compares a call's signature with the one given here before it runs the handler, so the
// read formats in the handlers must stay a prefix of these.
const sd_bus_vtable Methods[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", Notify, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("CloseNotification", "u", "", CloseNotification, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetCapabilities", "", "as", GetCapabilities, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetServerInformation", "", "ssss", GetServerInformation, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_SIGNAL("ActionInvoked", "us", 0),
    SD_BUS_SIGNAL("NotificationClosed", "uu", 0),
    SD_BUS_VTABLE_END,
};

} // namespace

NotificationService::NotificationService()
{
    // The scripts are written before the check for dbus-daemon, so they work even when the service
    // is not ready.
    WriteStandIn(SystemdRun());
    WriteStandIn(Systemctl());
    if (access("/usr/bin/dbus-daemon", X_OK) != 0)
        return;
    const std::filesystem::path socket = folder.Path() / "bus";
    const std::filesystem::path config = folder.Path() / "bus.conf";
    std::ofstream(config) << "<busconfig><type>session</type><listen>unix:path=" << socket.string()
                          << "</listen><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                             "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
    std::string configOption = "--config-file=" + config.string();
    char program[] = "/usr/bin/dbus-daemon";
    // Without forking, the daemon stays a direct child under the spawned process id, which the
    // destructor needs to stop it and wait for it.
    char noFork[] = "--nofork";
    char* const arguments[] = {program, configOption.data(), noFork, nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int error = posix_spawn(&daemon, program, &quiet, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (error)
        throw std::runtime_error("cannot start dbus-daemon");
    // The socket appears some time after the spawn, and nobody can connect before that.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(socket) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Set before the thread starts, because Serve reads it without a lock. From here on IsReady is
    // true.
    address = "unix:path=" + socket.string();
    server = std::thread([this] { Serve(); });
    // The service owns its name before the test asks for it.
    for (int tries = 0; tries < 500; ++tries) {
        sd_bus* probe = nullptr;
        if (sd_bus_new(&probe) >= 0 && sd_bus_set_address(probe, address.c_str()) >= 0 &&
            sd_bus_set_bus_client(probe, 1) >= 0 && sd_bus_start(probe) >= 0) {
            // GetNameOwner fails as long as nobody owns the name. The probe has a connection of
            // its own, as the service's belongs to its thread.
            const int owned =
                sd_bus_call_method(probe, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                   "GetNameOwner", nullptr, nullptr, "s", Interface);
            sd_bus_flush_close_unref(probe);
            if (owned >= 0)
                return;
        } else {
            sd_bus_unref(probe);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    throw std::runtime_error("the test's notification service did not come up");
}

NotificationService::~NotificationService()
{
    // The service goes first, while its bus is still alive; its loop looks at the flag after a
    // wait of at most 20 ms.
    stopping = true;
    if (server.joinable())
        server.join();
    // Still -1 when no daemon was started, and kill with -1 would signal every process it may
    // reach.
    if (daemon > 0) {
        kill(daemon, SIGTERM);
        waitpid(daemon, nullptr, 0);
    }
}

void NotificationService::Serve()
{
    sd_bus* bus = nullptr;
    if (sd_bus_new(&bus) < 0 || sd_bus_set_address(bus, address.c_str()) < 0 || sd_bus_set_bus_client(bus, 1) < 0 ||
        sd_bus_start(bus) < 0) {
        sd_bus_unref(bus);
        return;
    }
    Recorder recorder{&mutex, &received, &closed};
    // The object is in place before the name is requested, so whoever finds the name can call it
    // at once. The recorder lives on this stack, as long as the loop that runs the handlers.
    sd_bus_add_object_vtable(bus, nullptr, Path, Interface, Methods, &recorder);
    sd_bus_request_name(bus, Interface, 0);
    while (!stopping) {
        std::vector<std::uint32_t> toClick;
        {
            // Takes the clicks and lets go of the lock before sd_bus_process, whose handlers lock
            // the same mutex and would otherwise deadlock.
            std::lock_guard lock(mutex);
            toClick.swap(clicks);
        }
        for (const std::uint32_t id : toClick)
            sd_bus_emit_signal(bus, Path, Interface, "ActionInvoked", "us", id, "default");
        // 0 means there was nothing to do. The wait ends after 20 ms at the latest, so that new
        // clicks and the stop flag are noticed on a quiet bus.
        if (sd_bus_process(bus, nullptr) == 0)
            sd_bus_wait(bus, 20'000);
    }
    sd_bus_flush_close_unref(bus);
}

std::vector<NotificationService::Shown> NotificationService::Received() const
{
    std::lock_guard lock(mutex);
    return received;
}

std::vector<std::uint32_t> NotificationService::ClosedIds() const
{
    std::lock_guard lock(mutex);
    return closed;
}

void NotificationService::Click(std::uint32_t serverId)
{
    std::lock_guard lock(mutex);
    // Queued for the bus thread, so the signal goes out some time after this returns.
    clicks.push_back(serverId);
}

std::vector<std::vector<std::string>> NotificationService::Calls(const std::filesystem::path& standIn) const
{
    std::vector<std::vector<std::string>> calls;
    // With no log the stream reads nothing, and the result is empty: the script has not been
    // called. A call whose blank line is not written yet is left out.
    std::ifstream log(standIn.string() + ".log");
    std::vector<std::string> call;
    for (std::string line; std::getline(log, line);) {
        if (line.empty()) {
            calls.push_back(std::move(call));
            call.clear();
        } else {
            call.push_back(line);
        }
    }
    return calls;
}

} // namespace quorvel
