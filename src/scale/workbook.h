// A load kept in a spreadsheet: an Excel workbook (.xlsx) or an OpenDocument one (.ods), told
// from the files inside its zip archive, never from its name. The rows of one sheet are streamed
// to the taker as records of the load, each named by its sheet row, with each cell's own value:
// the number the sheet holds, the date, the cached result of a formula.
#pragma once

#include "scale/csv_reader.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <zip.h>

namespace kerfwise::scale {

// What the first bytes of an input say it is.
enum class InputKind { Text, Zip, OldExcel };
InputKind KindOfInput(std::string_view firstBytes);
// The bytes KindOfInput needs to tell.
inline constexpr std::size_t kKindBytes = 8;

// The sheets of one workbook format.
class SheetBook {
public:
    virtual ~SheetBook() = default;
    // The sheets' names in their order; some formats know them only once read.
    virtual std::vector<std::string> names() const = 0;
    // Reads the sheet of that name (the first when empty) to its end or until the taker stops.
    // Nothing is taken when there is no such sheet.
    virtual std::optional<ReadProblem> read(const std::string& name,
                                            const CsvReader::TakeRecord& take) = 0;
    // The share of the workbook's reading done, from 0 to 1.
    virtual double done() const = 0;
    // The name of the sheet read, once found.
    virtual std::string chosen() const = 0;
};

class Workbook {
public:
    Workbook() = default;
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Opens the zip archive in the seekable file `fd`, which it closes. Why it cannot be read
    // as a workbook, or empty.
    std::string open(int fd);

    // Reads the sheet named `sheet`, the first when it is empty. A sheet not there is a problem
    // of line 0 that names those that are.
    std::optional<ReadProblem> read(const std::string& sheet, const CsvReader::TakeRecord& take);

    // About as many bytes of the file as the rows read so far stand for.
    std::uint64_t bytesRead() const;
    // The name of the sheet read.
    std::string sheetRead() const { return book_->chosen(); }

private:
    zip_t* zip_ = nullptr;
    std::unique_ptr<SheetBook> book_;
    std::uint64_t fileSize_ = 0;
};

// The books of each format, on an open archive.
std::unique_ptr<SheetBook> OpenXlsx(zip_t* zip, std::string& why);
std::unique_ptr<SheetBook> OpenOds(zip_t* zip, std::string& why);

// A file that can be sought in, holding `head` and then what `fd` still gives, for a workbook
// that comes through a pipe; -1 with errno set when it cannot be made.
int SeekableCopy(std::string_view head, int fd);

} // namespace kerfwise::scale
