/*
 * Words the messages for rows that are refused before any calculation: damaged records, and rows
 * with the wrong number of cells. Both functions only build text from what they are given, so
 * whoever calls them decides whether the row is refused.
 */
#include "scale/row_faults.h"

namespace kerfwise::scale {
namespace {

std::string Fields(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " field" : " fields");
}

} // namespace

std::string FaultMessage(const Record& record, std::size_t width, std::string_view encoding,
                         std::optional<std::uint64_t> fileOffset) {
    // Two endings are shared out among the faults: `kept` names the line the row begins on,
    // `where` the line of the fault itself, with its byte offset when one is given.
    const std::string kept = "; line " + std::to_string(record.line) + " is kept as it stands.";
    const std::string where =
        (fileOffset ? " at byte offset " + std::to_string(*fileOffset) : std::string()) +
        " (line " + std::to_string(record.faultLine) + ").";
    switch (record.fault) {
    case RecordFault::None:
        break;
    case RecordFault::NotText:
        return "The text is not " + std::string(encoding) + where;
    case RecordFault::NulByte:
        return "A NUL byte stands in the text" + where;
    case RecordFault::StrayQuote:
        return "A double quote stands inside a field that does not begin with one, or after the "
               "quote that closes a field" +
               kept;
    case RecordFault::OpenQuote:
        return "A quoted field is not closed before the end of the input" + kept;
    case RecordFault::TooLong:
        return "The row is longer than " + std::to_string(kMaxRecordBytes) +
               " bytes (is a quote left open?)" + kept;
    case RecordFault::TooManyCells:
        return "The row has more than " + Fields(kMaxFields) + "; the rest are left out.";
    case RecordFault::CellsOverLines:
        return "A quoted field runs from line " + std::to_string(record.line) + " to line " +
               std::to_string(record.faultLine) + " and the row does not have the header's " +
               Fields(width) + " (is a quote left open?)" + kept;
    }
    // A record without a fault gives an empty message, which RowWorker takes as sound.
    return {};
}

std::string WidthMessage(std::size_t cells, std::size_t width) {
    return "The row has " + Fields(cells) + " where the header has " + std::to_string(width) + ".";
}

} // namespace kerfwise::scale
