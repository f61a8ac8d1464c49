// Running a random user's actions in a child process, replaying them and shrinking a failure.
#include "replay.h"

#include "user.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kerfwise::testing::random_user {

namespace {

// Shrinking stops after this many replays or replayed actions, whichever comes first.
constexpr int kShrinkReplays = 250;
constexpr long kShrinkActions = 400000;

void writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
}

std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\t') c = ' ';
    return text;
}

QtMessageHandler qtHandler = nullptr;

// Qt's offscreen platform warns that it cannot pass a message box's size limits to its window,
// once for every box; the warning says nothing of the program and is dropped.
void dropSizeHintWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg &&
        text == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    qtHandler(type, context, text);
}

// Plays `actions` from a fresh program; reports steps and the first fault on `fd`. Gives the
// child's exit status: 0 when every check held, 3 at a fault.
int play(const std::vector<Action>& actions, bool describe, int fd, volatile int* progress) {
    qtHandler = qInstallMessageHandler(dropSizeHintWarning);
    BoxCloser closer;
    qApp->installEventFilter(&closer);
    // Every run starts as a fresh session does, with nothing on the clipboard: on X11 the runs
    // share this process, whose clipboard and primary selection would carry over between them.
    for (auto mode : {QClipboard::Clipboard, QClipboard::Selection})
        QGuiApplication::clipboard()->clear(mode);
    std::optional<Program> program;
    std::optional<Witness> witness;
    program.emplace();
    settle();
    witness.emplace(*program);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        *progress = static_cast<int>(i);
        closer.seen.clear();
        closer.texts.clear();
        witness->begin();
        QString step = User(*program).perform(actions[i]);
        settle();
        if (!closer.seen.isEmpty())
            step += QStringLiteral(" -> box \"%1\" closed").arg(closer.seen.join("\", \""));
        bool restarted = false;
        if (!program->mainWindow() && !program->dialog()) {
            witness.reset();
            program.reset(); // the program has ended; the user starts it again
            settle();
            program.emplace();
            settle();
            witness.emplace(*program);
            restarted = true;
            step += QStringLiteral(" -> the program ended; started again");
        }
        if (describe) writeAll(fd, "step\t" + oneLine(step.toStdString()) + "\n");
        if (auto fault = checkRules(*program, restarted ? nullptr : &*witness, closer.texts)) {
            writeAll(fd, "fault\t" + std::to_string(i) + "\t" + oneLine(fault->category) + "\t" +
                             oneLine(fault->message) + "\n");
            return 3;
        }
    }
    return 0;
}

std::vector<std::size_t> upTo(const std::vector<std::size_t>& places, int index) {
    return {places.begin(),
            places.begin() +
                std::min<std::size_t>(places.size(), static_cast<std::size_t>(index) + 1)};
}

} // namespace

Isolated::Isolated() {
    void* shared =
        mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    progress_ = shared == MAP_FAILED ? nullptr : static_cast<volatile int*>(shared);
}

Isolated::~Isolated() {
    if (progress_) munmap(const_cast<int*>(progress_), sizeof(int));
}

namespace {

// Fills `outcome` from the lines a run reported.
void readReport(const std::string& report, Outcome& outcome) {
    std::size_t start = 0;
    while (start < report.size()) {
        std::size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        const std::string line = report.substr(start, end - start);
        start = end + 1;
        std::vector<std::string> fields;
        for (std::size_t from = 0;;) {
            const std::size_t tab = line.find('\t', from);
            fields.push_back(line.substr(from, tab - from));
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
        if (fields[0] == "step" && fields.size() == 2) outcome.steps.push_back(fields[1]);
        if (fields[0] == "fault" && fields.size() == 4) {
            outcome.failed = true;
            outcome.index = std::atoi(fields[1].c_str());
            outcome.fault = {fields[2], fields[3]};
        }
    }
}

// On X11 a child process cannot go on with its parent's connection to the display (Qt reads it
// on a thread the child does not have), so the actions are played in this process; a crash
// then ends the test without shrinking.
Outcome runHere(const std::vector<Action>& actions, bool describe, volatile int* progress) {
    Outcome outcome;
    std::FILE* log = std::tmpfile();
    if (!log) return outcome;
    play(actions, describe, fileno(log), progress);
    qInstallMessageHandler(qtHandler);
    std::rewind(log);
    std::string report;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, log)) > 0;)
        report.append(buffer, n);
    std::fclose(log);
    readReport(report, outcome);
    return outcome;
}

} // namespace

Outcome Isolated::run(const std::vector<Action>& actions, bool describe, bool quiet) {
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return runHere(actions, describe, progress_);
    Outcome outcome;
    int fds[2];
    if (pipe(fds) != 0) return failure("pipe failed");
    *progress_ = -1;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return failure("fork failed");
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlive the test
        ::close(fds[0]);
        if (quiet) {
            const int null = ::open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            // A crash ends the replay at once, without Qt Test's stack dump.
            for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
                std::signal(signal, SIG_DFL);
        }
        const int status = play(actions, describe, fds[1], progress_);
        std::fflush(nullptr);
        _exit(status);
    }
    ::close(fds[1]);
    std::string report;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        report.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    readReport(report, outcome);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return outcome;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3 && outcome.failed) return outcome;
    outcome.failed = true;
    outcome.index = *progress_;
    outcome.fault =
        WIFSIGNALED(status)
            ? Fault{"crash", "killed by signal " + std::to_string(WTERMSIG(status))}
            : Fault{"crash", "ended with status " + std::to_string(WEXITSTATUS(status)) +
                                 " (a sanitizer report, when built with one)"};
    return outcome;
}

Outcome Isolated::failure(const char* what) {
    Outcome outcome;
    outcome.failed = true;
    outcome.fault = {"harness", what};
    return outcome;
}

std::vector<std::size_t> shrink(Isolated& isolated, const std::vector<Action>& actions,
                                const Outcome& first) {
    std::vector<std::size_t> kept(actions.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        kept[i] = i;
    kept = upTo(kept, first.index);
    int replays = 0;
    long replayed = 0;
    for (std::size_t chunk = kept.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start < kept.size();) {
            if (replays >= kShrinkReplays || replayed >= kShrinkActions) return kept;
            std::vector<std::size_t> candidate = kept;
            candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(start),
                            candidate.begin() +
                                static_cast<std::ptrdiff_t>(std::min(start + chunk, kept.size())));
            ++replays;
            replayed += static_cast<long>(candidate.size());
            const Outcome outcome = isolated.run(pick(actions, candidate), false, true);
            if (outcome.failed && outcome.fault.category == first.fault.category)
                kept = upTo(candidate, outcome.index);
            else
                start += chunk;
        }
        if (chunk == 1) break;
    }
    return kept;
}

std::vector<Action> pick(const std::vector<Action>& actions,
                         const std::vector<std::size_t>& places) {
    std::vector<Action> picked;
    picked.reserve(places.size());
    for (std::size_t place : places)
        picked.push_back(actions[place]);
    return picked;
}

} // namespace kerfwise::testing::random_user
