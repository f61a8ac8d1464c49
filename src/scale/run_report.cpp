/*
 * Counts a run's rows and turns them into messages handed to the callback. Row failures are told
 * as they come, up to a limit, while values outside a range are only collected. The closing call
 * reads these counts and says the rest, so it belongs after the last row.
 */
#include "scale/run_report.h"

namespace kerfwise::scale {
namespace {

// How many lines a summary names before it leaves the rest out.
constexpr std::size_t kNamedLines = 10;

std::string Rows(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " row" : " rows");
}

} // namespace

// The word follows `count`, not the size of `lines`, which stops at kNamedLines: 12 failures give
// ten numbers and then the ellipsis.
std::string RunReport::places(const std::vector<std::size_t>& lines, std::size_t count) const {
    std::string text(count == 1 ? places_.one : places_.many);
    text += ' ';
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
    if (count > lines.size()) text += ", \u2026";
    return text;
}

RunReport::RunReport(Verbosity verbosity, TellUser tell, PlaceNames places)
    : verbosity_(verbosity), tell_(std::move(tell)), places_(places) {}

// Counts the row itself, so a failed row must not also go through calculated(); the summary takes
// rows_ - failed_ as the calculated ones.
void RunReport::failed(std::size_t row, std::size_t line, std::string_view why, bool badText) {
    ++rows_;
    ++failed_;
    badText_ += badText;
    if (failedLines_.size() < kNamedLines) failedLines_.push_back(line);
    // failed_ already includes this row, so the 20th failure is still shown and the 21st is not.
    if (failed_ <= kShownRowErrors || verbosity_ == Verbosity::Verbose)
        tell_("row " + std::to_string(row) + " (" + std::string(places_.one) + " " +
              std::to_string(line) + "): " + std::string(why));
}

// Leaves rows_ alone: the row has to be counted through calculated() as well.
void RunReport::outsideRange(std::size_t line, std::string_view what) {
    if (outside_++ == 0)
        firstOutside_ =
            std::string(places_.one) + " " + std::to_string(line) + ", " + std::string(what);
    if (outsideLines_.size() < kNamedLines) outsideLines_.push_back(line);
}

void RunReport::finish(const Detected& detected, std::string_view encoding) const {
    // Must mirror the condition in failed(): 23 failures leave "3 more".
    if (failed_ > kShownRowErrors && verbosity_ != Verbosity::Verbose)
        tell_("\u2026 and " + std::to_string(failed_ - kShownRowErrors) + " more");
    if (verbosity_ == Verbosity::Quiet && failed_ == 0) return;
    std::string summary = Rows(rows_) + ": " + std::to_string(rows_ - failed_) + " calculated";
    if (failed_ > 0)
        summary +=
            ", " + std::to_string(failed_) + " failed (" + places(failedLines_, failed_) + ")";
    std::string found;
    if (!detected.encoding.empty()) found = "encoding " + detected.encoding;
    if (!detected.delimiter.empty())
        found += (found.empty() ? "delimiter " : ", delimiter ") + detected.delimiter;
    if (!detected.header.empty())
        found += (found.empty() ? "the header on " : ", the header on ") + detected.header;
    if (!found.empty()) summary += "; detected " + found;
    tell_(summary);
    // Told even when Quiet, since a row with bad text has also failed.
    if (badText_ > 0)
        tell_(Rows(badText_) + (badText_ == 1 ? " holds" : " hold") + " bytes that are not " +
              std::string(encoding) +
              ": if the file is in another encoding, name it with --encoding=NAME" +
              (encoding == "UTF-8" ? " (a spreadsheet's is often --encoding=WINDOWS-1252)" : ""));
    if (outside_ > 0 && verbosity_ != Verbosity::Quiet)
        tell_(Rows(outside_) + (outside_ == 1 ? " holds" : " hold") +
              " values outside the window's ranges (" + places(outsideLines_, outside_) +
              "), the first: " + firstOutside_);
}

} // namespace kerfwise::scale
