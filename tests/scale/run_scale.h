// Running the kerfwise-scale program as a user does: arguments, a standard input, and what it
// writes and the status it exits with.
#pragma once

#include <string>
#include <vector>

namespace kerfwise::scale::testing {

struct ScaleRun {
    std::string out, err;
    int status = -1; // the exit status; -1 when the program did not exit normally
};

// `output`: where its standard output goes instead of being caught (such as /dev/full).
ScaleRun RunScale(const std::vector<std::string>& args, const std::string& input = "",
                  const std::string& output = "");

// The cells of a CSV text as the program writes it (RFC 4180, lines ending in a line feed).
std::vector<std::vector<std::string>> CsvRows(const std::string& text);

// Everything a test and the programs it runs write goes in a folder of this process's own, so
// that nothing is left behind even when the test is killed at its time limit: the folders of
// processes that are gone are removed when the next test begins. The programs it starts may
// write no file larger than kChildFileLimit bytes, so that a program that writes without end
// (a planted fault) cannot fill the disk, and they die with the test.
const std::string& ScratchFolder();
inline constexpr long kChildFileLimit = 128L << 20;
// For a child the test starts itself, just before it runs the program: the limit on the size of
// the files it writes, and its end with the test's process. Safe between fork and exec.
void LimitChild();
// The program's command line and environment, made before a fork so that the child, which must
// not allocate (another thread may hold the allocator's lock then), only passes them to execve.
// Its temporary files go in `temporaryFolder` if given, else where the test's TMPDIR says, else
// in the scratch folder.
class ProgramCommand {
public:
    explicit ProgramCommand(const std::vector<std::string>& args,
                            const std::string& temporaryFolder = "");
    ProgramCommand(const ProgramCommand&) = delete;
    ProgramCommand& operator=(const ProgramCommand&) = delete;
    const char* program() const { return words_.front().c_str(); }
    char* const* argv() const { return argv_.data(); }
    char* const* envp() const { return envp_.data(); }

private:
    std::vector<std::string> words_, environment_;
    std::vector<char*> argv_, envp_;
};
// The same limit said in the shell, to begin a command run through it ("ulimit -f ...; ").
std::string ShellLimit();

// A temporary file holding `contents`, removed when it goes.
class TempFile {
public:
    explicit TempFile(const std::string& contents);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A temporary folder, removed with all it holds when it goes.
struct TempFolder {
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string path;
};

} // namespace kerfwise::scale::testing
