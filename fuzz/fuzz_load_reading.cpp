// kerfwise-scale's reading of a load, on any bytes: it never crashes, writes one row for each
// record of the input (the header's included) and keeps every cell, names the reason of every
// row it could not calculate, names the line of whatever stops the run, and its JSON parses.
//
// The first byte chooses the kind of load, whether a valid header comes first, whether a total
// row follows and how many bytes each read gives; the rest is the input.
#include "fuzz_check.h"
#include "scale/load_run.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kerfwise::fuzz::Require;
namespace scale = kerfwise::scale;

// The records of a CSV text that the program accepted, after its byte order mark: its non-empty
// lines, where a line ends at a carriage return or line feed outside double quotes.
std::size_t CountRecords(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::size_t records = 0;
    bool quoted = false, content = false;
    for (const char c : text) {
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == '\r' || c == '\n')) {
            records += content;
            content = false;
        } else {
            content = true;
        }
    }
    return records + content;
}

// The cells of the program's own CSV output: lines end in a line feed, cells are quoted when
// they need it.
std::vector<std::vector<std::string>> OutputRows(std::string_view text) {
    std::vector<std::vector<std::string>> rows(1);
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
            cell += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == ',') {
            rows.back().push_back(std::move(cell));
            cell.clear();
        } else if (!quoted && c == '\n') {
            rows.back().push_back(std::move(cell));
            cell.clear();
            rows.emplace_back();
        } else {
            cell += c;
        }
    }
    Require(rows.back().empty() && cell.empty() && !quoted, "the output ends with a whole row",
            {text});
    rows.pop_back();
    return rows;
}

std::size_t LineOf(std::string_view message) {
    Require(message.starts_with("line "), "a stop names its line", {message});
    return std::strtoul(std::string(message.substr(5)).c_str(), nullptr, 10);
}

// The records of a clean CSV text (strict RFC 4180 quoting, a comma between cells), read here
// independently of the program. Empty when the text holds a record the program would take as
// damaged: a stray or open quote, a NUL byte, or a quoted line end in a record that has not the
// header's count of cells.
struct CleanRecords {
    bool clean = true;
    std::vector<std::vector<std::string>> records;
};

CleanRecords ReadClean(std::string_view text) {
    CleanRecords out;
    std::vector<std::string> record;
    std::string cell;
    bool quoted = false, afterQuote = false, overLines = false, any = false;
    // A record whose cells hold only blanks, as a spreadsheet writes an empty row, is no row.
    const auto blank = [](const std::string& held) {
        return held.find_first_not_of(" \t") == std::string::npos;
    };
    const auto endRecord = [&] {
        record.push_back(std::move(cell));
        cell.clear();
        if (!out.records.empty() && overLines && record.size() != out.records.front().size())
            out.clean = false;
        if (!std::all_of(record.begin(), record.end(), blank))
            out.records.push_back(std::move(record));
        record.clear();
        overLines = any = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') out.clean = false;
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
                afterQuote = true;
            } else {
                overLines |= c == '\n' || c == '\r';
                cell += c;
            }
            continue;
        }
        if (c == ',') {
            record.push_back(std::move(cell));
            cell.clear();
            afterQuote = false;
            any = true;
        } else if (c == '\r' || c == '\n') {
            if (any || !cell.empty() || afterQuote) endRecord();
            afterQuote = false;
        } else if (c == '"' && cell.empty() && !afterQuote) {
            quoted = true;
            any = true;
        } else if (c == '"' || afterQuote) {
            out.clean = false;
        } else {
            cell += c;
            any = true;
        }
    }
    if (quoted) out.clean = false;
    if (any || !cell.empty() || afterQuote) endRecord();
    return out;
}

