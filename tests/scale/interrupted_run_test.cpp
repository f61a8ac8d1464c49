// A run interrupted by a real signal, and a run on a real terminal (a pseudo-terminal): no
// temporary file stays, and the progress line never stands among the rows and never stays.
#include "run_scale.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kerfwise::scale::testing {
namespace {

using namespace std::chrono_literals;

// Starts the program as a child process whose input is a pipe, so that the test decides when rows
// come, when the input ends and when a signal arrives. Running holds the child and the pipe's
// writing end, while Terminal collects in a thread what the child writes to a pseudo-terminal. The
// interruption tests wait with Appears until the temporary file exists, then send the signal and
// look at what stays in the folders. The terminal tests must wait for the program before they call
// all(), since the reader ends when no process holds the terminal open.
const std::string kHeader = "diameter,length,form_class,weight,quantity\n";

std::string Rows(int count) {
    std::string rows;
    for (int i = 0; i < count; ++i)
        rows += "24,16,78,40,1\n";
    return rows;
}

// A folder that cannot be opened gives an empty list, just as an empty one does. The order is that
// of readdir, so a comparison with several names would need sorting.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (const std::string name = entry->d_name; name != "." && name != "..")
                names.push_back(name);
        closedir(dir);
    }
    return names;
}

using Folder = TempFolder;

void WriteAll(int fd, const std::string& bytes) {
    // write may take part of the bytes, so the rest is sent from `done`. An error ends the loop
    // without a word, and the test notices it by its later checks.
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// The program started with its standard input a pipe the test writes, and its standard output
// and error as given (-1: /dev/null).
struct Running {
    pid_t pid = -1;
    int input = -1;

    Running(const std::vector<std::string>& args, int out, int err,
            const std::string& temporaryFolder = "", bool ignoreHangUp = false) {
        // Made before the fork: a terminal's reader thread may hold the heap's lock at that
        // moment, and a child that allocated memory could then wait for ever.
        const ProgramCommand command(args, temporaryFolder);
        int pipeEnds[2];
        // Without O_CLOEXEC the program would inherit the writing end of its own input and never
        // see its end. The copies dup2 makes do not carry the flag, so descriptors 0 to 2 stay
        // open.
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) return;
        const pid_t parent = getpid();
        pid = fork();
        if (pid == 0) {
            LimitChild();
            if (getppid() != parent) _exit(127); // the test ended before the limit was set
            setsid(); // a terminal opened now becomes the controlling one
            dup2(pipeEnds[0], 0);
            const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
            dup2(out >= 0 ? out : null, 1);
            dup2(err >= 0 ? err : null, 2);
            // An ignored signal stays ignored across execve, whereas a handler would be reset.
            if (ignoreHangUp) signal(SIGHUP, SIG_IGN); // as nohup starts it
            execve(command.program(), command.argv(), command.envp());
            // Reached when execve fails. _exit leaves out the exit handlers and buffers the child
            // has copied from the test.
            _exit(127);
        }
        close(pipeEnds[0]);
        input = pipeEnds[1];
    }
    ~Running() {
        // The input is closed before the wait: a program still reading would otherwise wait for
        // more rows while the test waits for it.
        if (input >= 0) close(input);
        if (pid > 0) waitpid(pid, nullptr, 0);
    }
    void closeInput() {
        close(input);
        // Keeps the destructor from closing the number again, which may by then belong to another
        // file.
        input = -1;
    }
    // The wait status.
    int wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        // Keeps the destructor from waiting twice. A signal must be sent before this call, since
        // kill with -1 goes to every process the user may signal.
        pid = -1;
        return status;
    }
};

// Waits, a few seconds at most, until a name in `folder` begins with `prefix`.
bool Appears(const std::string& folder, const std::string& prefix) {
    // 500 looks with 10 ms between them make about 5 seconds.
    for (int i = 0; i < 500; ++i) {
        for (const std::string& name : Names(folder))
            if (name.starts_with(prefix)) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

TEST(ScaleInterrupted, ASignalLeavesNoTemporaryFileAndTheEarlierFileAsItWas) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        for (const std::string format : {"csv", "xlsx"}) {
            SCOPED_TRACE(std::string(strsignal(signal)) + ", " + format);
            // The unfinished output stands beside the target, the spreadsheet's own temporary
            // files in the folder given to the program for them. Both must be empty of them
            // afterwards.
            const Folder folder, spreadsheetFolder;
            const std::string target = folder.path + "/out." + format;
            // The stream is a temporary, so the file is written and closed at the end of this
            // statement, before the program starts.
            std::ofstream(target) << "earlier\n";
            Running run({"--format=" + format, "-o", target, "sawlog"}, -1, -1,
                        spreadsheetFolder.path);
            // 2000 rows of 14 bytes are 28,000 bytes, which fit into a Linux pipe of the default
            // 64 KiB. The pipe stays open, so the program is still waiting for input when the
            // signal comes.
            WriteAll(run.input, kHeader + Rows(2000)); // and more to come
            ASSERT_TRUE(Appears(folder.path, ".out." + format + "."));
            if (format == "xlsx") {
                ASSERT_TRUE(Appears(spreadsheetFolder.path, "kerfwise-scale-"));
            }
            std::this_thread::sleep_for(100ms);
            kill(run.pid, signal);
            const int status = run.wait();
            // The program must die of the signal itself, not exit with a status, so that whoever
            // started it can see the interruption.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
            EXPECT_EQ(Names(folder.path), std::vector<std::string>{"out." + format});
            EXPECT_EQ(Names(spreadsheetFolder.path), std::vector<std::string>{});
            std::ifstream earlier(target);
            std::ostringstream text;
            text << earlier.rdbuf();
            EXPECT_EQ(text.str(), "earlier\n");
        }
    }
}

