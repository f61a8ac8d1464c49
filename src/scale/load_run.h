// A whole load: its header matched, each record worked out and written as it is read, and a
// total row at the end.
#pragma once

#include "scale/csv_reader.h"
#include "scale/load_columns.h"
#include "scale/table_writer.h"

#include <functional>
#include <string_view>

namespace kerfwise::scale {

struct LoadOptions {
    LoadKind kind = LoadKind::Sawlog;
    Format format = Format::Csv;
    bool total = true;
    // Threads that work out the rows; the output is the same with any number.
    unsigned jobs = 1;
};

// What the run tells the user besides its output: one line each, without a line end.
using TellUser = std::function<void(std::string_view message)>;

enum ExitStatus { kAllCalculated = 0, kSomeFailed = 1, kCannotRun = 2 };

// Reads the load through `read`, writes its rows through `write` and tells of each row that
// could not be calculated and of anything that stopped the run. Gives the exit status.
ExitStatus ScaleLoad(const LoadOptions& options, const CsvReader::ReadBytes& read,
                     const TableWriter::WriteBytes& write, const TellUser& tell);

} // namespace kerfwise::scale
