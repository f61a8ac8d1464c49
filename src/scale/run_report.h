// What a run tells the user on the standard error besides its output: the rows that failed (the
// first twenty unless every one is asked for), then a summary line with the counts, the lines
// that failed and what was detected about the file, and notes on what may have caused them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kerfwise::scale {

// Takes one message, without a line end.
using TellUser = std::function<void(std::string_view message)>;

enum class Verbosity {
    Quiet,   // only what failed
    Normal,  // at most kShownRowErrors row errors, the summary and the notes
    Verbose, // every row error
};

inline constexpr std::size_t kShownRowErrors = 20;

// What the reading found out about the file, for the summary.
struct Detected {
    std::string encoding;  // empty when it was named by the user or never had to be chosen
    std::string delimiter; // empty when it was named by the user
    std::string header;    // where it was found below lines it passed over ("line 3"), or empty
};

// What the places of a load's rows are called: the lines of a text, or the rows of a sheet.
struct PlaceNames {
    std::string_view one, many;
};
inline constexpr PlaceNames kLines{"line", "lines"}, kSheetRows{"sheet row", "sheet rows"};

class RunReport {
public:
    RunReport(Verbosity verbosity, TellUser tell, PlaceNames places = kLines);

    void calculated() { ++rows_; }
    // A row that failed; `badText` when it failed on a byte of the file's encoding.
    void failed(std::size_t row, std::size_t line, std::string_view why, bool badText = false);
    // A calculated row with a value outside the window's range, as `what` says.
    void outsideRange(std::size_t line, std::string_view what);
    // A message that is not about one row.
    void tell(std::string_view message) const { tell_(message); }

    std::size_t rows() const { return rows_; }
    std::size_t failures() const { return failed_; }

    // The count of the row errors not shown, the summary line and the notes. `encoding` is the
    // one the text was read in.
    void finish(const Detected& detected, std::string_view encoding) const;

private:
    std::string places(const std::vector<std::size_t>& lines, std::size_t count) const;

    Verbosity verbosity_;
    TellUser tell_;
    PlaceNames places_;
    std::size_t rows_ = 0, failed_ = 0, badText_ = 0, outside_ = 0;
    std::vector<std::size_t> failedLines_, outsideLines_; // the first few
    std::string firstOutside_;
};

} // namespace kerfwise::scale
