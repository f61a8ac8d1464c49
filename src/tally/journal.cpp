/*
 * Keeps a tally on disk as text entries and reads them back into lines. JournalFile::write puts
 * the whole tally in a new file and moves it into place, after which added, restored and removed
 * each append one entry. ReadJournal replays those entries in order over the lines of the whole
 * tally. The two sides meet only in the format, so LineFields and ReadLine, and KeptFields and
 * ReadKept, must go through the same fields in the same order. written_ gates every append: it is
 * set only by a write that succeeded and cleared by any failure.
 */
#include "tally/journal.h"

#include "engine/modes.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace kerfwise::tally {
namespace {

constexpr std::string_view kFirstLine = "kerfwise tally journal\n";
constexpr std::string_view kKept = "kept";
constexpr std::string_view kAdd = "add";
constexpr std::string_view kRestore = "restore";
constexpr std::string_view kRemove = "remove";

// The length counts bytes, so the text may itself hold colons, digits or line feeds: "oak" becomes
// "3:oak", and an empty text "0:".
void Field(std::string& out, std::string_view text) {
    out += std::to_string(text.size());
    out += ':';
    out += text;
}

// The count goes first as a field of its own, so "a" and an empty text together give "1:21:a0:".
void Fields(std::string& out, std::span<const std::string> texts) {
    Field(out, std::to_string(texts.size()));
    for (const std::string& text : texts)
        Field(out, text);
}

std::string LineFields(const Line& line) {
    std::string out;
    // The mode is kept as its command text, which ReadLine looks up among the mode rows.
    Field(out, engine::modeRow(line.mode).command);
    Fields(out, line.inputs);
    // No count is written for the results: the reader takes one for each row of kOutputRows, so
    // both sides depend on the same table.
    for (const engine::OutputRow& row : engine::kOutputRows)
        Field(out, line.results[row.id]);
    for (const std::string* text :
         {&line.rule, &line.species, &line.tag, &line.error, &line.modeCell})
        Field(out, *text);
    Fields(out, line.cells);
    Fields(out, line.kept);
    Fields(out, line.beyond);
    return out;
}

// "add 52\n" and the fields, then a line feed, which tells that the entry was written whole.
std::string Entry(std::string_view verb, std::optional<std::size_t> index,
                  const std::string& fields) {
    // The size covers the fields alone, not the closing line feed. An entry without fields still
    // has that line feed: removing place 3 gives "remove 3 0\n\n".
    std::string entry(verb);
    if (index) entry += ' ' + std::to_string(*index);
    entry += ' ' + std::to_string(fields.size()) + '\n';
    entry += fields;
    entry += '\n';
    return entry;
}

// Reads entries and their fields; every read gives nothing once the text fails to be what the
// journal writes, and so does every read after it.
class Reading {
public:
    explicit Reading(std::string_view text) : text_(text) {}

    bool atEnd() const { return text_.empty(); }

    struct Head {
        std::string_view verb;
        std::optional<std::size_t> index;
        std::string_view fields;
    };
    // Splits the head at its spaces: "restore 2 40" has the index 2 and the size 40, while in "add
    // 52" the one number is the size. On failure text_ stays where it was, so the next call fails
    // in the same way and atEnd stays false; a loop over entries has to stop on nothing.
    std::optional<Head> entry() {
        const auto end = text_.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view head = text_.substr(0, end);
        Head out;
        out.verb = head.substr(0, head.find(' '));
        // A head without a space is all verb; the min then leaves it empty, and reading the size
        // fails.
        head.remove_prefix(std::min(head.size(), out.verb.size() + 1));
        const auto space = head.find(' ');
        if (space != std::string_view::npos) {
            out.index = number(head.substr(0, space));
            if (!out.index) return std::nullopt;
            head.remove_prefix(space + 1);
        }
        const auto size = number(head);
        // The size must be less than the bytes left, not equal, since the line feed needs one
        // more: with 10 bytes after the head the largest size is 9. Testing this first also keeps
        // the index that follows within the text.
        if (!size || *size >= text_.size() - end - 1 || text_[end + 1 + *size] != '\n')
            return std::nullopt;
        out.fields = text_.substr(end + 1, *size);
        text_.remove_prefix(end + 1 + *size + 1);
        return out;
    }

