// kerfwise-scale's reading of a load, on any bytes: it never crashes, writes one row for each
// record of the input (the header's included), names the reason of every row it could not
// calculate, and names the line of whatever stops the run.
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

// The records of a CSV text that the program accepted: its non-empty lines, where a line ends
// at a carriage return or line feed outside double quotes.
std::size_t CountRecords(std::string_view text) {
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
    const std::size_t lines =
        1 + static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n'));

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

    // The header, a row for each record after it, and the total.
    const std::size_t records = CountRecords(input);
    Require(rows.size() == records + (options.total ? 1 : 0), "one row for each record",
            {input, out});
    const std::size_t width = rows.front().size();
    std::size_t failed = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        Require(rows[i].size() == width, "every row has the header's cells", {input, out});
        const std::string& error = rows[i].back();
        if (error.empty()) continue;
        ++failed;
        const bool isTotal = options.total && i + 1 == rows.size();
        const std::string named = (isTotal ? "total: " : "row " + std::to_string(i) + " (line ");
        Require(std::any_of(told.begin(), told.end(),
                            [&](const std::string& m) {
                                return m.starts_with(named) && m.ends_with(": " + error);
                            }),
                "a row that failed is named with its reason", {input, error});
    }
    Require(told.size() == failed, "every message is about a row that failed", {input});
    Require((status == scale::kAllCalculated) == (failed == 0),
            "the status says whether some rows failed", {input});
    return 0;
}
