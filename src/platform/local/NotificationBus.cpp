/*
 * Talks to the desktop's notification service through sd-bus. Connect opens the bus, makes sure
 * that the service answers and subscribes to two of its signals; Show and Close then make calls on
 * that connection. OnSignal gathers the signals in a list while TakeSignals or Wait lets sd-bus
 * process its messages, and TakeSignals hands the list over.
 */
#include "platform/local/NotificationBus.h"

#include <fmt/format.h>
#include <systemd/sd-bus.h>

#include <cstring>

namespace quorvel {
namespace {

constexpr const char* Service = "org.freedesktop.Notifications";
constexpr const char* Path = "/org/freedesktop/Notifications";
constexpr const char* Interface = "org.freedesktop.Notifications";
constexpr const char* AppName = "Quorvel Ravud";

// The service's own message is preferred, then the error's name. Without a bus error, the code is
// a negative errno value, hence the changed sign.
std::string Reason(int error, const sd_bus_error* busError)
{
    if (busError && sd_bus_error_is_set(busError))
        return busError->message ? busError->message : busError->name;
    return std::strerror(-error);
}

/// Frees what sd-bus hands out when the scope ends.
struct Message {
    sd_bus_message* message = nullptr;
    ~Message() { sd_bus_message_unref(message); }
};
struct BusError {
    sd_bus_error error{};
    ~BusError() { sd_bus_error_free(&error); }
};

// The userdata is the connection's list of arrived signals. Only the id at the front of the
// message is read, so an action of whatever key counts as a click. Returning 0 lets other handlers
// see the message too.
int OnSignal(sd_bus_message* message, void* userdata, sd_bus_error*)
{
    auto& arrived = *static_cast<std::vector<NotificationBus::Signal>*>(userdata);
    std::uint32_t id = 0;
    if (sd_bus_message_is_signal(message, Interface, "ActionInvoked")) {
        if (sd_bus_message_read(message, "u", &id) >= 0)
            arrived.push_back({NotificationBus::Signal::Kind::Clicked, id});
    } else if (sd_bus_message_is_signal(message, Interface, "NotificationClosed")) {
        if (sd_bus_message_read(message, "u", &id) >= 0)
            arrived.push_back({NotificationBus::Signal::Kind::Closed, id});
    }
    return 0;
}

} // namespace

std::unique_ptr<NotificationBus> NotificationBus::Connect(const std::optional<std::string>& address, std::string& why)
{
    sd_bus* bus = nullptr;
    int result = 0;
    if (address) {
        // A given address needs by hand what sd_bus_open_user does by itself; as a bus client, the
        // connection greets the bus daemon before anything else. The chain stops at the first
        // failure, whose code stays in result.
        if ((result = sd_bus_new(&bus)) >= 0 && (result = sd_bus_set_address(bus, address->c_str())) >= 0 &&
            (result = sd_bus_set_bus_client(bus, 1)) >= 0)
            result = sd_bus_start(bus);
    } else {
        result = sd_bus_open_user(&bus);
    }
    if (result < 0) {
        why = fmt::format("no session bus: {}", std::strerror(-result));
        sd_bus_unref(bus);
        return nullptr;
    }
    // From here on the object owns the bus, so the return below closes it too.
    std::unique_ptr<NotificationBus> connection(new NotificationBus(bus));
    // The service may be started on demand: asking who owns the name, or whether it can be started, tells.
    BusError error;
    Message reply;
    result =
        sd_bus_call_method(bus, Service, Path, Interface, "GetServerInformation", &error.error, &reply.message, "");
    if (result < 0) {
        why = fmt::format("no notification service: {}", Reason(result, &error.error));
        return nullptr;
    }
    // sd-bus keeps the address of the list. It stays valid when the unique_ptr is moved, because
    // the object itself stays where it is and cannot be copied.
    for (const char* member : {"ActionInvoked", "NotificationClosed"})
        sd_bus_match_signal(bus, nullptr, nullptr, Path, Interface, member, OnSignal, &connection->arrived);
    return connection;
}

NotificationBus::NotificationBus(sd_bus* bus) : bus(bus) {}

NotificationBus::~NotificationBus()
{
    sd_bus_flush_close_unref(bus);
}

std::optional<std::uint32_t> NotificationBus::Show(const std::string& title, const std::string& text, std::string& why)
{
    Message call;
    // Each step runs only while result is not negative, so the first failure reaches the check at
    // the end. The arguments must be appended in the order of the method's signature.
    int result = sd_bus_message_new_method_call(bus, &call.message, Service, Path, Interface, "Notify");
    // app_name, replaces_id, app_icon, summary, body, actions (the default one is a click on the notification),
    // hints, expire_timeout (-1: the service decides).
    if (result >= 0)
        result = sd_bus_message_append(call.message, "susss", AppName, 0u, "", title.c_str(), text.c_str());
    // The 2 counts the strings of the array: one action, as its key and its label.
    if (result >= 0)
        result = sd_bus_message_append(call.message, "as", 2, "default", "Open");
    if (result >= 0)
        result = sd_bus_message_append(call.message, "a{sv}", 0);
    if (result >= 0)
        result = sd_bus_message_append(call.message, "i", -1);
    BusError error;
    Message reply;
    if (result >= 0)
        result = sd_bus_call(bus, call.message, 0, &error.error, &reply.message);
    std::uint32_t id = 0;
    if (result >= 0)
        result = sd_bus_message_read(reply.message, "u", &id);
    if (result < 0) {
        why = Reason(result, &error.error);
        return std::nullopt;
    }
    return id;
}

void NotificationBus::Close(std::uint32_t serverId)
{
    BusError error;
    // A notification already gone is no fault.
    sd_bus_call_method(bus, Service, Path, Interface, "CloseNotification", &error.error, nullptr, "u", serverId);
}

std::vector<NotificationBus::Signal> NotificationBus::TakeSignals()
{
    // One call handles at most one message, so it is repeated until nothing is left or an error
    // comes.
    while (sd_bus_process(bus, nullptr) > 0) {
    }
    return std::exchange(arrived, {});
}

void NotificationBus::Wait(std::uint64_t microseconds)
{
    // Sleeps only if there was nothing to process: a signal handled just now is already in the
    // list, and the caller can take it at once.
    if (sd_bus_process(bus, nullptr) == 0)
        sd_bus_wait(bus, microseconds);
}

} // namespace quorvel
