// Starts a program and reports when its first top-level window is mapped on the X display, and
// the program's peak resident memory by then: "milliseconds MiB" on stdout. The program is ended
// once its window is mapped. Works with any X client, so that Kerfwise can be timed the same way
// as other programs. Exits 1 when the program ends, or shows nothing within 30 seconds.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

extern char** environ;

namespace {

long long monotonicNanos() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// The first window mapped directly on the root that is not a menu or tip (override-redirect).
bool waitForMap(xcb_connection_t* connection, pid_t pid) {
    const long long deadline = monotonicNanos() + 30'000'000'000LL;
    pollfd watched{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (monotonicNanos() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool mapped =
                (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
            std::free(event);
            if (mapped) return true;
        }
        if (xcb_connection_has_error(connection)) return false;
        if (waitpid(pid, nullptr, WNOHANG) == pid) return false; // ended without a window
        poll(&watched, 1, 20);
    }
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_map PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "first_map: no X display\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    // A round trip: the server watches the root before the program starts.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    pid_t pid = 0;
    const long long before = monotonicNanos();
    if (posix_spawnp(&pid, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::fprintf(stderr, "first_map: cannot start %s\n", argv[1]);
        return 1;
    }
    const bool mapped = waitForMap(connection, pid);
    const long long at = monotonicNanos();
    kill(pid, SIGKILL);
    rusage usage{};
    int status = 0;
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    xcb_disconnect(connection);
    if (!mapped) {
        std::fprintf(stderr, "first_map: %s showed no window\n", argv[1]);
        return 1;
    }
    std::printf("%.1f %.1f\n", static_cast<double>(at - before) / 1e6,
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
