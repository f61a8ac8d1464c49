/*
 * Sends a run's bytes to the standard output, to an existing device or pipe, or to a temporary
 * file that is renamed over its target. open() picks the way, write() serves all three, and
 * commit() or abandon() ends it. Descriptor 1 marks that nothing is held open, and a non-empty
 * temporary_ that a file still needs renaming or removing.
 */
#include "scale/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kerfwise::scale {
namespace {

std::string Folder(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mask can only be read by setting it. It belongs to the whole process, so call this before
// other threads create files.
mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

OutputFile::~OutputFile() {
    abandon();
}

std::string OutputFile::open(const std::string& path, const struct stat* input) {
    if (path == "-") return {};
    name_ = path;
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && input && existing.st_dev == input->st_dev && existing.st_ino == input->st_ino)
        return "will not write " + path + ": it is the input";
    if (exists && !S_ISREG(existing.st_mode)) {
        // A device or a pipe cannot be replaced by a file: it is written as it is.
        fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd_ < 0) {
            fd_ = 1;
            return "cannot write " + path + ": " + std::strerror(errno);
        }
        return {};
    }
    // "out/a.csv" gives "out/.a.csv.XXXXXX"; the same folder keeps the rename within one file
    // system.
    std::string name = Folder(path) + "/." + BaseName(path) + ".XXXXXX";
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
    // mkostemp creates the file for its owner alone.
    fchmod(fd, exists ? existing.st_mode & 07777 : NewFileMode());
    fd_ = fd;
    path_ = path;
    temporary_ = name;
    return {};
}

bool OutputFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take only part of the bytes; the rest goes round again.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool OutputFile::commit() {
    if (fd_ == 1) return true;
    const int fd = fd_;
    // Reset before closing, so that abandon() cannot close the descriptor twice. temporary_ stays
    // set on failure, for abandon() to remove.
    fd_ = 1;
    if (::close(fd) != 0) return false;
    if (temporary_.empty()) return true;
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) return false;
    temporary_.clear();
    return true;
}

void OutputFile::abandon() {
    if (fd_ != 1) {
        ::close(fd_);
        fd_ = 1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

} // namespace kerfwise::scale
