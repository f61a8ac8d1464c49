#include "scale/row_work.h"

#include <algorithm>

namespace kerfwise::scale {
namespace {

std::string Fields(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " field" : " fields");
}

} // namespace

void RowsDone::clear() {
    bytes.clear();
    rows = 0;
    failed.clear();
    totals.clear();
    problem.reset();
}

RowWorker::RowWorker(const LoadColumns& columns, const ColumnTotals& totals, Format format,
                     const std::vector<std::string>& names, TableWriter* direct)
    : columns_(columns), totals_(totals), own_(direct ? Format::Csv : format,
                                               [this](std::string_view bytes) {
                                                   done_->bytes += bytes;
                                                   return true;
                                               }),
      writer_(direct ? *direct : own_) {
    own_.continueAfter(names);
}

void RowWorker::end(RowsDone& done) {
    if (&writer_ == &own_) own_.takeRows(done.bytes);
}

void RowWorker::take(const Record& record, RowsDone& done) {
    done_ = &done;
    const std::size_t row = done.rows++;
    if (record.fieldCount != columns_.width) {
        cells_.assign(record.fields.begin(),
                      record.fields.begin() + static_cast<std::ptrdiff_t>(
                                                  std::min(record.fields.size(), columns_.width)));
        cells_.resize(columns_.width);
        result_.texts.assign(columns_.results.size(), {});
        result_.error = "The row has " + Fields(record.fieldCount) + " where the header has " +
                        std::to_string(columns_.width) + ".";
        done.failed.push_back({row, record.line, result_.error});
        writer_.row(cells_, result_.texts, result_.error);
        return;
    }
    ScaleRow(columns_, record.fields, result_);
    if (result_.error.empty())
        done.totals.add(totals_, result_.texts);
    else
        done.failed.push_back({row, record.line, result_.error});
    writer_.row(record.fields, result_.texts, result_.error);
}

void RowWorker::work(const std::string& bytes, std::size_t firstLine, RowsDone& done) {
    done.clear();
    done_ = &done;
    std::size_t offset = 0;
    CsvReader reader(firstLine);
    done.problem = reader.read(
        [&](char* buffer, std::size_t size) {
            const std::size_t count = std::min(size, bytes.size() - offset);
            std::copy_n(bytes.data() + offset, count, buffer);
            offset += count;
            return static_cast<long>(count);
        },
        [&](const Record& record) {
            take(record, done);
            return true;
        });
    end(done);
}

} // namespace kerfwise::scale
