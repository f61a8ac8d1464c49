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

} // namespace kerfwise::scale::testing
