#include "scale/output_file.h"

#include "scale/interrupt_cleanup.h"

#include <cerrno>
#include <climits>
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

// The file a symbolic link leads to, through every link on the way, as the shell's `>` writes
// it: the link itself stays. Where the chain does not end (a loop), the path as given.
std::string LinkTarget(const std::string& path) {
    std::string at = path;
    for (int links = 0; links < 40; ++links) {
        struct stat status {};
        if (::lstat(at.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return at;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(at.c_str(), target.data(), target.size());
        if (length < 0) return at;
        target.resize(static_cast<std::size_t>(length));
        at = target.starts_with('/') ? target : Folder(at) + "/" + target;
    }
    return path;
}

} // namespace

OutputFile::~OutputFile() {
    abandon();
}

std::string OutputFile::open(const std::string& given, const struct stat* input) {
    if (given == "-") return {};
    name_ = given;
    const std::string path = LinkTarget(given);
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    // Links that lead round in a loop are refused, as the shell refuses them: one is not
    // replaced by the file.
    if (!exists && errno == ELOOP) return "cannot write " + given + ": " + std::strerror(ELOOP);
    if (exists && input && existing.st_dev == input->st_dev && existing.st_ino == input->st_ino)
        return "will not write " + given + ": it is the input";
    // A file no one may write is not replaced, as the shell's `>` would not write it; one with
    // no write permission at all is kept even from the superuser, who could.
    if (exists && S_ISREG(existing.st_mode) &&
        (::access(path.c_str(), W_OK) != 0 || (existing.st_mode & 0222) == 0))
        return "cannot write " + given + ": " + std::strerror(EACCES);
    if (exists && !S_ISREG(existing.st_mode)) {
        // A device or a pipe cannot be replaced by a file: it is written as it is.
        fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd_ < 0) {
            fd_ = 1;
            return "cannot write " + given + ": " + std::strerror(errno);
        }
        return {};
    }
    std::string name = Folder(path) + "/." + BaseName(path) + ".XXXXXX";
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return "cannot write " + given + ": " + std::strerror(errno);
    NoteTemporaryFile(name);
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
    fd_ = 1;
    if (::close(fd) != 0) return false;
    if (temporary_.empty()) return true;
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) return false;
    ForgetTemporaryFile(temporary_);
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
        ForgetTemporaryFile(temporary_);
        temporary_.clear();
    }
}

} // namespace kerfwise::scale
