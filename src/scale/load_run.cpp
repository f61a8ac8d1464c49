#include "scale/load_run.h"

#include "engine/modes.h"
#include "scale/column_totals.h"
#include "scale/input_decoding.h"
#include "scale/row_faults.h"
#include "scale/row_work.h"
#include "scale/total_row.h"
#include "scale/xlsx_table.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>

namespace kerfwise::scale {
namespace {

// What one thread reads a block of lines at a time in: enough that a call costs little.
constexpr std::size_t kBlockBytes = 64 * 1024;
// What many threads work out at a time: a block of lines, or rows read here one at a time until
// they reach kBatchRows or the block's bytes. The batches in flight for each thread, so that a
// thread seldom waits for the one before.
constexpr std::size_t kBatchRows = 4096;
constexpr unsigned kBatchesPerJob = 4;
// The input bytes of all the batches in flight at once, whatever the number of threads (their
// rows as written take a few times as much): memory stays flat with more threads, and a batch
// still holds enough rows that handing it over costs little.
constexpr std::size_t kBytesInFlight = 128 * 1024;
constexpr std::size_t kLeastBatchBytes = 4 * 1024;
// How long a thread with nothing to do looks for it before it sleeps: about the time a batch
// takes.
constexpr std::chrono::microseconds kLookBeforeSleeping{50};

// Looks for `found()` for a while, giving way to other threads between looks; whether it was.
template <typename Found> bool LookAWhile(const Found& found) {
    const auto until = std::chrono::steady_clock::now() + kLookBeforeSleeping;
    for (;;) {
        if (found()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::yield();
    }
}

std::string DelimiterName(char delimiter) {
    return delimiter == '\t' ? "TAB" : std::string("'") + delimiter + "'";
}

// The faults of a record that leave nothing to read after it for a header: no line end within
// reach, or a byte that is no text.
bool Unending(RecordFault fault) {
    return fault == RecordFault::TooLong || fault == RecordFault::OpenQuote ||
           fault == RecordFault::NulByte;
}

class LoadRun;

// Rows worked out by threads while the reading goes on here, and taken back in their order. A
// fixed number of batches is in flight: a batch is filled only in a slot whose rows have been
// taken back.
class Pipeline {
public:
    Pipeline(LoadRun& run, unsigned jobs);
    ~Pipeline() { stop(); }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    void add(const std::vector<std::string>& fields, std::size_t line, const std::string& fault,
             bool badText);
    void addLine(std::string_view text, std::size_t line, char delimiter);
    void addBlock(const Record& block, char delimiter, FilePlaces places,
                  std::string_view encoding);
    // Takes back every batch, the last one too.
    void finish();
    // The most input bytes a batch holds.
    std::size_t batchBytes() const { return batchBytes_; }

private:
    struct Slot {
        PackedRows rows;
        RowsDone done;
        std::atomic<bool> ready{false}; // set with the lock held, looked at without it too
    };
    void submit();
    void submitWhenFull();
    void takeBackHalf();
    void takeBackOldest();
    void wakeForWaiting();
    void awaitDone(std::size_t batch);
    void stop();

    LoadRun& run_;
    std::size_t batchBytes_;
    std::vector<std::unique_ptr<RowWorker>> workers_;
    std::vector<Slot> slots_;
    std::mutex mutex_;
    std::condition_variable work_, ready_;
    std::size_t submitted_ = 0, taken_ = 0, takenBack_ = 0;
    // Threads waiting for a batch, and the batch this one waits for, while it waits: a signal
    // goes only to one that waits.
    unsigned idle_ = 0;
    // Whether a batch waits for a thread, set with the lock held and read without it by a thread
    // that looks for one before it sleeps.
    std::atomic<bool> waiting_{false};
    std::optional<std::size_t> awaited_;
    bool quit_ = false;
    std::vector<std::thread> threads_;
};

// The state of a run between records.
class LoadRun {
public:
    LoadRun(const LoadOptions& options, const CsvReader::ReadBytes& read,
            const TableWriter::WriteBytes& write, const TellUser& tell,
            Workbook* workbook = nullptr)
        : options_(options), decoder_(read, options.encoding), reader_(options.delimiter),
          workbook_(workbook), writer_(options.format, write, MakeSheetTable(options.format)),
          report_(options.verbosity, tell, workbook ? kSheetRows : kLines) {}

    ExitStatus run() {
        if (workbook_)
            return finish(workbook_->read(options_.sheet, [this](const Record& record) {
                return take(sheetRecord(record));
            }));
        if (!decoder_.knowsEncoding()) {
            report_.tell("the encoding '" + options_.encoding +
                         "' is not known (iconv -l lists those that are)");
            return kCannotRun;
        }
        // With no line named, the header is looked for, and it decides the delimiter too.
        if (options_.headerLine == 0)
            reader_.findHeaderBy(
                [this](const std::vector<std::string>& cells) { return namesColumns(cells); });
        const auto problem = reader_.read(
            [this](char* buffer, std::size_t size) { return decoder_.read(buffer, size); },
            [this](const Record& record) { return take(record); });
        return finish(problem);
    }

private:
    bool take(const Record& record) {
        decoder_.forgetBefore(record.offset);
        if (!columns_) return takeBeforeHeader(record);
        if (columns_->ownOutput && isTotalRow(record)) return true; // a new one is added
        // A block's lines count as rows for the progress line.
        const std::size_t taken = record.block.empty() ? 1 : record.lastLine - record.line + 1;
        row_ += taken;
        // A damaged record's message names where it is in the file, which only the reading
        // knows; the rest of the row's work waits for a worker.
        fault_.clear();
        if (record.fault != RecordFault::None)
            fault_ = FaultMessage(record, columns_->width, decoder_.encoding(),
                                  decoder_.fileOffsetOf(record.faultOffset));
        const bool badText = record.fault == RecordFault::NotText;
        if (!record.block.empty()) {
            takeBlock(record);
        } else if (!record.plainLine.empty()) {
            pipeline_->addLine(record.plainLine, record.line, reader_.delimiter());
        } else if (pipeline_) {
            pipeline_->add(record.fields, record.line, fault_, badText);
        } else {
            worker_->take(record.fields, record.line, fault_, badText, done_);
            consume(done_);
            done_.clear();
        }
        if (options_.progress)
            options_.progress->update(
                row_, workbook_ ? workbook_->bytesRead() : decoder_.fileBytesRead(), taken);
        return writer_.ok();
    }

    // A block's lines are cut apart by the thread that works them out; a damaged one is told of
    // with the places of its bytes in the file, which are taken here, where the decoder is.
    void takeBlock(const Record& block) {
        FilePlaces places = decoder_.placesOf(block.offset, block.offset + block.block.size());
        if (pipeline_) {
            pipeline_->addBlock(block, reader_.delimiter(), std::move(places), decoder_.encoding());
            return;
        }
        worker_->takeBlock({block.block, block.line, block.offset, reader_.delimiter(), &places,
                            decoder_.encoding()},
                           done_);
        consume(done_);
        done_.clear();
    }

    // A sheet's row with the empty cells at its end that a CSV export writes out to the
    // header's width.
    const Record& sheetRecord(const Record& record) {
        if (!columns_ || record.fields.size() >= columns_->width) return record;
        sheetRow_ = record;
        sheetRow_.fields.resize(columns_->width);
        return sheetRow_;
    }

    std::string where(std::size_t line) const {
        return std::string(workbook_ ? kSheetRows.one : kLines.one) + " " + std::to_string(line);
    }

public:
    // A worker for the rows after the header, for any thread; `direct`: writing straight
    // through this run's writer.
    std::unique_ptr<RowWorker> makeWorker(bool direct) {
        return std::make_unique<RowWorker>(*columns_, totals_.front(), options_.format, written_,
                                           direct ? &writer_ : nullptr);
    }

    // What the rows of the next batch came to, in order: told, added to the totals and written.
    void consume(const RowsDone& done) {
        for (const RowsDone::Event& event : done.events) {
            if (event.failed)
                report_.failed(consumed_ + event.row, event.line, event.text, event.badText);
            else
                report_.outsideRange(event.line, event.text);
        }
        for (std::size_t i = 0; i < done.calculated; ++i)
            report_.calculated();
        for (std::size_t mode = 0; mode < engine::kModeCount; ++mode) {
            totals_[mode].add(done.totals[mode]);
            rowsOf_[mode] += done.rowsOf[mode];
            calculatedOf_[mode] += done.calculatedOf[mode];
        }
        if (!done.bytes.empty()) writer_.appendRows(done.bytes, done.rows);
        consumed_ += done.rows;
    }

    bool going() const { return writer_.ok(); }

private:
    bool isTotalRow(const Record& record) const {
        return record.fault == RecordFault::None && IsTotalRow(*columns_, record.fields);
    }

    ExitStatus finish(const std::optional<ReadProblem>& problem) {
        if (pipeline_) pipeline_->finish();
        if (options_.progress) options_.progress->clear();
        if (!columns_ && !above_.empty() && !stopped_) {
            if (options_.headerLine != 0)
                report_.tell("there is no " + where(options_.headerLine) +
                             " to take the header from: the input ends at " +
                             where(above_.back().lastLine));
            else
                takeHeader(closestHeader()); // which tells why it is none
            stopped_ = true;
        }
        if (!columns_) {
            if (problem && problem->line == 0 && workbook_)
                report_.tell(problem->why);
            else if (problem)
                report_.tell("cannot read the input: " + problem->why);
            else if (!stopped_)
                report_.tell("the input is empty: it needs a header row that names its columns" +
                             sheetHint());
            writer_.finish(); // JSON is an empty list
            return kCannotRun;
        }
        if (problem)
            report_.tell(where(problem->line) + ": cannot read the input: " + problem->why +
                         "; the rows before it are written");
        if (!writer_.ok()) return cannotWrite();
        bool totalFailed = false;
        if (options_.total)
            for (const engine::ModeRow& mode : engine::modeRows())
                if (wantsTotal(mode.mode)) totalFailed = !writeTotal(mode) || totalFailed;
        if (!writer_.finish()) return cannotWrite();
        report_.finish(detected(), decoder_.encoding().empty() ? "UTF-8" : decoder_.encoding());
        if (problem) return kCannotRun;
        return report_.failures() == 0 && !totalFailed ? kAllCalculated : kSomeFailed;
    }

    // A total row for the command line's mode, or with a mode column for each mode that has rows
    // (the command line's when none has).
    bool wantsTotal(engine::Mode mode) const {
        const auto at = static_cast<std::size_t>(mode);
        if (!columns_->mode) return mode == columns_->kind;
        const bool none =
            std::all_of(rowsOf_.begin(), rowsOf_.end(), [](std::size_t rows) { return rows == 0; });
        return none ? mode == columns_->kind : rowsOf_[at] > 0;
    }

    // The total row of a mode's rows: with a mode column, the mode's command in it, the label in
    // the first other column and only the mode's own results. False when a total is too large.
    bool writeTotal(const engine::ModeRow& mode) {
        const auto at = static_cast<std::size_t>(mode.mode);
        std::string error;
        std::vector<std::string> totals = totals_[at].texts(error);
        const auto& passed = columns_->passed;
        cells_.assign(passed.size(), {});
        std::size_t label = 0;
        if (columns_->mode) {
            const auto modeCell = std::find(passed.begin(), passed.end(), *columns_->mode);
            if (modeCell != passed.end()) {
                cells_[static_cast<std::size_t>(modeCell - passed.begin())] = mode.command;
                label += modeCell == passed.begin();
            }
            const std::vector<std::size_t>& placed = columns_->modes[at].placed;
            for (std::size_t i = 0; i < totals.size(); ++i)
                if (std::find(placed.begin(), placed.end(), i) == placed.end()) totals[i].clear();
        }
        if (label < cells_.size()) cells_[label] = TotalLabel(calculatedOf_[at], rowsOf_[at]);
        if (!error.empty()) report_.tell("total: " + error);
        const std::vector<std::string_view> shown(totals.begin(), totals.end());
        writer_.row(cells_, shown, error, {}, true);
        return error.empty();
    }

    Detected detected() const {
        Detected found;
        if (headerFound_) found.header = where(headerLine_);
        if (decoder_.detected()) found.encoding = decoder_.encoding();
        if (options_.delimiter == 0 && !workbook_)
            found.delimiter = DelimiterName(reader_.delimiter());
        return found;
    }

    // Whether the cells of a line name the columns of the load, as a header.
    bool namesColumns(std::vector<std::string> cells) const {
        if (cells.empty() || cells.size() > kMaxHeaderColumns) return false;
        if (cells[0].starts_with(kByteOrderMark)) cells[0].erase(0, kByteOrderMark.size());
        return std::holds_alternative<LoadColumns>(MatchHeader(options_.kind, cells));
    }

    // A record before the header: a title line held to be written above it, or the header, the
    // first of the first lines that names the columns (or the one at the line named).
    bool takeBeforeHeader(const Record& record) {
        const std::size_t named = options_.headerLine;
        const bool sound =
            record.fault == RecordFault::None || record.fault == RecordFault::TooManyCells;
        const bool header =
            named != 0 ? record.line >= named : sound && namesColumns(record.fields);
        if (header) {
            headerFound_ = named == 0 && !above_.empty();
            return takeHeader(record);
        }
        // A record that runs on without end, or stops the text, ends the looking: it is told.
        if (Unending(record.fault)) return takeHeader(record);
        above_.push_back(record);
        above_.back().plainLine = {};
        if (named != 0 ? above_.size() < kLastHeaderLine
                       : record.lastLine < kHeaderSearchLines && above_.size() < kHeaderSearchLines)
            return true;
        takeHeader(closestHeader()); // none of the first lines names the columns: why
        return false;
    }

    // Of the lines held when none names the columns, the one a header was most likely meant to
    // be, whose faults are told: the one with the most cells that hold something, the first of
    // those.
    const Record& closestHeader() const {
        const auto filled = [](const Record& record) {
            return std::count_if(record.fields.begin(), record.fields.end(),
                                 [](const std::string& cell) { return !cell.empty(); });
        };
        const Record* best = &above_.front();
        for (const Record& record : above_)
            if (filled(record) > filled(*best)) best = &record;
        return *best;
    }

    bool takeHeader(const Record& record) {
        if (record.fault != RecordFault::None && record.fault != RecordFault::TooManyCells) {
            stop(record, FaultMessage(record, 0, decoder_.encoding(),
                                      decoder_.fileOffsetOf(record.faultOffset)));
            return false;
        }
        if (record.fields.size() > kMaxHeaderColumns) {
            stop(record,
                 "the header has more than " + std::to_string(kMaxHeaderColumns) + " columns");
            return false;
        }
        std::vector<std::string> names = record.fields;
        if (names[0].starts_with(kByteOrderMark)) names[0].erase(0, kByteOrderMark.size());
        auto matched = MatchHeader(options_.kind, names);
        if (auto* why = std::get_if<std::string>(&matched)) {
            stop(record, *why + (workbook_ ? sheetHint() : delimiterHint(names)));
            return false;
        }
        columns_ = std::get<LoadColumns>(std::move(matched));
        // A sheet holds its numbers as numbers, which no setting of the file changes.
        if (workbook_)
            columns_->reading = {false, options_.rangeCheck, false};
        else
            columns_->reading = {options_.decimalComma, options_.rangeCheck,
                                 reader_.delimiter() == ';' && !options_.decimalComma};
        reader_.expectCells(columns_->width);
        for (std::size_t mode = 0; mode < engine::kModeCount; ++mode)
            totals_.emplace_back(columns_->results);
        std::vector<std::string> written;
        for (const std::size_t at : columns_->passed)
            written.push_back(names[at]);
        std::vector<std::string_view> patterns;
        for (const ResultColumn& column : columns_->results) {
            written.emplace_back(column.name);
            patterns.push_back(column.pattern);
        }
        written.emplace_back(kErrorColumn);
        headerLine_ = record.line;
        const std::vector<bool> numbers = NumberColumns(*columns_);
        std::vector<bool> passedNumbers;
        for (const std::size_t at : columns_->passed)
            passedNumbers.push_back(numbers[at]);
        writer_.numberColumns(std::move(passedNumbers), columns_->reading.decimalComma);
        // The title lines above the header stand above it in the output too, a sheet's as
        // wide as the header, as in its CSV export.
        for (const Record& above : above_)
            writer_.above(workbook_ ? sheetRecord(above).fields : above.fields);
        above_.clear();
        writer_.header(written, patterns);
        written_ = std::move(written);
        // A spreadsheet is built by one writer, so its rows are worked out here.
        const unsigned jobs = options_.format == Format::Xlsx ? 1 : std::max(options_.jobs, 1u);
        // The threads cut the lines into cells too, where they can; the total row of an output
        // fed back is told by its cells here.
        if (jobs > 1) {
            pipeline_.emplace(*this, jobs);
            if (!columns_->ownOutput) reader_.giveLines();
        } else {
            worker_ = makeWorker(true);
        }
        if (!columns_->ownOutput)
            reader_.giveBlocks(pipeline_ ? pipeline_->batchBytes() : kBlockBytes);
        return true;
    }

    // When the header may have been cut at the wrong character.
    std::string delimiterHint(const std::vector<std::string>& names) const {
        const bool holdsAnother =
            std::any_of(names.begin(), names.end(), [&](const std::string& name) {
                return name.find_first_of(kDelimiters) != std::string::npos;
            });
        if (names.size() > 1 && !holdsAnother) return {};
        return " (the header was cut into cells at " + DelimiterName(reader_.delimiter()) +
               ": if another character stands between them, name it with --delimiter)";
    }

    // When the load may be on another sheet than the first.
    std::string sheetHint() const {
        if (!workbook_ || !options_.sheet.empty()) return {};
        return " (this is the first sheet, \"" + workbook_->sheetRead() +
               "\": name the load's with --sheet NAME)";
    }

    void stop(const Record& header, const std::string& why) {
        report_.tell(where(header.line) + ": " + why);
        stopped_ = true;
    }

    ExitStatus cannotWrite() {
        if (const std::string why = writer_.why(); !why.empty()) {
            report_.tell(why);
            return kCannotRun;
        }
        const int error = writer_.writeError();
        report_.tell("cannot write " + options_.outputName +
                     (error != 0 ? ": " + std::string(std::strerror(error)) : std::string()));
        return kCannotRun;
    }

    static constexpr std::size_t kMaxHeaderColumns = 1024;

    const LoadOptions& options_;
    InputDecoder decoder_;
    CsvReader reader_;
    Workbook* workbook_; // when the load is a sheet's rows
    Record sheetRow_;
    TableWriter writer_;
    RunReport report_;
    std::optional<LoadColumns> columns_;
    std::vector<ColumnTotals> totals_; // by engine::Mode, each over every result column
    std::array<std::size_t, engine::kModeCount> rowsOf_{}, calculatedOf_{};
    std::vector<std::string> cells_, written_;
    std::vector<Record> above_; // the lines before the header, while it is looked for
    std::size_t headerLine_ = 0;
    bool headerFound_ = false;          // below lines it passed over
    std::unique_ptr<RowWorker> worker_; // when the rows are worked out on this thread
    std::optional<Pipeline> pipeline_;  // when threads work them out
    RowsDone done_;
    std::string fault_;
    std::size_t row_ = 0, consumed_ = 0;
    bool stopped_ = false;
};

Pipeline::Pipeline(LoadRun& run, unsigned jobs)
    : run_(run), batchBytes_(std::clamp(kBytesInFlight / (kBatchesPerJob * jobs), kLeastBatchBytes,
                                        kBlockBytes)),
      slots_(kBatchesPerJob * jobs) {
    // The threads' allocations are small and mostly reused; one heap for all of them keeps the
    // memory of many threads as flat as that of one.
    mallopt(M_ARENA_MAX, 1);
    for (unsigned i = 0; i < jobs; ++i)
        workers_.push_back(run_.makeWorker(false));
    for (const auto& worker : workers_)
        threads_.emplace_back([this, &worker] {
            for (;;) {
                std::unique_lock lock(mutex_);
                if (!quit_ && taken_ == submitted_) {
                    // A thread out of batches looks for the next one for a while before it
                    // sleeps: waking one costs the reading thread a system call, and the many
                    // small batches add those up to half of its time.
                    lock.unlock();
                    LookAWhile([this] { return waiting_.load(std::memory_order_acquire); });
                    lock.lock();
                }
                ++idle_;
                work_.wait(lock, [&] { return quit_ || taken_ < submitted_; });
                --idle_;
                if (taken_ == submitted_) return; // stopped, and nothing is left
                const std::size_t batch = taken_++;
                waiting_.store(taken_ < submitted_, std::memory_order_release);
                Slot& slot = slots_[batch % slots_.size()];
                lock.unlock();
                worker->work(slot.rows, slot.done);
                lock.lock();
                slot.ready = true;
                if (awaited_ == batch) ready_.notify_one();
            }
        });
}

void Pipeline::add(const std::vector<std::string>& fields, std::size_t line,
                   const std::string& fault, bool badText) {
    slots_[submitted_ % slots_.size()].rows.add(fields, line, fault, badText);
    submitWhenFull();
}

void Pipeline::addLine(std::string_view text, std::size_t line, char delimiter) {
    slots_[submitted_ % slots_.size()].rows.addLine(text, line, delimiter);
    submitWhenFull();
}

// A block goes in a batch of its own, after the rows before it.
void Pipeline::addBlock(const Record& block, char delimiter, FilePlaces places,
                        std::string_view encoding) {
    if (slots_[submitted_ % slots_.size()].rows.size() > 0) submit();
    slots_[submitted_ % slots_.size()].rows.setBlock(block, delimiter, std::move(places), encoding);
    submit();
}

void Pipeline::submitWhenFull() {
    const PackedRows& rows = slots_[submitted_ % slots_.size()].rows;
    if (rows.size() == kBatchRows || rows.bytes() >= batchBytes_) submit();
}

void Pipeline::submit() {
    bool wake = false;
    {
        const std::lock_guard lock(mutex_);
        ++submitted_;
        waiting_.store(true, std::memory_order_release);
        // Threads that wait are woken together once there is a batch for each, not one for each
        // batch: a wake costs this thread a system call, which many small batches add up.
        wake = idle_ > 0 && submitted_ - taken_ >= idle_;
    }
    if (wake) work_.notify_all();
    // The next slot is filled only when its last batch has been taken back.
    if (submitted_ - takenBack_ == slots_.size()) takeBackHalf();
}

// The older half of the batches in flight taken back at once, when the last of them is done:
// this thread sleeps and wakes once for many batches, not for each, while the threads work on
// the newer half.
void Pipeline::takeBackHalf() {
    const std::size_t last = takenBack_ + slots_.size() / 2;
    awaitDone(last);
    while (takenBack_ <= last)
        takeBackOldest();
}

// Before this thread waits, with the lock held: every thread that waits is woken while batches
// wait for them, so that none is left undone while all sleep.
void Pipeline::wakeForWaiting() {
    if (idle_ > 0 && taken_ < submitted_) work_.notify_all();
}

// Until a batch is done: looked for a while, once the threads that sleep are woken for the
// batches that wait, so that no thread need wake this one; then asleep until its thread tells.
void Pipeline::awaitDone(std::size_t batch) {
    const Slot& slot = slots_[batch % slots_.size()];
    const auto done = [&] { return slot.ready.load(std::memory_order_acquire); };
    if (done()) return;
    {
        const std::lock_guard lock(mutex_);
        wakeForWaiting();
    }
    if (LookAWhile(done)) return;
    std::unique_lock lock(mutex_);
    wakeForWaiting();
    awaited_ = batch;
    ready_.wait(lock, done);
    awaited_.reset();
}

void Pipeline::takeBackOldest() {
    Slot& slot = slots_[takenBack_ % slots_.size()];
    awaitDone(takenBack_);
    slot.ready.store(false, std::memory_order_relaxed); // its thread is done with it
    ++takenBack_;
    run_.consume(slot.done);
    slot.rows.clear();
}

void Pipeline::finish() {
    if (slots_[submitted_ % slots_.size()].rows.size() > 0) submit();
    while (takenBack_ < submitted_)
        takeBackOldest();
    stop();
}

void Pipeline::stop() {
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    work_.notify_all();
    for (std::thread& thread : threads_)
        if (thread.joinable()) thread.join();
}

} // namespace

ExitStatus ScaleLoad(const LoadOptions& options, const CsvReader::ReadBytes& read,
                     const TableWriter::WriteBytes& write, const TellUser& tell) {
    LoadRun run(options, read, write, tell);
    return run.run();
}

ExitStatus ScaleSheet(const LoadOptions& options, Workbook& workbook,
                      const TableWriter::WriteBytes& write, const TellUser& tell) {
    LoadRun run(
        options, [](char*, std::size_t) { return 0L; }, write, tell, &workbook);
    return run.run();
}

} // namespace kerfwise::scale
