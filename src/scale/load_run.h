// A whole load: its header matched, each record worked out and written as it is read, and a
// total row at the end.
#pragma once

#include "scale/csv_reader.h"
#include "scale/load_columns.h"
#include "scale/progress_line.h"
#include "scale/run_report.h"
#include "scale/table_writer.h"
#include "scale/workbook.h"

#include <string>
#include <string_view>

namespace kerfwise::scale {

// The line a header may be named on at most: the lines above it are held until it comes.
inline constexpr std::size_t kLastHeaderLine = 1000;

struct LoadOptions {
    LoadKind kind = LoadKind::Sawlog;
    Format format = Format::Csv;
    bool total = true;
    std::string encoding; // the file's, as iconv names it; empty: detected
    char delimiter = 0;   // 0: detected from the header line
    bool decimalComma = false;
    bool rangeCheck = true;
    Verbosity verbosity = Verbosity::Normal;
    ProgressLine* progress = nullptr;
    std::string outputName{kStandardOutputName}; // how a write error names the output
    // Threads that work out the rows; the output is the same with any number.
    unsigned jobs = 1;
    std::string sheet; // of a workbook; empty: its first
    // The line (or sheet row) the header stands on; 0: the first of the first kHeaderSearchLines
    // that names the columns. The lines above it are written above it.
    std::size_t headerLine = 0;
};

enum ExitStatus { kAllCalculated = 0, kSomeFailed = 1, kCannotRun = 2 };

// Reads the load through `read`, writes its rows through `write` and tells of each row that
// could not be calculated, of what the run did, and of anything that stopped it. Gives the exit
// status.
ExitStatus ScaleLoad(const LoadOptions& options, const CsvReader::ReadBytes& read,
                     const TableWriter::WriteBytes& write, const TellUser& tell);
// The same for a load kept in a sheet of `workbook`, whose rows are its records: the output is
// that of the sheet saved as CSV, and messages name the sheet row where they would the line.
ExitStatus ScaleSheet(const LoadOptions& options, Workbook& workbook,
                      const TableWriter::WriteBytes& write, const TellUser& tell);

} // namespace kerfwise::scale
