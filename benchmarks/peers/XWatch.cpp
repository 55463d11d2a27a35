// Launches a program and watches the X display for its first window: prints when it was launched, when the server
// mapped its window and when the first drawing into that window reached the server, each on the wall clock in
// microseconds, as the events arrive. The program goes on running after the watch ends.
//
// usage: quorvel-xwatch SECONDS PROGRAM [ARGUMENT...]
//
// Output, one line each: "launched PID US", "window US" and "drawn US"; nothing more for a window that does not come
// within SECONDS, and the status is then 1.
//
// Every new top-level window gets a damage object as it is created, so drawing that comes right after the map is not
// missed. Painting the background as the window is mapped is the server's own work: drawing counts when it comes
// from the client, that is after the map, in a later batch of events than the map. A program quick enough to draw in
// the map's own batch, and never again, is timed by the last damage of that batch, once a second has passed.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

namespace {

long long NowUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

/// The process that the window says it belongs to.
std::optional<long> WindowPid(Display* display, Window window)
{
    static const Atom Pid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<long> pid;
    if (XGetWindowProperty(display, window, Pid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32 && count == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return pid;
}

/// Errors about windows that went away before their damage was made are expected, and not fatal.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: quorvel-xwatch SECONDS PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const bool verbose = std::getenv("QUORVEL_XWATCH_VERBOSE") != nullptr;
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0;
    int damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "quorvel-xwatch: no display with the damage extension\n");
        return 2;
    }
    XSetErrorHandler(IgnoreError);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    // Only now, so that no window of the program goes unseen.
    const long long launched = NowUs();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[2], argv + 2);
        std::_Exit(127);
    }
    std::printf("launched %d %lld\n", pid, launched);
    std::fflush(stdout);
    const long long deadline = launched + static_cast<long long>(std::atof(argv[1]) * 1e6);

    std::map<Window, Damage> damages;
    std::optional<Window> mapped;
    long long mappedAt = 0;
    std::optional<long long> drawnWithMap;
    bool mapInThisBatch = false;
    while (NowUs() < deadline) {
        if (drawnWithMap && NowUs() > mappedAt + 1'000'000) {
            std::printf("drawn %lld\n", *drawnWithMap);
            return 0;
        }
        if (XPending(display) == 0) {
            mapInThisBatch = false;
            pollfd ready{.fd = ConnectionNumber(display), .events = POLLIN, .revents = 0};
            poll(&ready, 1, 50);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        const long long at = NowUs();
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            damages[event.xcreatewindow.window] =
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles);
        } else if (event.type == MapNotify && !mapped && event.xmap.event == root &&
                   WindowPid(display, event.xmap.window) == pid) {
            mapped = event.xmap.window;
            mappedAt = at;
            mapInThisBatch = true;
            std::printf("window %lld\n", at);
            std::fflush(stdout);
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (verbose)
                std::fprintf(stderr, "damage %lx %+.1f ms %dx%d at %d,%d%s\n", damage.drawable, (at - launched) / 1e3,
                             damage.area.width, damage.area.height, damage.area.x, damage.area.y,
                             mapInThisBatch ? " (with the map)" : "");
            if (mapped && damage.drawable == *mapped) {
                if (mapInThisBatch) {
                    drawnWithMap = at;
                    continue;
                }
                std::printf("drawn %lld\n", at);
                return 0;
            }
        }
    }
    return 1;
}
