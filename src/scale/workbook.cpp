/*
 * Tells a workbook from text by its first bytes, and reads one through a reader chosen by which
 * entry the zip archive holds. Workbook::open must have set book_ before read or bytesRead is
 * called, as both use it unchecked. SeekableCopy turns a stream that cannot be sought into a
 * descriptor that can.
 */
#include "scale/workbook.h"

#include "scale/zip_xml.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace kerfwise::scale {
namespace {

// A zip archive's local header, or the end record of an empty one.
constexpr std::string_view kZipMagic = "PK\x03\x04", kEmptyZipMagic = "PK\x05\x06";
// The compound file of Excel 97-2003, which also wraps a workbook saved with a password.
constexpr std::string_view kCompoundFileMagic = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// Three names become "A", "B" and "C"; a single name stands alone, since nothing is put before the
// first.
std::string Quoted(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += "\"" + names[i] + "\"";
    }
    return text;
}

} // namespace

InputKind KindOfInput(std::string_view firstBytes) {
    if (firstBytes.starts_with(kZipMagic) || firstBytes.starts_with(kEmptyZipMagic))
        return InputKind::Zip;
    if (firstBytes.starts_with(kCompoundFileMagic)) return InputKind::OldExcel;
    return InputKind::Text;
}

Workbook::~Workbook() {
    // The book goes first, as it was opened on this archive; zip_discard then closes the archive
    // without writing to it.
    book_.reset();
    if (zip_ != nullptr) zip_discard(zip_);
}

// Takes over fd: the archive owns it once zip_fdopen succeeds, and it is closed here when that
// fails. The text returned is the problem, empty when there is none.
std::string Workbook::open(int fd) {
    struct stat file {};
    if (::fstat(fd, &file) == 0) fileSize_ = static_cast<std::uint64_t>(file.st_size);
    int error = 0;
    zip_ = zip_fdopen(fd, ZIP_RDONLY, &error);
    if (zip_ == nullptr) {
        ::close(fd);
        zip_error_t why;
        zip_error_init_with_code(&why, error);
        std::string text = "the file begins as a zip archive but cannot be read as one: " +
                           std::string(zip_error_strerror(&why));
        zip_error_fini(&why);
        return text;
    }
    std::string why;
    if (HasEntry(zip_, "xl/workbook.xml"))
        book_ = OpenXlsx(zip_, why);
    else if (HasEntry(zip_, "content.xml"))
        book_ = OpenOds(zip_, why);
    else
        why = "the file is a zip archive but not a spreadsheet: an Excel workbook (.xlsx) or an "
              "OpenDocument one (.ods) is read";
    return why;
}

std::optional<ReadProblem> Workbook::read(const std::string& sheet,
                                          const CsvReader::TakeRecord& take) {
    bool any = false;
    auto problem = book_->read(sheet, [&](const Record& record) {
        any = true;
        return take(record);
    });
    // The sheet's name is checked only when no record came and nothing failed; a sheet that exists
    // but is empty is then found among the names and is no error.
    if (problem || any || sheet.empty()) return problem;
    const std::vector<std::string> names = book_->names();
    for (const std::string& name : names)
        if (name == sheet) return problem; // there, and empty
    return ReadProblem{0, "no sheet is named \"" + sheet + "\": the workbook's " +
                              (names.size() == 1 ? "sheet is " : "sheets are ") + Quoted(names)};
}

std::uint64_t Workbook::bytesRead() const {
    return static_cast<std::uint64_t>(static_cast<double>(fileSize_) * book_->done());
}

// head is what was already read from fd, so it is written before the rest. The caller owns the
// descriptor returned, and fd stays open.
int SeekableCopy(std::string_view head, int fd) {
    std::FILE* copy = std::tmpfile();
    if (copy == nullptr) return -1;
    const int copyFd = ::dup(fileno(copy));
    std::fclose(copy); // the copy has no name, and goes when its last descriptor is closed
    if (copyFd < 0) return -1;
    char buffer[1 << 16];
    std::string_view pending = head;
    for (;;) {
        while (!pending.empty()) {
            const ssize_t written = ::write(copyFd, pending.data(), pending.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                ::close(copyFd);
                return -1;
            }
            pending.remove_prefix(static_cast<std::size_t>(written));
        }
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            // close may change errno, so the failed read's own is kept across it.
            const int error = errno;
            ::close(copyFd);
            errno = error;
            return -1;
        }
        if (count == 0) break;
        pending = std::string_view(buffer, static_cast<std::size_t>(count));
    }
    // Writing left the position at the end; whoever reads the copy must start at its first byte.
    if (::lseek(copyFd, 0, SEEK_SET) != 0) {
        ::close(copyFd);
        return -1;
    }
    return copyFd;
}

} // namespace kerfwise::scale
