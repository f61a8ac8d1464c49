#include "scale/load_run.h"

#include "scale/column_totals.h"
#include "scale/row_scaling.h"

#include <optional>

namespace kerfwise::scale {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string Fields(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " field" : " fields");
}

// The state of a run between records.
class LoadRun {
public:
    LoadRun(const LoadOptions& options, const TableWriter::WriteBytes& write, const TellUser& tell)
        : options_(options), writer_(options.format, write), tell_(tell) {}

    bool take(const Record& record) {
        if (!columns_) return takeHeader(record);
        ++row_;
        if (record.fieldCount != columns_->width) {
            cells_.assign(record.fields.begin(),
                          record.fields.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                      record.fields.size(), columns_->width)));
            cells_.resize(columns_->width);
            result_.texts.assign(columns_->results.size(), {});
            result_.error = "The row has " + Fields(record.fieldCount) + " where the header has " +
                            std::to_string(columns_->width) + ".";
            rowFailed(record);
            writer_.row(cells_, result_.texts, result_.error);
        } else {
            ScaleRow(*columns_, record.fields, result_);
            if (result_.error.empty())
                totals_->add(result_.texts);
            else
                rowFailed(record);
            writer_.row(record.fields, result_.texts, result_.error);
        }
        return writer_.ok();
    }

    ExitStatus finish(const std::optional<ReadProblem>& problem) {
        if (problem) {
            writer_.flush();
            tell_(problem->line == 0 ? "cannot read the input: " + problem->why
                                     : "line " + std::to_string(problem->line) + ": " +
                                           problem->why + "; the run stops here");
            return kCannotRun;
        }
        if (stopped_) return kCannotRun;
        if (!writer_.ok()) return cannotWrite();
        if (!columns_) {
            tell_("the input is empty: it needs a header row that names its columns");
            return kCannotRun;
        }
        if (options_.total) {
            std::string error;
            const std::vector<std::string> totals = totals_->texts(error);
            cells_.assign(columns_->width, {});
            cells_[0] = "total";
            if (!error.empty()) {
                tell_("total: " + error);
                ++failed_;
            }
            writer_.row(cells_, totals, error, true);
        }
        if (!writer_.finish()) return cannotWrite();
        return failed_ == 0 ? kAllCalculated : kSomeFailed;
    }

private:
    bool takeHeader(const Record& record) {
        if (record.fieldCount > kMaxFields) {
            stop(record, "the header has more than " + std::to_string(kMaxFields) + " columns");
            return false;
        }
        std::vector<std::string> names = record.fields;
        if (names[0].starts_with(kByteOrderMark)) names[0].erase(0, kByteOrderMark.size());
        auto matched = MatchHeader(options_.kind, names);
        if (auto* why = std::get_if<std::string>(&matched)) {
            stop(record, *why);
            return false;
        }
        columns_ = std::get<LoadColumns>(std::move(matched));
        totals_.emplace(columns_->results);
        std::vector<std::string_view> patterns;
        for (const ResultColumn& column : columns_->results) {
            names.emplace_back(column.name);
            patterns.push_back(column.pattern);
        }
        names.emplace_back(kErrorColumn);
        writer_.header(names, patterns);
        return true;
    }

    void rowFailed(const Record& record) {
        ++failed_;
        tell_("row " + std::to_string(row_) + " (line " + std::to_string(record.line) +
              "): " + result_.error);
    }

    void stop(const Record& header, const std::string& why) {
        tell_("line " + std::to_string(header.line) + ": " + why);
        stopped_ = true;
    }

    ExitStatus cannotWrite() {
        const std::string why = writer_.why();
        tell_(why.empty() ? "cannot write the output" : why);
        return kCannotRun;
    }

    const LoadOptions& options_;
    TableWriter writer_;
    const TellUser& tell_;
    std::optional<LoadColumns> columns_;
    std::optional<ColumnTotals> totals_;
    RowResult result_;
    std::vector<std::string> cells_;
    std::size_t row_ = 0;
    std::size_t failed_ = 0;
    bool stopped_ = false;
};

} // namespace

ExitStatus ScaleLoad(const LoadOptions& options, const CsvReader::ReadBytes& read,
                     const TableWriter::WriteBytes& write, const TellUser& tell) {
    LoadRun run(options, write, tell);
    CsvReader reader;
    const auto problem = reader.read(read, [&](const Record& record) { return run.take(record); });
    return run.finish(problem);
}

} // namespace kerfwise::scale
