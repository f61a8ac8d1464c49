// The reader on its own: each text is given to it whole and cut into pieces of a few bytes, so
// that every record, quote and line end also falls across the end of what was read.
#include "scale/csv_reader.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kerfwise::scale {
namespace {

// A record as a line of text: its first and last line, its fault and its cells between bars.
std::string Shown(const Record& record) {
    static const char* const kFaults[] = {"",           "not text", "nul",   "stray quote",
                                          "open quote", "too long", "cells", "over lines"};
    std::string text = std::to_string(record.line) + "-" + std::to_string(record.lastLine) + " @" +
                       std::to_string(record.offset);
    if (record.fault != RecordFault::None)
        text += std::string(" ") + kFaults[static_cast<int>(record.fault)] + " line " +
                std::to_string(record.faultLine);
    // Only a byte is found at an offset.
    if (record.fault == RecordFault::NotText || record.fault == RecordFault::NulByte)
        text += " @" + std::to_string(record.faultOffset);
    text += ":";
    if (!record.plainLine.empty())
        text += " plain " + std::string(record.plainLine);
    else
        for (const std::string& field : record.fields)
            text += "|" + field;
    return text;
}

struct Reading {
    std::vector<std::string> records;
    char delimiter = 0;
};

// `piece` 0: the text in one read.
Reading Read(const std::string& text, std::size_t piece, char delimiter = 0,
             std::size_t expectCells = 0, bool lines = false) {
    CsvReader reader(delimiter);
    if (expectCells != 0) reader.expectCells(expectCells);
    if (lines) reader.giveLines();
    std::size_t at = 0;
    Reading reading;
    const auto problem = reader.read(
        [&](char* buffer, std::size_t size) {
            const std::size_t count = std::min({size, text.size() - at, piece ? piece : size});
            std::memcpy(buffer, text.data() + at, count);
            at += count;
            return static_cast<long>(count);
        },
        [&](const Record& record) {
            reading.records.push_back(Shown(record));
            return true;
        });
    EXPECT_FALSE(problem);
    reading.delimiter = reader.delimiter();
    return reading;
}

constexpr std::size_t kPieces[] = {0, 1, 2, 3, 5};

TEST(CsvReader, RecordsWholeAndInPieces) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> records;
    } cases[] = {
        {"plain lines", "a,b\nc,d\n", {"1-1 @0:|a|b", "2-2 @4:|c|d"}},
        {"no line end at the end", "a,b\nc,d", {"1-1 @0:|a|b", "2-2 @4:|c|d"}},
        {"carriage return and line feed", "a,b\r\nc,d\r\n", {"1-1 @0:|a|b", "2-2 @5:|c|d"}},
        {"carriage returns alone", "a,b\rc,d\r", {"1-1 @0:|a|b", "2-2 @4:|c|d"}},
        {"empty lines passed over", "\n\r\n\ra\n\n\r\nb\r\n\n", {"4-4 @4:|a", "7-7 @9:|b"}},
        {"empty cells", ",\n,,x\n", {"1-1 @0:||", "2-2 @2:|||x"}},
        {"a quoted cell", "\"a,b\",c\n", {"1-1 @0:|a,b|c"}},
        {"a doubled quote", "\"a\"\"b\"\"\",\"\"\"\"\n", {"1-1 @0:|a\"b\"|\""}},
        {"an empty quoted cell last", "a,\"\"\nb\n", {"1-1 @0:|a|", "2-2 @5:|b"}},
        {"a quoted cell at the end of the text", "a,\"b\"", {"1-1 @0:|a|b"}},
        {"a quoted cell over lines",
         "\"a\nb\",\"c\r\nd\re\"\nx\n",
         {"1-4 @0:|a\nb|c\r\nd\re", "5-5 @15:|x"}},
        {"a quoted cell ending a line in carriage return",
         "\"a\"\r\"b\"\r\n",
         {"1-1 @0:|a", "2-2 @4:|b"}},
        {"a stray quote in a cell",
         "ab\"c,d\nx\n",
         {"1-1 @0 stray quote line 1:|ab\"c|d", "2-2 @7:|x"}},
        {"a stray quote after the closing one",
         "\"a\"b,c\nx\n",
         {"1-1 @0 stray quote line 1:|\"a\"b|c", "2-2 @7:|x"}},
        {"a quote left open",
         "x\n\"a,b\nc",
         {"1-1 @0:|x", "2-2 @2 open quote line 2:|\"a|b", "3-3 @7:|c"}},
        {"a NUL byte",
         std::string("a,b\nc,d\0e\n", 10),
         {"1-1 @0:|a|b", "2-2 @4 nul line 2 @7:|c|d\xEF\xBF\xBD"
                         "e"}},
        {"a byte that is not text",
         "a\n\"b\n\xC3\",\xFF\n",
         {"1-1 @0:|a", "2-3 @2 not text line 3 @5:|b\n\xEF\xBF\xBD|\xEF\xBF\xBD"}},
    };
    for (const auto& c : cases)
        for (const std::size_t piece : kPieces) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            EXPECT_EQ(Read(c.text, piece).records, c.records);
        }
}

} // namespace
} // namespace kerfwise::scale
