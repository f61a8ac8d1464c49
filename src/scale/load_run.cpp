#include "scale/load_run.h"

#include "scale/column_totals.h"
#include "scale/record_chunks.h"
#include "scale/row_work.h"

#include <algorithm>
#include <condition_variable>
#include <malloc.h>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kerfwise::scale {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The bytes of a chunk: about this many, so that the chunks in flight take little memory and
// many threads still each have a long run of work.
constexpr std::size_t kChunkBytes = 1 << 13;

// The state of a run between records.
class LoadRun {
public:
    LoadRun(const LoadOptions& options, const TableWriter::WriteBytes& write, const TellUser& tell)
        : options_(options), writer_(options.format, write), tell_(tell) {}

    bool hasHeader() const { return columns_.has_value(); }
    bool going() const { return !stopped_ && writer_.ok(); }

    // A chunk read on this thread while the header is still to come: the header is matched,
    // and the rows after it in the chunk are worked out. Gives what stopped the reading.
    std::optional<ReadProblem> takeFirst(const Chunk& chunk) {
        std::size_t offset = 0;
        CsvReader reader(chunk.firstLine);
        std::unique_ptr<RowWorker> worker;
        RowsDone done;
        auto problem = reader.read(
            [&](char* buffer, std::size_t size) {
                const std::size_t count = std::min(size, chunk.bytes.size() - offset);
                std::copy_n(chunk.bytes.data() + offset, count, buffer);
                offset += count;
                return static_cast<long>(count);
            },
            [&](const Record& record) {
                if (!columns_) {
                    if (!takeHeader(record)) return false;
                    worker = makeWorker();
                    return true;
                }
                worker->take(record, done);
                return true;
            });
        if (!worker) return problem;
        worker->end(done);
        done.problem = std::move(problem);
        return consume(done);
    }

    // A worker for the chunks after the header, for any thread.
    std::unique_ptr<RowWorker> makeWorker() {
        return std::make_unique<RowWorker>(*columns_, *totals_, options_.format, names_,
                                           options_.format == Format::Xlsx ? &writer_ : nullptr);
    }

    // The rows of the next chunk, in order: told, added to the totals and written. Gives what
    // stopped the reading of the chunk.
    std::optional<ReadProblem> consume(RowsDone& done) {
        for (const RowsDone::Failed& failed : done.failed) {
            ++failed_;
            tell_("row " + std::to_string(row_ + failed.row + 1) + " (line " +
                  std::to_string(failed.line) + "): " + failed.error);
        }
        totals_->add(done.totals);
        if (options_.format != Format::Xlsx) writer_.appendRows(done.bytes, done.rows);
        row_ += done.rows;
        return std::move(done.problem);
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
        names_ = std::move(names);
        return true;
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
    std::vector<std::string> names_; // of the output's columns
    std::vector<std::string> cells_;
    std::size_t row_ = 0;
    std::size_t failed_ = 0;
    bool stopped_ = false;
};

// The chunks after the header, worked out on this thread.
std::optional<ReadProblem> WorkHere(LoadRun& run, RecordChunks& chunks) {
    const auto worker = run.makeWorker();
    Chunk chunk;
    RowsDone done;
    while (run.going() && chunks.next(chunk)) {
        worker->work(chunk.bytes, chunk.firstLine, done);
        if (auto problem = run.consume(done)) return problem;
    }
    return std::nullopt;
}

// The chunks after the header, worked out by `jobs` threads while this one reads the input and
// writes the rows in their order. A fixed number of chunks is in flight: a chunk is read only
// into a slot whose rows have been written.
std::optional<ReadProblem> WorkInThreads(LoadRun& run, RecordChunks& chunks, unsigned jobs) {
    // The threads' allocations are small and mostly reused; one heap for all of them keeps the
    // memory of many threads as flat as that of one.
    mallopt(M_ARENA_MAX, 1);
    struct Slot {
        Chunk chunk;
        RowsDone done;
        bool ready = false;
    };
    std::vector<Slot> slots(2 * jobs);
    std::mutex mutex;
    std::condition_variable work, ready;
    std::size_t submitted = 0, taken = 0;
    bool quit = false;

    std::vector<std::unique_ptr<RowWorker>> workers;
    for (unsigned i = 0; i < jobs; ++i)
        workers.push_back(run.makeWorker());
    std::vector<std::thread> threads;
    for (const auto& worker : workers)
        threads.emplace_back([&] {
            for (;;) {
                std::unique_lock lock(mutex);
                work.wait(lock, [&] { return quit || taken < submitted; });
                if (taken == submitted) return; // quit, and nothing left to do
                Slot& slot = slots[taken++ % slots.size()];
                lock.unlock();
                worker->work(slot.chunk.bytes, slot.chunk.firstLine, slot.done);
                lock.lock();
                slot.ready = true;
                ready.notify_all();
            }
        });

    std::optional<ReadProblem> problem;
    bool reading = true;
    for (std::size_t consumed = 0;;) {
        while (reading && submitted - consumed < slots.size()) {
            Slot& slot = slots[submitted % slots.size()];
            reading = chunks.next(slot.chunk);
            if (!reading) break;
            const std::lock_guard lock(mutex);
            ++submitted;
            work.notify_one();
        }
        if (consumed == submitted) break;
        Slot& slot = slots[consumed % slots.size()];
        {
            std::unique_lock lock(mutex);
            ready.wait(lock, [&] { return slot.ready; });
            slot.ready = false;
        }
        ++consumed;
        problem = run.consume(slot.done);
        if (problem || !run.going()) {
            reading = false;
            // What is already in flight is worked out but not written.
            {
                const std::lock_guard lock(mutex);
                quit = true;
            }
            work.notify_all();
            for (std::thread& thread : threads)
                thread.join();
            return problem;
        }
    }
    {
        const std::lock_guard lock(mutex);
        quit = true;
    }
    work.notify_all();
    for (std::thread& thread : threads)
        thread.join();
    return problem;
}

} // namespace

ExitStatus ScaleLoad(const LoadOptions& options, const CsvReader::ReadBytes& read,
                     const TableWriter::WriteBytes& write, const TellUser& tell) {
    LoadRun run(options, write, tell);
    RecordChunks chunks(read, kChunkBytes);
    std::optional<ReadProblem> problem;
    Chunk chunk;
    while (!problem && !run.hasHeader() && run.going() && chunks.next(chunk))
        problem = run.takeFirst(chunk);
    // A spreadsheet is built by one writer, so its rows are worked out here too.
    const unsigned jobs = options.format == Format::Xlsx ? 1 : std::max(options.jobs, 1u);
    if (!problem && run.hasHeader() && run.going())
        problem = jobs == 1 ? WorkHere(run, chunks) : WorkInThreads(run, chunks, jobs);
    if (!problem) problem = chunks.problem();
    return run.finish(problem);
}

} // namespace kerfwise::scale