TEST(ScaleInterrupted, AHangUpIgnoredAsUnderNohupStaysIgnored) {
    const Folder folder;
    const std::string target = folder.path + "/out.csv";
    Running run({"-o", target, "sawlog"}, -1, -1, "", true);
    WriteAll(run.input, kHeader + Rows(10));
    // The temporary file shows that the run has begun, so the signal does not come before the
    // program is in place.
    ASSERT_TRUE(Appears(folder.path, ".out.csv."));
    kill(run.pid, SIGHUP);
    std::this_thread::sleep_for(100ms);
    // These rows come after the signal: the run must go on reading them and end with status 0.
    WriteAll(run.input, Rows(10));
    run.closeInput();
    const int status = run.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Names(folder.path), std::vector<std::string>{"out.csv"});
}

// A pseudo-terminal: what the program writes to it, read from its other side as it comes.
struct Terminal {
    int master = -1, slave = -1;
    // Shared with the reader thread: guarded by `mutex` while that runs, and read without it in
    // all() after the join.
    std::string seen;
    std::thread reader;

    Terminal() {
        // O_NOCTTY keeps the terminal from becoming the controlling one of the test itself.
        master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
        slave = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
        reader = std::thread([this] {
            char buffer[4096];
            for (;;) {
                const ssize_t n = read(master, buffer, sizeof buffer);
                if (n <= 0) return; // EIO once every writer has closed it
                const std::lock_guard lock(mutex);
                seen.append(buffer, static_cast<std::size_t>(n));
            }
        });
    }
    // Once the program is gone: everything it wrote.
    std::string all() {
        // Closed before the join: while the test holds this side open, the reader's read does not
        // end and the join would wait for ever.
        close(slave);
        slave = -1;
        if (reader.joinable()) reader.join();
        return seen;
    }
    bool shows(const std::string& text) {
        for (int i = 0; i < 500; ++i) {
            {
                // The lock is released before the pause, so that the reader can add to the text
                // meanwhile.
                const std::lock_guard lock(mutex);
                if (seen.find(text) != std::string::npos) return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    ~Terminal() {
        if (slave >= 0) close(slave);
        if (reader.joinable()) reader.join();
        // Closed last, since the reader uses it until it is joined.
        if (master >= 0) close(master);
    }
    // Declared last, yet it exists before the constructor's body starts the thread, and the
    // destructor's body joins the thread before any member goes.
    std::mutex mutex;
};

// Rows, a pause longer than the progress line waits for, then rows again: a progress line would
// show among them.
void FeedWithAPause(Running& run) {
    // 5000 rows are 70,000 bytes, more than a default Linux pipe holds, so this returns once the
    // program has begun to read.
    WriteAll(run.input, kHeader + Rows(5000));
    std::this_thread::sleep_for(1300ms);
    WriteAll(run.input, Rows(5000));
}

TEST(ScaleTerminal, NoProgressLineWhenTheRowsGoToTheSameTerminal) {
    Terminal terminal;
    ASSERT_GE(terminal.slave, 0);
    Running run({"--no-total", "sawlog"}, terminal.slave, terminal.slave);
    FeedWithAPause(run);
    run.closeInput();
    const int status = run.wait();
    const std::string seen = terminal.all();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(seen.find("rows/s"), std::string::npos);
    // The sequence that erases to the end of the line, which would betray a progress line being
    // cleared.
    EXPECT_EQ(seen.find("\x1b[K"), std::string::npos);
    // The rows, with the terminal's line ends, then the summary.
    const std::string row = "24,16,78,40,1,\"3,303\",400,425,400,\r\n";
    std::string rows;
    for (int i = 0; i < 10000; ++i)
        rows += row;
    // The comparison begins after the header's line end and takes the 10000 rows as one block, so
    // anything written between two rows fails it.
    EXPECT_EQ(seen.substr(seen.find('\n') + 1, rows.size()), rows);
}

TEST(ScaleTerminal, RowsWrittenToAFileLeaveTheTerminalItsProgressLine) {
    const Folder folder;
    Terminal terminal;
    ASSERT_GE(terminal.slave, 0);
    Running run({"-o", folder.path + "/out.csv", "sawlog"}, terminal.slave, terminal.slave);
    FeedWithAPause(run);
    run.closeInput();
    run.wait();
    EXPECT_NE(terminal.all().find("rows/s"), std::string::npos);
}

TEST(ScaleTerminal, TheProgressLineIsClearedAtTheEndAndWhenInterrupted) {
    for (const bool interrupted : {false, true}) {
        SCOPED_TRACE(interrupted ? "interrupted" : "to the end");
        Terminal terminal;
        ASSERT_GE(terminal.slave, 0);
        Running run({"sawlog"}, -1, terminal.slave);
        FeedWithAPause(run);
        // The line must have been shown before the end, or there would be nothing to clear.
        ASSERT_TRUE(terminal.shows("rows/s"));
        if (interrupted)
            kill(run.pid, SIGINT);
        else
            run.closeInput();
        run.wait();
        const std::string seen = terminal.all();
        const std::size_t last = seen.rfind("rows/s");
        ASSERT_NE(last, std::string::npos);
        // 6 is the length of "rows/s", the end of the progress line. The next 4 characters are a
        // carriage return and the erase sequence, and after a full run the summary follows at
        // once.
        const std::string after = seen.substr(last + 6);
        EXPECT_EQ(after.substr(0, 4), "\r\x1b[K") << after;
        if (!interrupted) {
            EXPECT_EQ(after.substr(4), "kerfwise-scale: standard input: 10000 rows: 10000 "
                                       "calculated; detected delimiter ','\r\n");
        }
    }
}

} // namespace
} // namespace kerfwise::scale::testing
