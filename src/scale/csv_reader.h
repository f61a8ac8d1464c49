// Reading a load: the records of a delimited text (RFC 4180 quoting, with ',' ';' TAB or '|'
// between the cells), streamed a record at a time over a buffer. A damaged record does not stop
// the reading: it is given with its fault and the cells of its first line, and reading goes on
// at the next line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kerfwise::scale {

// The most a record may hold; more is taken for a quote left open.
inline constexpr std::size_t kMaxRecordBytes = 1 << 20;
// The most cells a record keeps.
inline constexpr std::size_t kMaxFields = 1 << 14;

// What is wrong with a record.
enum class RecordFault {
    None,
    NotText,        // a byte that is not UTF-8 (or not of the file's encoding): at `faultOffset`
    NulByte,        // a NUL byte: at `faultOffset`
    StrayQuote,     // a quote inside a cell that does not begin with one, or after the closing one
    OpenQuote,      // a quoted cell not closed before the end of the input
    TooLong,        // more than kMaxRecordBytes
    TooManyCells,   // more than kMaxFields cells; the first kMaxFields are kept
    CellsOverLines, // a quoted cell over several lines, and the row's count of cells is wrong
};

struct Record {
    // The cells, unquoted. For a record whose quotes went wrong (StrayQuote, OpenQuote, TooLong,
    // CellsOverLines) they are the raw text of its first line cut at each delimiter, so that
    // nothing of it is lost; a byte that is not UTF-8 text is shown as U+FFFD.
    std::vector<std::string> fields;
    // Instead of `fields`, when the taker asked for lines (CsvReader::giveLines) and the record
    // is a sound one of one line without quotes: the text of that line, never empty, without its
    // line end, which cut at each delimiter gives the cells that `fields` would hold.
    std::string_view plainLine;
    // Instead again, when the taker asked for blocks (CsvReader::giveBlocks): whole lines from
    // `line` to `lastLine`, the last ending with a line feed, each of which is read on its own:
    // every quoted cell in them closes on the line it opens on (QuotesCloseOnTheirLines). So the
    // taker may cut them apart at any line end: each is a record that IsPlainLine takes as it
    // stands, an empty line, or one that a reader of its own reads as this one would.
    std::string_view block;
    std::uint64_t offset = 0; // of its first byte in the text the reader was given
    std::size_t line = 0;     // the line it begins on, from 1
    std::size_t lastLine = 0; // the line it ends on
    RecordFault fault = RecordFault::None;
    std::uint64_t faultOffset = 0; // in the text the reader was given
    std::size_t faultLine =
        0; // where the fault is; for CellsOverLines, the line the row would end on
};

// Why reading stopped before the end of the input: only when the input could not be read.
struct ReadProblem {
    std::size_t line;
    std::string why;
};

// The delimiters a header may be split by, in the order a tie is decided.
inline constexpr std::string_view kDelimiters = ",;\t|";
// The lines a header is looked for in, from the first: title lines may stand above it.
inline constexpr std::size_t kHeaderSearchLines = 20;

class CsvReader {
public:
    // Reads up to `size` bytes into `buffer`: the count read, 0 at the end, -1 on an error
    // (with errno set).
    using ReadBytes = std::function<long(char* buffer, std::size_t size)>;
    // Takes each record in turn; false stops the reading.
    using TakeRecord = std::function<bool(const Record&)>;

    // `delimiter` 0: the one of kDelimiters that the first line holds most often outside quotes
    // (a comma when it holds none).
    explicit CsvReader(char delimiter = 0);

    // Whether a line cut into cells names the columns of a header. Given before the reading, it
    // chooses the delimiter, where none is named, as the one at which one of the first
    // kHeaderSearchLines lines names them (the first line's choice first); only when none does
    // is the first line's choice taken.
    using NamesColumns = std::function<bool(const std::vector<std::string>& cells)>;
    void findHeaderBy(NamesColumns namesColumns) { namesColumns_ = std::move(namesColumns); }

