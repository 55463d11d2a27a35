/*
 * Plans notifications, shows them on the desktop when due, and tracks which one opened the game.
 * The plan and the shown list live in one saved state, which Load must fill before anything uses
 * it. Schedule adds an entry and starts a timer if there are timers. Update drives the rest: it
 * takes messages from the socket and clicks from the bus, passes due entries to ShowNow, and saves
 * the state if it changed.
 */
#include "platform/local/DesktopNotifications.h"

#include "engine/core/Log.h"
#include "engine/storage/Saves.h"

#include <fmt/format.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>

namespace quorvel {
namespace {

constexpr double PollSeconds = 0.25;

void Say(std::string_view line)
{
    Log::Info(fmt::format("Notifications: {}", line));
}

// Empty when the stored text does not parse; Update passes over such an entry when it looks for
// due times.
std::optional<DateTime> FireTimeOf(const PlannedDesktopNotification& planned)
{
    return DateTime::Parse(planned.FireTime);
}

} // namespace

// The parameter hides the member and has been moved from by then, so the member is read through
// `this`.
DesktopNotifications::DesktopNotifications(Options options)
    : options(std::move(options)), openedBy(this->options.openedBy)
{
    if (this->options.timers)
        timers = std::make_unique<NotificationTimers>(*this->options.timers, this->options.dataDir);
}

DesktopNotifications::~DesktopNotifications() = default;

bool DesktopNotifications::HasUserServiceManager()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    // With the error argument, a path that cannot be checked counts as absent instead of throwing.
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "systemd/private", error);
}

void DesktopNotifications::Load() const
{
    if (state)
        return;
    // A fresh state goes in first, so a missing file still leaves something usable. Bytes that do
    // not parse leave it untouched, and the reader returns false for them.
    state.emplace();
    Saves::Read(DesktopNotificationState::FileName, [this](std::string_view bytes) {
        Result<DesktopNotificationState> read = FromJson<DesktopNotificationState>(bytes);
        if (read)
            state = *std::move(read);
        return bool(read);
    });
}

NotificationBus* DesktopNotifications::Bus()
{
    // The connection is tried once, on first need. Later calls return that outcome, even when it
    // is null.
    if (!std::exchange(busTried, true) && !options.withoutBus) {
        std::string why;
        bus = NotificationBus::Connect(options.busAddress, why);
        if (!bus)
            Say(why + "; planned notifications are kept and skipped");
    }
    return bus.get();
}

int DesktopNotifications::Schedule(const PlannedNotification& notification)
{
    Load();
    // The counter is part of the saved state, so ids go on from where an earlier run left them.
    const int id = state->NextId++;
    state->Planned.push_back({.Id = id,
                              .Title = notification.title,
                              .Text = notification.text,
                              .FireTime = NotificationTimers::OnCalendar(notification.fireTime)});
    if (timers)
        timers->Start(id, notification.fireTime);
    else
        Say(fmt::format("no service manager: [{}] at {} shows only while the game runs", id,
                        NotificationTimers::OnCalendar(notification.fireTime)));
    MarkChanged();
    return id;
}

NotificationStatus DesktopNotifications::Status(int id) const
{
    Load();
    if (std::ranges::any_of(state->Planned, [id](const auto& planned) { return planned.Id == id; }))
        return NotificationStatus::Scheduled;
    if (std::ranges::any_of(state->Shown, [id](const auto& shown) { return shown.Id == id; }))
        return NotificationStatus::Delivered;
    // A notification that was skipped or refused is in neither list, so it ends up here as well.
    return NotificationStatus::Unknown;
}

void DesktopNotifications::Cancel(int id)
{
    Load();
    // The timer is stopped only if the id was still planned.
    if (std::erase_if(state->Planned, [id](const auto& planned) { return planned.Id == id; }) && timers)
        timers->Stop(id);
    for (const auto& shown : state->Shown)
        if (shown.Id == id && Bus())
            bus->Close(static_cast<std::uint32_t>(shown.ServerId));
    std::erase_if(state->Shown, [id](const auto& shown) { return shown.Id == id; });
    MarkChanged();
}

void DesktopNotifications::CancelAll()
{
    Load();
    // The timers and the bus need the ids in both lists, so these are cleared last.
    if (timers)
        for (const auto& planned : state->Planned)
            timers->Stop(planned.Id);
    if (Bus())
        for (const auto& shown : state->Shown)
            bus->Close(static_cast<std::uint32_t>(shown.ServerId));
    state->Planned.clear();
    state->Shown.clear();
    MarkChanged();
}

