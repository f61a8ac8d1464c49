/*
 * Starts the program as a child process with temporary files as its standard streams, waits for
 * it, and reads back what it wrote. Files rather than pipes mean the child cannot stall on a full
 * pipe while the parent is only waiting. CsvRows then splits such output into cells.
 */
#include "run_scale.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; it is passed on so that the child gets the test's
// own environment.
extern char** environ;

namespace kerfwise::scale::testing {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TempFile::TempFile(const std::string& contents) {
    // mkstemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/kerfwise-scale-test-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) throw std::runtime_error("cannot make a temporary file");
    path_ = name;
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = write(fd, contents.data() + done, contents.size() - done);
        if (n <= 0) break;
        // write may take fewer bytes than asked, so the next call goes on from where this one
        // stopped.
        done += static_cast<std::size_t>(n);
    }
    close(fd);
}

TempFile::~TempFile() {
    std::remove(path_.c_str());
}

ScaleRun RunScale(const std::vector<std::string>& args, const std::string& input,
                  const std::string& output) {
    // All three live until the function returns, after their contents have been read.
    const TempFile in(input), out(""), err("");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.path().c_str(), O_RDONLY, 0);
    // No O_CREAT is given, so the target must already exist. When output names another target, the
    // caught file stays empty and so does run.out.
    posix_spawn_file_actions_addopen(
        &actions, 1, output.empty() ? out.path().c_str() : output.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.path().c_str(), O_WRONLY | O_TRUNC, 0);
    std::vector<std::string> words{KERFWISE_SCALE_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // Pointers are taken only once words is complete, since adding to it could move the strings.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ScaleRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A failed start or an end by a signal leaves the status at -1.
        if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadAll(out.path());
    run.err = ReadAll(err.path());
    return run;
}

// Walks the text once, with quoted telling whether commas and line feeds are content or
// separators. The line "a""b",c gives the cells a"b and c. A row is stored only at its line feed,
// so text after the last one is not returned.
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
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
            // A moved-from string has no specified value, so it is cleared before the next cell is
            // built.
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
    return rows;
}

} // namespace kerfwise::scale::testing
