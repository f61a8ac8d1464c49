/*
 * Settles what can be settled from the arguments and the environment before a window opens.
 * handleOptions judges the command line, and nothing from it means go on; ticketCommand and
 * tallyFile then pick what to write or open out of the same list, without reporting errors
 * themselves. missingDisplay tries to connect to the sockets of an X server or a Wayland
 * compositor and words the reason when neither answers. No state is kept between the calls.
 */
#include "command_line.h"

#include "engine/modes.h"
#include "scale/help_prose.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kerfwise {
namespace {

// The help's first paragraph is wrapped to this width.
constexpr std::size_t kUsageWidth = 88;

constexpr std::string_view kOptions =
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "      --ticket OUT.pdf FILE\n"
    "                 write the scale ticket of the tally FILE as a PDF, with no window\n";

// What each mode gives comes from its row, so that a new mode is in the help with its row.
std::string UsageText() {
    const std::string gives = scale::Listed(
        engine::modeRows(), [](const engine::ModeRow& mode) { return mode.gives; }, ", ", ", and ");
    return "Usage: kerfwise [OPTION] [TALLY.csv]\n" +
           scale::Wrapped("", "",
                          "A calculator for people who buy and sell logs and sawn lumber: " +
                              gives + ". A tally file named opens beside it.",
                          kUsageWidth) +
           "\n" + std::string(kOptions);
}

constexpr std::string_view kTicketOption = "--ticket";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Tells only whether something accepts a stream connection at the address: the socket is closed at
// once, with nothing sent. The connect blocks, so an address that never replies holds up the start
// until the system gives up.
bool connectsTo(int domain, const sockaddr* address, socklen_t length) {
    const int fd = socket(domain, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool connected = connect(fd, address, length) == 0;
    close(fd);
    return connected;
}

bool unixSocketAnswers(const std::string& path) {
    sockaddr_un address{};
    // The path has to fit sun_path with its closing null byte, which the memcpy below copies too;
    // a longer one counts as not answering rather than being cut short.
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return connectsTo(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

// An X display is "[host]:number[.screen]"; without a host (or "unix") it is a local socket.
bool xServerAnswers(const std::string& display) {
    // The last colon parts host from number, so a host may hold colons itself. With
    // "localhost:10.0" the host is "localhost", the number "10" and the port 6010; with ":0" the
    // host is empty and the socket is /tmp/.X11-unix/X0.
    const auto colon = display.rfind(':');
    if (colon == std::string::npos) return false;
    const std::string host = display.substr(0, colon);
    // Without a screen part find gives npos, the length becomes huge, and substr stops at the end
    // of the text.
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return false;
    if (host.empty() || host == "unix") return unixSocketAnswers("/tmp/.X11-unix/X" + number);
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(6000 + std::stoi(number));
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return false;
    bool answers = false;
    for (addrinfo* at = found; at && !answers; at = at->ai_next)
        answers = connectsTo(at->ai_family, at->ai_addr, at->ai_addrlen);
    freeaddrinfo(found);
    return answers;
}

bool waylandAnswers(const std::string& name) {
    if (name.empty()) return false;
    if (name.front() == '/') return unixSocketAnswers(name);
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    return !runtime.empty() && unixSocketAnswers(runtime + "/" + name);
}

} // namespace

namespace {
bool isOption(std::string_view argument) {
    // A lone "-" and an empty argument do not count as options, so both are taken as file names.
    return argument.size() > 1 && argument.front() == '-';
}
} // namespace

std::optional<int> handleOptions(const std::vector<std::string_view>& arguments) {
    if (!arguments.empty() && arguments.front() == kTicketOption) {
        // Three arguments are the complete command, which ticketCommand takes apart; the two names
        // are not checked here, not even for a leading "-".
        if (arguments.size() == 3) return std::nullopt;
        std::fprintf(stderr, "kerfwise: --ticket takes OUT.pdf and FILE\nTry 'kerfwise --help' "
                             "for more information.\n");
        return 2;
    }
    bool fileSeen = false;
    // Arguments are judged from left to right and the first that settles the matter wins: "a.csv
    // --help" prints the help, while "a.csv b.csv --help" stops at b.csv with status 2. --ticket
    // anywhere but first is an unknown option.
    for (std::string_view argument : arguments) {
        if (argument == "-h" || argument == "--help") {
            std::fputs(UsageText().c_str(), stdout);
            return 0;
        }
        if (argument == "--version") {
            std::puts("kerfwise " KERFWISE_VERSION);
            return 0;
        }
        const bool option = isOption(argument);
        if (!option && !fileSeen) {
            fileSeen = true;
            continue;
        }
        std::fprintf(stderr, "kerfwise: %s '%.*s'\nTry 'kerfwise --help' for more information.\n",
                     option ? "unknown option" : "unexpected argument",
                     static_cast<int>(argument.size()), argument.data());
        return 2;
    }
    return std::nullopt;
}

std::optional<std::string> tallyFile(const std::vector<std::string_view>& arguments) {
    // For a ticket command this would give OUT.pdf, the first argument without a "-", so
    // ticketCommand has to be asked first.
    for (std::string_view argument : arguments)
        if (!isOption(argument)) return std::string(argument);
    return std::nullopt;
}

std::optional<TicketCommand> ticketCommand(const std::vector<std::string_view>& arguments) {
    if (arguments.size() != 3 || arguments.front() != kTicketOption) return std::nullopt;
    return TicketCommand{std::string(arguments[1]), std::string(arguments[2])};
}

std::optional<std::string> missingDisplay() {
    const std::string platform = environment("QT_QPA_PLATFORM");
    // With no platform named, either kind of display will do; a named one is matched by its start,
    // so "wayland-egl" counts as Wayland.
    const bool x11 = platform.empty() || platform.starts_with("xcb");
    const bool wayland = platform.empty() || platform.starts_with("wayland");
    if (!x11 && !wayland) return std::nullopt; // offscreen, VNC and the like need no display
    const std::string display = environment("DISPLAY");
    const std::string waylandDisplay = environment("WAYLAND_DISPLAY");
    if (wayland && waylandAnswers(waylandDisplay.empty() ? "wayland-0" : waylandDisplay))
        return std::nullopt;
    if (x11 && !display.empty() && xServerAnswers(display)) return std::nullopt;

    // Reached only when the probes that apply have failed. A set DISPLAY is the one named, even if
    // Wayland was tried as well.
    std::string why = "kerfwise: cannot open a window: ";
    if (x11 && !display.empty())
        why += "no X server answers at DISPLAY=" + display + " (set DISPLAY to a running one)";
    else if (x11 && !waylandDisplay.empty() && wayland)
        why += "DISPLAY is not set and no Wayland compositor answers at WAYLAND_DISPLAY=" +
               waylandDisplay;
    else if (x11)
        why += "DISPLAY is not set and no Wayland display was found";
    else
        why += "no Wayland compositor answers (set WAYLAND_DISPLAY to a running one)";
    return why;
}

} // namespace kerfwise
