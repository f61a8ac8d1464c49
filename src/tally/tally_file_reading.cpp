#include "engine/inputs.h"
#include "engine/modes.h"
#include "scale/input_decoding.h"
#include "scale/load_columns.h"
#include "scale/row_faults.h"
#include "scale/row_scaling.h"
#include "scale/total_row.h"
#include "tally/tally_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

namespace kerfwise::tally {
namespace {

// The header matched as a load of the mode whose columns it has: with a mode column, the first
// mode that can use it is that of a row whose mode cell is empty; without one, the first mode
// whose columns it has. When none has, the reason that names the fewest missing columns, which
// is the shortest.
std::variant<scale::LoadColumns, std::string> MatchTally(const std::vector<std::string>& names) {
    std::string why;
    for (const engine::ModeRow& mode : engine::modeRows()) {
        auto matched = scale::MatchHeader(mode.mode, names);
        if (auto* columns = std::get_if<scale::LoadColumns>(&matched)) {
            for (const scale::LoadColumns& own : columns->modes)
                if (own.unusable.empty()) {
                    columns->kind = own.kind;
                    break;
                }
            return matched;
        }
        const std::string& fault = std::get<std::string>(matched);
        if (why.empty() || fault.size() < why.size()) why = fault;
    }
    return why;
}

std::optional<std::size_t> ColumnNamed(const std::vector<std::string>& names,
                                       std::string_view column) {
    const std::string key = scale::HeaderKey(column);
    for (std::size_t at = 0; at < names.size(); ++at)
        if (scale::HeaderKey(names[at]) == key) return at;
    return std::nullopt;
}

std::optional<engine::Output> OutputOf(std::string_view column) {
    for (const engine::OutputRow& row : engine::kOutputRows)
        if (row.column == column) return row.id;
    return std::nullopt;
}

class TallyReading {
public:
    // `fileSize`: the file's bytes where they are known, 0 where not.
    TallyReading(const scale::CsvReader::ReadBytes& read, std::uint64_t fileSize)
        : decoder_(read, {}), fileSize_(fileSize) {}

    OpenedTally run() {
        const auto problem = reader_.read(
            [this](char* buffer, std::size_t size) { return decoder_.read(buffer, size); },
            [this](const scale::Record& record) { return take(record); });
        if (problem) {
            opened_.problem =
                "line " + std::to_string(problem->line) + ": cannot read the file: " + problem->why;
        } else if (!columns_ && opened_.problem.empty()) {
            opened_.problem = "the file is empty: it needs a header row that names its columns";
        }
        opened_.encoding = decoder_.encoding().empty() ? "UTF-8" : decoder_.encoding();
        return std::move(opened_);
    }

private:
    bool take(const scale::Record& record) {
        decoder_.forgetBefore(record.offset);
        if (!columns_) return takeHeader(record);
        const bool sound = record.fault == scale::RecordFault::None;
        if (sound && columns_->ownOutput && scale::IsTotalRow(*columns_, record.fields))
            return true;
        if (opened_.lines.size() == kSampleLines) reserveForTheRest(record.offset);
        Line& line = opened_.lines.emplace_back();
        std::string why;
        if (!sound) {
            why = scale::FaultMessage(record, columns_->width, decoder_.encoding(),
                                      decoder_.fileOffsetOf(record.faultOffset));
        } else if (record.fields.size() != columns_->width) {
            why = scale::WidthMessage(record.fields.size(), columns_->width);
        } else {
            scale::ScaleRow(*columns_, record.fields, result_);
            why = result_.error;
        }
        const std::optional<engine::Mode> named = scale::RowMode(*columns_, record.fields);
        line.mode = why.empty() ? result_.kind : named.value_or(columns_->kind);
        if (!named) line.modeCell = record.fields[*columns_->mode];
        fill(line, record.fields);
        if (why.empty()) {
            for (std::size_t i = 0; i < results_.size(); ++i)
                if (results_[i]) line.results[*results_[i]] = result_.texts[i];
        } else {
            line.error = "line " + std::to_string(record.line) + ": " + why;
            line.cells = record.fields;
        }
        return true;
    }

    // Room for the lines still to come, as the file's size and the lines so far foretell them: the
    // lines are large, and moving them as the vector grows is much of a big file's opening.
    void reserveForTheRest(std::uint64_t offset) {
        if (fileSize_ == 0 || offset <= firstRow_) return;
        const double perLine = static_cast<double>(offset - firstRow_) / kSampleLines;
        const double expected = static_cast<double>(fileSize_ - firstRow_) / perLine * 1.05 + 16;
        opened_.lines.reserve(static_cast<std::size_t>(std::min(expected, 1e8)));
        // Filled in huge pages where the system gives them on asking: far fewer page faults.
        const auto begin = reinterpret_cast<std::uintptr_t>(opened_.lines.data());
        const std::uintptr_t huge = 2 << 20;
        const std::uintptr_t from = (begin + huge - 1) / huge * huge;
        const std::uintptr_t to = (begin + opened_.lines.capacity() * sizeof(Line)) / huge * huge;
        if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    }