    // The whole text must be a decimal number: an empty one, "12x", "-1" or a value too large for
    // size_t gives nothing.
    static std::optional<std::size_t> number(std::string_view digits) {
        std::size_t value = 0;
        const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value);
        if (error != std::errc() || end != digits.end() || digits.empty()) return std::nullopt;
        return value;
    }

private:
    std::string_view text_;
};

// The fields of an entry, read in turn; `ok` goes false at the first that is not there.
class FieldReading {
public:
    explicit FieldReading(std::string_view fields) : fields_(fields) {}

    bool ok() const { return ok_; }
    // Bytes left over count as a failure too, so an entry with more fields than expected is
    // refused.
    bool done() const { return ok_ && fields_.empty(); }

    std::string text() {
        const auto colon = fields_.find(':');
        const auto size = colon == std::string_view::npos
                              ? std::nullopt
                              : Reading::number(fields_.substr(0, colon));
        // The size is tested before the subtraction, because it is missing whenever the colon is,
        // and colon + 1 means nothing then.
        if (!ok_ || !size || fields_.size() - colon - 1 < *size) {
            ok_ = false;
            return {};
        }
        std::string out(fields_.substr(colon + 1, *size));
        fields_.remove_prefix(colon + 1 + *size);
        return out;
    }
    std::vector<std::string> texts() {
        const auto count = Reading::number(text());
        std::vector<std::string> out;
        // Even an empty field takes two bytes, so a count above the bytes left cannot be true and
        // is refused before the loop.
        if (!count || *count > fields_.size()) {
            ok_ = false;
            return out;
        }
        for (std::size_t i = 0; i < *count && ok_; ++i)
            out.push_back(text());
        return out;
    }

private:
    std::string_view fields_;
    bool ok_ = true;
};

// Failures along the way are not tested one by one: ok_ stays false once it is, so the single
// done() at the end catches them.
std::optional<Line> ReadLine(std::string_view fields) {
    FieldReading reading(fields);
    Line line;
    const std::string command = reading.text();
    bool known = false;
    for (const engine::ModeRow& row : engine::modeRows())
        if (row.command == command) {
            line.mode = row.mode;
            known = true;
        }
    const std::vector<std::string> inputs = reading.texts();
    // The inputs go into an array of fixed size, so their count must match it before the copy.
    if (!known || inputs.size() != line.inputs.size()) return std::nullopt;
    std::copy(inputs.begin(), inputs.end(), line.inputs.begin());
    for (const engine::OutputRow& row : engine::kOutputRows)
        line.results[row.id] = reading.text();
    for (std::string* text : {&line.rule, &line.species, &line.tag, &line.error, &line.modeCell})
        *text = reading.text();
    line.cells = reading.texts();
    line.kept = reading.texts();
    line.beyond = reading.texts();
    if (!reading.done()) return std::nullopt;
    return line;
}

// One column "notes" standing after "tag" gives "1:15:notes1:13:tag"; no columns give "1:0".
std::string KeptFields(std::span<const KeptColumn> kept) {
    std::string out;
    Field(out, std::to_string(kept.size()));
    for (const KeptColumn& column : kept) {
        Field(out, column.name);
        Fields(out, column.after);
    }
    return out;
}

std::optional<std::vector<KeptColumn>> ReadKept(std::string_view fields) {
    FieldReading reading(fields);
    const auto count = Reading::number(reading.text());
    // The vector is made at its full size straight away, so an absurd count has to be refused
    // first.
    if (!count || *count > fields.size()) return std::nullopt;
    std::vector<KeptColumn> kept(*count);
    for (KeptColumn& column : kept) {
        column.name = reading.text();
        column.after = reading.texts();
    }
    if (!reading.done()) return std::nullopt;
    return kept;
}

// A write may take only part of the bytes, so the rest is tried again; one that takes none counts
// as a failure, or the loop might not end.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".".
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