NotificationPermission DesktopNotifications::Permission() const
{
    Load();
    if (state->Granted)
        return NotificationPermission::Allowed;
    return pending ? NotificationPermission::RequestPending : NotificationPermission::NotRequested;
}

void DesktopNotifications::RequestPermission()
{
    Load();
    // The request stays pending until the next Update, which grants it.
    pending = !state->Granted;
}

std::optional<SystemVersionFields> DesktopNotifications::SystemVersion() const
{
    SystemVersionFields fields;
    utsname system{};
    if (uname(&system) == 0) {
        fields.texts["CODENAME"] = system.sysname;
        fields.texts["RELEASE"] = system.release;
        fields.texts["INCREMENTAL"] = system.version;
    }
    fields.texts["SDK"] = std::to_string(AsksPermissionLevel);
    fields.numbers["SDK_INT"] = AsksPermissionLevel;
    fields.numbers["PREVIEW_SDK_INT"] = 0;
    return fields;
}

void DesktopNotifications::ShowNow(int id)
{
    // A notification can come due both by its timer's message and by the clock in Update.
    // Whichever comes second finds no entry and does nothing.
    const auto found = std::ranges::find(state->Planned, id, &PlannedDesktopNotification::Id);
    if (found == state->Planned.end())
        return;
    // Copied, because the erase below ends the life of the entry that `found` points to.
    const PlannedDesktopNotification planned = *found;
    state->Planned.erase(found);
    // Shown here: its timer must not show it a second time.
    if (timers)
        timers->Stop(id);
    MarkChanged();
    // The entry has left the plan by now, so without a bus it is dropped, not tried again.
    if (!Bus()) {
        Say(fmt::format("[{}] \"{}\" is due; skipped", id, planned.Title));
        return;
    }
    std::string why;
    // The server's id is kept beside ours: Cancel needs it to close the notification, and Update
    // to match a click to it.
    if (const std::optional<std::uint32_t> serverId = bus->Show(planned.Title, planned.Text, why))
        state->Shown.push_back({.Id = id, .ServerId = *serverId});
    else
        Say(fmt::format("[{}] was refused: {}", id, why));
}

void DesktopNotifications::Update(DateTime now)
{
    Load();
    if (!socket)
        socket = std::make_unique<NotifySocket>(options.dataDir);
    if (pending) {
        // The desktop has no dialog of its own: the game's prompt has asked, and the answer is yes.
        pending = false;
        state->Granted = true;
        MarkChanged();
    }
    // The socket and the bus are read a few times a second, so that a game at rest spends nothing on them.
    const bool poll = !lastPoll || now < *lastPoll || (now - *lastPoll).TotalSeconds() >= PollSeconds;
    if (poll)
        lastPoll = now;
    for (const NotifySocket::Message& message : poll ? socket->Take() : std::vector<NotifySocket::Message>{}) {
        if (message.kind == NotifySocket::Message::Kind::Due) {
            ShowNow(message.id);
        } else {
            Say(fmt::format("[{}] was clicked", message.id));
            openedBy = message.id;
        }
    }
    // Tests the pointer rather than calling Bus(), so that polling alone does not open a
    // connection.
    if (bus && poll)
        for (const NotificationBus::Signal& signal : bus->TakeSignals())
            if (signal.kind == NotificationBus::Signal::Kind::Clicked)
                for (const auto& shown : state->Shown)
                    if (shown.ServerId == signal.serverId)
                        openedBy = shown.Id;
    // The earliest fire time is cached, so a frame with nothing due costs one comparison. MaxValue
    // stands for an empty plan.
    if (!earliest || std::exchange(plannedChanged, false)) {
        earliest = DateTime::MaxValue();
        for (const auto& planned : state->Planned)
            if (const std::optional<DateTime> at = FireTimeOf(planned))
                earliest = std::min(*earliest, *at);
    }
    if (*earliest <= now) {
        // The ids are gathered first, because ShowNow erases from the list that this loop walks.
        std::vector<int> due;
        for (const auto& planned : state->Planned)
            if (const std::optional<DateTime> at = FireTimeOf(planned); at && *at <= now)
                due.push_back(planned.Id);
        for (const int id : due)
            ShowNow(id);
        // Makes the next Update work out the earliest time again; the cached one has passed and
        // would cause a scan in each frame.
        plannedChanged = true;
    }
    // Comes last, so that all changes up to here go into one write.
    if (std::exchange(changed, false))
        if (const quorvel::Status written = Saves::Write(DesktopNotificationState::FileName, ToJson(*state)); !written)
            Log::Warning("Notifications: cannot keep the plan: " + written.Message());
}

void DesktopNotifications::FlushTimers()
{
    if (timers)
        timers->Flush();
}

} // namespace quorvel
