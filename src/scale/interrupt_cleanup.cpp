#include "scale/interrupt_cleanup.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace kerfwise::scale {
namespace {

// The handler may only read what is set before it could run, so each path is a fixed buffer that
// counts once its text is complete.
constexpr std::size_t kLongestPath = 4096;
struct Noted {
    std::array<char, kLongestPath> path{};
    std::atomic<bool> set{false};
};
std::array<Noted, 4> gNoted;
std::atomic<bool> gProgressShown{false};

constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};

#ifdef KERFWISE_COVERAGE
// The coverage build writes its line counts at exit, which a death by the signal never reaches.
extern "C" void __gcov_dump();
#endif

void OnInterrupt(int signal) {
    for (Noted& noted : gNoted)
        if (noted.set.load()) ::unlink(noted.path.data());
    if (gProgressShown.load()) {
        constexpr char kClear[] = "\r\x1b[K";
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kClear, sizeof kClear - 1);
    }
    std::signal(signal, SIG_DFL);
#ifdef KERFWISE_COVERAGE
    __gcov_dump();
#endif
    std::raise(signal);
}

} // namespace

void CleanUpOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals)
        sigaddset(&action.sa_mask, signal); // one cleaning at a time
    for (const int signal : kSignals) {
        struct sigaction before {};
        sigaction(signal, nullptr, &before);
        // A signal the caller chose to ignore (nohup) stays ignored.
        if (before.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
    }
}

void NoteTemporaryFile(const std::string& path) {
    if (path.size() >= kLongestPath) return;
    for (Noted& noted : gNoted)
        if (!noted.set.load()) {
            std::memcpy(noted.path.data(), path.c_str(), path.size() + 1);
            noted.set.store(true);
            return;
        }
}

void ForgetTemporaryFile(const std::string& path) {
    for (Noted& noted : gNoted)
        if (noted.set.load() && path == noted.path.data()) noted.set.store(false);
}

void NoteProgressLine(bool shown) {
    gProgressShown.store(shown);
}

} // namespace kerfwise::scale