    // From now on a record over several lines is trusted only with this many cells.
    void expectCells(std::size_t count) { expectedCells_ = count; }
    // From then on a sound record of one line without quotes that has the expected cells is
    // given as its line (Record::plainLine), left for the taker to cut into cells: finding where
    // records end is then nearly all that the reading does.
    void giveLines() { giveLines_ = true; }
    // From then on, where the expected cells are known, the lines are given in blocks of at most
    // `bytes` (Record::block), cut after the last line feed found with memrchr; a block in which
    // a quoted cell holds a line end, or may, is read a record at a time instead.
    void giveBlocks(std::size_t bytes) { blockBytes_ = bytes; }
    char delimiter() const { return delimiter_; }
    // The input is lines cut from within a text, not its start: its first line is no "sep=" line
    // but a record like any other.
    void readLinesFromWithin() { fromTextStart_ = false; }
    // The delimiter of the next reading.
    void setDelimiter(char delimiter) {
        delimiter_ = delimiter;
        stops_ = {};
    }

    // Reads the whole input. Empty lines hold no record and are passed over, and so is a first
    // line "sep=;" (as Excel writes it), whose character is the delimiter unless one is named.
    // The lines after it keep their numbers in the file. Read again, it reads another input
    // from its first line, with the delimiter and settings it has.
    std::optional<ReadProblem> read(const ReadBytes& readBytes, const TakeRecord& take);

private:
    enum class Parse { Complete, NeedMore, Damaged };

    bool more(const ReadBytes& readBytes);
    void takeSepLine(const ReadBytes& readBytes);
    void chooseDelimiter(const ReadBytes& readBytes);
    char headerDelimiter(const ReadBytes& readBytes, char firstChoice);
    Parse parse(std::size_t& end);
    void checkBytes(std::size_t end);
    void takeFirstLine(RecordFault fault, std::size_t faultLine);
    bool takePlainLine();
    bool takeBlock(const ReadBytes& readBytes);
    std::size_t lineEnd(std::size_t from) const;
    std::size_t skipLineEnd(std::size_t at);

    char delimiter_;
    NamesColumns namesColumns_;
    bool begun_ = false; // the first line has been looked at for "sep="
    bool fromTextStart_ = true;
    // The bytes that end an unquoted cell: the delimiter, the line ends and a stray quote.
    std::array<bool, 256> stops_{};
    std::size_t expectedCells_ = 0;
    bool giveLines_ = false;
    std::size_t blockBytes_ = 0;
    std::uint64_t quotedUntil_ = 0; // the end of the last block found to hold a quote
    std::vector<char> buffer_;
    std::size_t start_ = 0, end_ = 0; // the record being read, and the end of what was read
    std::uint64_t base_ = 0;          // the offset in the text of buffer_[0]
    bool atEnd_ = false;
    int readErrno_ = 0;
    bool pendingSkip_ = false; // the rest of an overlong damaged line is still to be passed over
    std::size_t line_ = 1;
    Record record_;
    std::size_t fieldCount_ = 0;
};

// Whether a record's cells hold nothing but blanks (spaces, tabs): the empty row of a
// spreadsheet (",,,,"), or a line of spaces. Decided at the first cell for nearly every record.
bool IsBlankRow(std::span<const std::string_view> fields);

// The cells of a record as the writer shows them: a byte that is not UTF-8 text becomes U+FFFD.
void MakeText(std::string& cell);

// Whether a line, without its line end, is a sound record that the reader gives as it stands
// (Record::plainLine): no quote, no carriage return, every byte text, and `cells` cells between
// `delimiter`s.
bool IsPlainLine(std::string_view text, char delimiter, std::size_t cells);
// The same, and the cells of a plain line into `out`, as views of `text`; `out` is left
// undefined when the line is not plain.
bool CutPlainLine(std::string_view text, char delimiter, std::size_t cells,
                  std::vector<std::string_view>& out);

// Whether each line of a text of whole lines is read on its own: every quote that opens a cell
// (at the start of a line or after `delimiter`) is closed on its line, by a quote that is not
// doubled. A quote anywhere else damages its line alone. False, too, when a quoted cell may be
// left open, which could run over the following lines.
bool QuotesCloseOnTheirLines(std::string_view text, char delimiter);

// The lines a text ends: at a line feed, a carriage return and line feed, or a carriage return
// alone.
std::size_t CountLineEnds(std::string_view text);

} // namespace kerfwise::scale
