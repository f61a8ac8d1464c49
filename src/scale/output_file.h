// Where a run writes: the standard output, or a file that is written under a temporary name in
// its own folder and takes its name only when the run is done, so that a failed run leaves an
// earlier file as it was.
#pragma once

#include "scale/table_writer.h"

#include <string>
#include <string_view>
#include <sys/stat.h>

namespace kerfwise::scale {

class OutputFile {
public:
    OutputFile() = default; // the standard output
    ~OutputFile();          // abandons what was not committed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Prepares to write `path` ("-": the standard output). `input` is the input's status, or
    // null for the standard input: a path that is the input is refused. Gives the reason when
    // it cannot be written.
    std::string open(const std::string& path, const struct stat* input);

    // False with errno set when the bytes could not all be written.
    bool write(std::string_view bytes);
    // Gives the written file its name. False with errno set when that failed.
    bool commit();
    // Removes what was written under the temporary name.
    void abandon();

    // How messages name it.
    const std::string& name() const { return name_; }

private:
    int fd_ = 1;
    std::string name_{kStandardOutputName};
    std::string path_, temporary_;
};

} // namespace kerfwise::scale