bool JournalFile::write(std::span<const Line> lines, std::span<const KeptColumn> kept) {
    std::string whole(kFirstLine);
    whole += Entry(kKept, std::nullopt, KeptFields(kept));
    for (const Line& line : lines)
        whole += Entry(kAdd, std::nullopt, LineFields(line));
    // Cleared before anything can fail, so that each early return leaves appending refused.
    written_ = false;
    const std::string beside = path_ + ".new";
    const int fd = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // Synced before the move, so that the journal's name does not come to stand for bytes that
    // have not reached the disk.
    const bool done = WriteAll(fd, whole) && ::fsync(fd) == 0;
    // The close comes first so that it happens whatever the outcome, and the move is tried only
    // when all before it succeeded.
    if (::close(fd) != 0 || !done || std::rename(beside.c_str(), path_.c_str()) != 0) {
        std::remove(beside.c_str());
        return false;
    }
    // The move made lasting too, so that the changes appended after it are not lost with it.
    const int folder = ::open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened or synced does not fail the write, as the new journal is
    // already in place.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    written_ = true;
    wholeBytes_ = whole.size();
    appendedBytes_ = 0;
    return true;
}

bool JournalFile::added(const Line& line) {
    return append(Entry(kAdd, std::nullopt, LineFields(line)));
}

// The index is the place among the lines as the earlier entries leave them, so changes must be
// reported in the order they were made.
bool JournalFile::restored(std::size_t index, const Line& line) {
    return append(Entry(kRestore, index, LineFields(line)));
}

bool JournalFile::removed(std::size_t index) {
    return append(Entry(kRemove, index, {}));
}

bool JournalFile::wholeDue() const {
    // After a whole tally of 1000 bytes, 1000 bytes of changes still leave room for another
    // append, and 1001 do not.
    return !written_ || appendedBytes_ > wholeBytes_;
}

bool JournalFile::append(const std::string& entry) {
    if (!written_) return false;
    // Not made when missing: a journal removed behind the program's back is written whole.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    // fdatasync also brings the file's new length to disk, without which the appended bytes could
    // not be read back.
    const bool done = fd >= 0 && WriteAll(fd, entry) && ::fdatasync(fd) == 0;
    if (fd >= 0 && ::close(fd) != 0) written_ = false;
    // An entry written in part would hide every one after it: the next is the tally whole.
    if (!done) written_ = false;
    if (!written_) return false;
    appendedBytes_ += entry.size();
    return true;
}

void JournalFile::remove() {
    std::remove(path_.c_str());
    // Later changes are refused until write makes a new journal.
    written_ = false;
}

std::optional<JournalLines> ReadJournal(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    std::string text;
    // Anything but a regular file, such as a folder, leaves the text empty, and the first line is
    // then not found.
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        char buffer[1 << 16];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!text.starts_with(kFirstLine)) return std::nullopt;
    // The entries are views into text, which must outlive the reading; the lines and columns take
    // copies.
    Reading reading(std::string_view(text).substr(kFirstLine.size()));
    JournalLines journal;
    const auto first = reading.entry();
    auto kept = first && first->verb == kKept ? ReadKept(first->fields) : std::nullopt;
    if (!kept) return std::nullopt;
    journal.kept = std::move(*kept);
    while (!reading.atEnd()) {
        const auto head = reading.entry();
        if (!head) break;
        const bool withLine = head->verb == kAdd || head->verb == kRestore;
        // Fields that do not read as a line leave this empty, and so the entry ends the loop
        // below.
        std::optional<Line> line = withLine ? ReadLine(head->fields) : std::nullopt;
        std::vector<Line>& lines = journal.lines;
        if (head->verb == kAdd && line && !head->index) {
            lines.push_back(std::move(*line));
        } else if (head->verb == kRestore && line && head->index && *head->index <= lines.size()) {
            // A place equal to the number of lines is allowed here and puts the line last, while a
            // removal needs a line at its place. From A, B, C, "remove 1" leaves A, C, and
            // "restore 1" with B brings back A, B, C.
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*head->index),
                         std::move(*line));
        } else if (head->verb == kRemove && head->index && *head->index < lines.size() &&
                   head->fields.empty()) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*head->index));
        } else {
            break;
        }
    }
    // Kept columns alone are not worth giving back, nor is a tally whose every line was removed
    // again.
    if (journal.lines.empty()) return std::nullopt;
    return journal;
}

} // namespace kerfwise::tally
