/*
 * Starts the program under test in a child process whose standard input, output and error are
 * files, waits for it, and hands back its texts and exit status. The files and the argument and
 * environment arrays are made before the fork; the child sets its limits, puts its descriptors in
 * place and calls execve. The temporary files and folders made here sit in one scratch folder per
 * process, created on first use and marked by a lock that later processes test to find abandoned
 * ones. A small CSV reader turns output into cells.
 */
#include "run_scale.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kerfwise::scale::testing {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr char kScratchPrefix[] = "kerfwise-scale-tests.";
// Held locked for as long as the folder's process lives: the lock goes with the process, however
// it ends, so a lock that can be taken marks a folder left behind.
constexpr char kOwnerFile[] = "owner";

// Removes the folders of processes that are gone. A folder whose owner file is not there yet is
// being made, and is left.
void RemoveLeftBehind() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/tmp", error)) {
        if (entry.path().filename().string().rfind(kScratchPrefix, 0) != 0) continue;
        const int owner = open((entry.path() / kOwnerFile).c_str(), O_RDONLY | O_CLOEXEC);
        if (owner < 0) continue;
        // Does not wait: a lock still held means a living owner, and its folder is kept.
        if (flock(owner, LOCK_EX | LOCK_NB) == 0) std::filesystem::remove_all(entry.path(), error);
        close(owner);
    }
}

struct Scratch {
    std::string path;
    Scratch() {
        RemoveLeftBehind();
        std::string name = std::string("/tmp/") + kScratchPrefix + "XXXXXX";
        if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder");
        path = name;
        // Locked before it takes its name, so that no other process sees it unlocked.
        const std::string making = path + "/" + kOwnerFile + ".new";
        // A flock belongs to the open file, which a forked child shares. Close-on-exec drops the
        // child's copy, so that a program still running does not keep the lock after the test has
        // ended.
        const int owner = open(making.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        // The lock is on the file and not on its name, so it holds through the rename.
        if (owner < 0 || flock(owner, LOCK_EX) != 0 ||
            rename(making.c_str(), (path + "/" + kOwnerFile).c_str()) != 0)
            throw std::runtime_error("cannot lock the temporary folder");
        // The descriptor stays open to the end of the process, and the lock with it.
    }
    ~Scratch() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
};

} // namespace

const std::string& ScratchFolder() {
    static const Scratch scratch;
    return scratch.path;
}

void LimitChild() {
    const rlimit limit{static_cast<rlim_t>(kChildFileLimit), static_cast<rlim_t>(kChildFileLimit)};
    setrlimit(RLIMIT_FSIZE, &limit);
    // This setting survives execve, so it holds for the program as well.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

ProgramCommand::ProgramCommand(const std::vector<std::string>& args,
                               const std::string& temporaryFolder) {
    words_.push_back(KERFWISE_SCALE_PROGRAM);
    words_.insert(words_.end(), args.begin(), args.end());
    // Pointers are taken only once words_ has stopped growing: a short string can hold its
    // characters within itself, and a growing vector would move them.
    for (std::string& word : words_)
        argv_.push_back(word.data());
    argv_.push_back(nullptr);
    const char* testsFolder = std::getenv("TMPDIR");
    environment_.push_back("TMPDIR=" + (!temporaryFolder.empty() ? temporaryFolder
                                        : testsFolder            ? std::string(testsFolder)
                                                                 : ScratchFolder()));
    // The inherited TMPDIR is left out, so that it cannot compete with the one set above.
    for (char** entry = environ; *entry; ++entry)
        if (std::string_view(*entry).substr(0, 7) != "TMPDIR=") environment_.emplace_back(*entry);
    for (std::string& entry : environment_)
        envp_.push_back(entry.data());
    envp_.push_back(nullptr);
}

std::string ShellLimit() {
    return "ulimit -f " + std::to_string(kChildFileLimit / 1024) + "; ";
}

TempFolder::TempFolder() {
    std::string name = ScratchFolder() + "/folder-XXXXXX";
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder");
    path = name;
}

TempFolder::~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

TempFile::TempFile(const std::string& contents) {
    std::string name = ScratchFolder() + "/file-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) throw std::runtime_error("cannot make a temporary file");
    path_ = name;
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = write(fd, contents.data() + done, contents.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    close(fd);
}

TempFile::~TempFile() {
    std::remove(path_.c_str());
}

ScaleRun RunScale(const std::vector<std::string>& args, const std::string& input,
                  const std::string& output) {
    const TempFile in(input), out(""), err("");
    const ProgramCommand command(args);
    const std::string& outPath = output.empty() ? out.path() : output;
    ScaleRun run;
    // Taken before the fork: a death signal asked for after the parent has gone never comes, and
    // the child finds that out by comparing.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        LimitChild();
        if (getppid() != parent) _exit(127); // the test ended before the limit was set
        const int input = open(in.path().c_str(), O_RDONLY);
        // There is no O_CREAT, so the output must exist already, as /dev/full or the file made
        // above does.
        const int written = open(outPath.c_str(), O_WRONLY | O_TRUNC);
        const int errors = open(err.path().c_str(), O_WRONLY | O_TRUNC);
        // Uses _exit and not exit, which would run the static destructors in the child and remove
        // the scratch folder under the test.
        if (input < 0 || written < 0 || errors < 0) _exit(127);
        dup2(input, 0);
        dup2(written, 1);
        dup2(errors, 2);
        for (const int fd : {input, written, errors})
            if (fd > 2) close(fd);
        execve(command.program(), command.argv(), command.envp());
        _exit(127);
    }
    if (pid > 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A program ended by a signal leaves the status at -1.
        if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    }
    // This is empty when the output was sent elsewhere.
    run.out = ReadAll(out.path());
    run.err = ReadAll(err.path());
    return run;
}

std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // A doubled quote has to be looked for first, or its first half would end the quoted
            // part: "a""b" reads as a"b.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(std::move(cell));
            cell.clear();
        } else if (c == '\n') {
            row.push_back(std::move(cell));
            cell.clear();
            rows.push_back(std::move(row));
            row.clear();
        } else {
            cell += c;
        }
    }
    // Rows are added at their line feed, so a last line without one is left out: "a\nb" gives one
    // row.
    return rows;
}

} // namespace kerfwise::scale::testing