    // The line's inputs, rule, tag and species from the cells under their columns.
    void fill(Line& line, const std::vector<std::string>& fields) const {
        const auto cell = [&](std::optional<std::size_t> at) -> const std::string* {
            return at && *at < fields.size() ? &fields[*at] : nullptr;
        };
        // With a mode column, the cells under another mode's inputs are kept with the line too,
        // so that saving writes them back; its own mode's come last, and stand.
        const scale::LoadColumns& own =
            columns_->mode ? columns_->modes[static_cast<std::size_t>(line.mode)] : *columns_;
        for (const scale::LoadColumns* columns : readers(own)) {
            const auto& inputs = engine::modeRow(columns->kind).inputs;
            for (std::size_t i = 0; i < columns->inputs.size() && i < inputs.size(); ++i) {
                // An input the file leaves out was worked out from its starting text, and is
                // saved so.
                if (columns == &own && own.inputs[i] == own.width)
                    line.input(inputs[i]) = engine::inputRow(inputs[i]).startText;
                else if (const std::string* text = cell(columns->inputs[i]))
                    line.input(inputs[i]) = *text;
            }
            if (const std::string* price = cell(columns->price))
                line.input(engine::Input::Price) = *price;
        }
        if (const std::string* rule = cell(own.rule)) {
            const std::string key = scale::HeaderKey(*rule);
            for (const engine::OutputRow& row : engine::kOutputRows)
                if (row.boardFeet && !key.empty() && key == scale::HeaderKey(row.column))
                    line.rule = row.column;
        }
        if (const std::string* tag = cell(tag_)) line.tag = *tag;
        if (const std::string* species = cell(species_)) line.species = *species;
        for (const std::size_t at : kept_)
            line.kept.push_back(at < fields.size() ? fields[at] : std::string());
        if (fields.size() > columns_->width)
            line.beyond.assign(fields.begin() + static_cast<std::ptrdiff_t>(columns_->width),
                               fields.end());
    }

    // The columns of the modes whose rows the header gives, `last` the last of them.
    std::vector<const scale::LoadColumns*> readers(const scale::LoadColumns& last) const {
        std::vector<const scale::LoadColumns*> readers;
        if (columns_->mode)
            for (const scale::LoadColumns& mode : columns_->modes)
                if (mode.unusable.empty() && &mode != &last) readers.push_back(&mode);
        readers.push_back(&last);
        return readers;
    }

    // The columns the tally reads nothing from but that a file may have: each line keeps its
    // cells under them, and saving writes them back.
    void findKeptColumns(const std::vector<std::string>& names) {
        std::vector<bool> read(names.size());
        const auto reads = [&](std::optional<std::size_t> at) {
            if (at && *at < read.size()) read[*at] = true;
        };
        reads(columns_->mode);
        reads(tag_);
        reads(species_);
        for (const scale::LoadColumns* columns : readers(*columns_)) {
            for (const std::size_t at : columns->inputs)
                reads(at);
            reads(columns->price);
            reads(columns->rule);
        }
        for (const std::size_t at : columns_->passed) {
            if (read[at]) continue;
            KeptColumn& column = opened_.kept.emplace_back();
            column.name = names[at];
            for (std::size_t before = 0; before < at; ++before)
                column.after.push_back(scale::HeaderKey(names[before]));
            kept_.push_back(at);
        }
    }

    bool takeHeader(const scale::Record& record) {
        if (record.fault != scale::RecordFault::None &&
            record.fault != scale::RecordFault::TooManyCells) {
            opened_.problem = "line " + std::to_string(record.line) + ": " +
                              scale::FaultMessage(record, 0, decoder_.encoding(),
                                                  decoder_.fileOffsetOf(record.faultOffset));
            return false;
        }
        std::vector<std::string> names = record.fields;
        if (names[0].starts_with(scale::kByteOrderMark))
            names[0].erase(0, scale::kByteOrderMark.size());
        auto matched = MatchTally(names);
        if (auto* why = std::get_if<std::string>(&matched)) {
            opened_.problem = "line " + std::to_string(record.line) + ": " + *why;
            return false;
        }
        columns_ = std::get<scale::LoadColumns>(std::move(matched));
        firstRow_ = record.offset;
        // As kerfwise-scale reads a load by default; its hint at an option means nothing here.
        columns_->reading = {};
        reader_.expectCells(columns_->width);
        tag_ = ColumnNamed(names, kTagColumn);
        species_ = ColumnNamed(names, kSpeciesColumn);
        for (const scale::ResultColumn& column : columns_->results)
            results_.push_back(OutputOf(column.name));
        findKeptColumns(names);
        return true;
    }

    static constexpr std::size_t kSampleLines = 512;

    scale::InputDecoder decoder_;
    std::uint64_t fileSize_ = 0, firstRow_ = 0;
    scale::CsvReader reader_;
    std::optional<scale::LoadColumns> columns_;
    std::optional<std::size_t> tag_, species_;
    std::vector<std::size_t> kept_;                      // where each kept column stands
    std::vector<std::optional<engine::Output>> results_; // of each result column
    scale::RowResult result_;
    OpenedTally opened_;
};

} // namespace

OpenedTally ReadTally(const scale::CsvReader::ReadBytes& read) {
    return TallyReading(read, 0).run();
}

OpenedTally ReadTallyText(std::string_view text) {
    std::size_t at = 0;
    return ReadTally([&](char* buffer, std::size_t size) {
        const std::size_t count = std::min(size, text.size() - at);
        std::memcpy(buffer, text.data() + at, count);
        at += count;
        return static_cast<long>(count);
    });
}

OpenedTally ReadTallyFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        OpenedTally failed;
        failed.problem = "cannot open " + path + ": " + std::strerror(errno);
        return failed;
    }
    struct stat status {};
    const std::uint64_t size = fstat(fd, &status) == 0 && S_ISREG(status.st_mode)
                                   ? static_cast<std::uint64_t>(status.st_size)
                                   : 0;
    OpenedTally opened =
        TallyReading([fd](char* buffer,
                          std::size_t size) { return static_cast<long>(::read(fd, buffer, size)); },
                     size)
            .run();
    ::close(fd);
    return opened;
}

} // namespace kerfwise::tally