// Whether the text is one JSON value and nothing else, for the values the program writes:
// arrays, objects and strings.
class JsonCheck {
public:
    explicit JsonCheck(std::string_view text) : text_(text) {}
    bool valid() {
        blanks();
        if (!value()) return false;
        blanks();
        return at_ == text_.size();
    }

private:
    void blanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n'))
            ++at_;
    }
    bool take(char c) {
        blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool string() {
        if (!take('"')) return false;
        while (at_ < text_.size() && text_[at_] != '"') {
            const auto byte = static_cast<unsigned char>(text_[at_]);
            if (byte < 0x20) return false;
            if (text_[at_] == '\\') {
                ++at_;
                if (at_ >= text_.size()) return false;
                if (text_[at_] == 'u')
                    at_ += 4;
                else if (std::string_view("\"\\/bfnrt").find(text_[at_]) == std::string_view::npos)
                    return false;
            }
            ++at_;
        }
        return take('"');
    }
    template <typename Item> bool list(char open, char close, Item item) {
        if (!take(open)) return false;
        if (take(close)) return true;
        do {
            if (!item()) return false;
        } while (take(','));
        return take(close);
    }
    bool value() {
        blanks();
        if (at_ >= text_.size()) return false;
        if (text_[at_] == '"') return string();
        if (text_[at_] == '[') return list('[', ']', [this] { return value(); });
        return list('{', '}', [this] { return string() && take(':') && value(); });
    }
    std::string_view text_;
    std::size_t at_ = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    const bool lumber = choice & 1;
    std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    if (choice & 2)
        input.insert(0, lumber ? "thickness,width,length,quantity,weight,price\n"
                               : "diameter,length,form_class,weight,quantity,price,rule\n");
    scale::LoadOptions options;
    options.kind = lumber ? scale::LoadKind::Lumber : scale::LoadKind::Sawlog;
    options.total = (choice & 4) != 0;
    options.delimiter = ','; // what the independent reading below reads
    options.encoding = "UTF-8";
    options.verbosity = scale::Verbosity::Verbose;
    const std::size_t piece = 1 + (choice >> 3); // 1 to 32 bytes a read

    std::size_t at = 0;
    const auto read = [&](char* buffer, std::size_t room) -> long {
        const std::size_t count = std::min({piece, room, input.size() - at});
        std::memcpy(buffer, input.data() + at, count);
        at += count;
        return static_cast<long>(count);
    };
    std::string out;
    const auto write = [&](std::string_view bytes) {
        out += bytes;
        return true;
    };
    std::vector<std::string> told;
    const auto tell = [&](std::string_view message) { told.emplace_back(message); };

    const scale::ExitStatus status = scale::ScaleLoad(options, read, write, tell);
    const auto rows = OutputRows(out);
    // Lines end at a line feed, a carriage return and line feed, or a carriage return alone.
    std::size_t lines = 1;
    for (std::size_t i = 0; i < input.size(); ++i)
        lines += input[i] == '\n' ||
                 (input[i] == '\r' && (i + 1 == input.size() || input[i + 1] != '\n'));

    // Threads write what one writes, and tell the same.
    at = 0;
    std::string threadsOut;
    std::vector<std::string> threadsTold;
    scale::LoadOptions threads = options;
    threads.jobs = 3;
    const scale::ExitStatus threadsStatus = scale::ScaleLoad(
        threads, read,
        [&](std::string_view bytes) {
            threadsOut += bytes;
            return true;
        },
        [&](std::string_view message) { threadsTold.emplace_back(message); });
    Require(threadsStatus == status && threadsOut == out && threadsTold == told,
            "three threads write and tell what one does", {input, out, threadsOut});

    // The same load as JSON parses, whatever happened.
    at = 0;
    std::string json;
    options.format = scale::Format::Json;
    scale::ScaleLoad(
        options, read,
        [&](std::string_view bytes) {
            json += bytes;
            return true;
        },
        [](std::string_view) {});
    Require(JsonCheck(json).valid(), "the JSON output parses", {input, json});

    if (status == scale::kCannotRun) {
        Require(!told.empty(), "a run that stops says why", {input});
        const std::string& why = told.back();
        if (why.starts_with("the input is empty")) {
            Require(CountRecords(input) == 0 && out.empty(),
                    "only an input without records is empty", {input, why});
        } else {
            const std::size_t line = LineOf(why);
            Require(line >= 1 && line <= lines, "the stop names a line of the input", {input, why});
        }
        return 0;
    }

    // The summary counts the rows worked out; the header stands above them, after any title
    // lines passed through, and the total rows (one for each mode present) below them.
    std::size_t counted = 0;
    const bool summarised = std::any_of(told.begin(), told.end(), [&](const std::string& m) {
        const std::size_t end = m.find(m.starts_with("1 row:") ? " row: " : " rows: ");
        if (end == std::string::npos || end == 0 || m.find_first_not_of("0123456789") != end)
            return false;
        counted = std::strtoul(m.c_str(), nullptr, 10);
        return true;
    });
    Require(summarised && counted < rows.size(), "a run that ran sums up its rows", {input, out});
    const auto isTotalRow = [](const std::vector<std::string>& row) {
        return std::any_of(row.begin(), row.end(),
                           [](const std::string& cell) { return cell.starts_with("total ("); });
    };
    std::size_t headerRow = rows.size();
    for (std::size_t totals = options.total ? 1 : 0; totals <= (options.total ? 2u : 0u);
         ++totals) {
        if (counted + totals >= rows.size()) break;
        const std::size_t at = rows.size() - 1 - counted - totals;
        if (rows[at].empty() || rows[at].back() != "error") continue;
        if (std::all_of(rows.end() - static_cast<std::ptrdiff_t>(totals), rows.end(), isTotalRow)) {
            headerRow = at;
            break;
        }
    }
    Require(headerRow < rows.size(), "the header stands above the rows counted", {input, out});
    const std::size_t width = rows[headerRow].size();
    const std::size_t firstTotal = headerRow + 1 + counted;

    // Every message about a row names a row that failed, with its reason.
    std::size_t failed = 0;
    for (std::size_t i = headerRow + 1; i < rows.size(); ++i) {
        const bool isTotal = i >= firstTotal;
        Require(rows[i].size() >= width, "every row has at least the header's cells", {input, out});
        const std::string& error = rows[i][width - 1];
        if (error.empty()) continue;
        ++failed;
        const std::string named =
            isTotal ? "total: " : "row " + std::to_string(i - headerRow) + " (line ";
        Require(std::any_of(told.begin(), told.end(),
                            [&](const std::string& m) {
                                return m.starts_with(named) && m.ends_with(": " + error);
                            }),
                "a row that failed is named with its reason", {input, error});
    }
    Require((status == scale::kAllCalculated) == (failed == 0),
            "the status says whether some rows failed", {input});
    if (headerRow > 0) return 0; // title lines above the header: not modelled below

    // On a clean text: one output row for each record, and every cell of the input kept.
    std::string_view text = input;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const CleanRecords clean = ReadClean(text);
    if (!clean.clean || clean.records.empty()) return 0;
    const std::vector<std::string>& header = clean.records.front();
    if (header.size() >= width || !std::equal(header.begin(), header.end(), rows.front().begin()))
        return 0; // its own output fed back: its columns and total row are worked out afresh
    Require(counted == clean.records.size() - 1, "one output row for each record", {input, out});
    const std::size_t added = width - header.size();
    for (std::size_t r = 1; r < clean.records.size(); ++r) {
        const std::vector<std::string>& record = clean.records[r];
        const std::vector<std::string>& row = rows[r];
        const std::string& error = row[width - 1];
        if (error.starts_with("The text is not") || error.starts_with("A NUL")) continue;
        for (std::size_t c = 0; c < record.size(); ++c) {
            const std::size_t column = c < header.size() ? c : c + added;
            Require(column < row.size() && row[column] == record[c], "no cell is dropped",
                    {input, out});
        }
    }
    return 0;
}
