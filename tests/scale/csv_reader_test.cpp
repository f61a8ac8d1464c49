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

// A cell of more than 40 bytes as its length and first byte.
std::string Cell(const std::string& cell) {
    // Forty bytes are still shown whole. Longer cells are cut down so that a failure in the limits
    // test prints "1048576 bytes from x" and not a megabyte of text.
    if (cell.size() <= 40) return cell;
    return std::to_string(cell.size()) + " bytes from " + cell.substr(0, 1);
}

// A record as a line of text: its first and last line, its fault and its cells between bars.
std::string Shown(const Record& record) {
    // Indexed by the value of the RecordFault, so the order here must follow the enumerators. The
    // empty first entry stands for None and is not printed.
    static const char* const kFaults[] = {"",           "not text", "nul",   "stray quote",
                                          "open quote", "too long", "cells", "over lines"};
    std::string text = std::to_string(record.line) + "-" + std::to_string(record.lastLine) + " @" +
                       std::to_string(record.offset);
    if (record.fault != RecordFault::None)
        text += std::string(" ") + kFaults[static_cast<int>(record.fault)];
    // Too many cells is the one fault that names no line of its own.
    if (record.fault != RecordFault::None && record.fault != RecordFault::TooManyCells)
        text += " line " + std::to_string(record.faultLine);
    // Only a byte is found at an offset.
    if (record.fault == RecordFault::NotText || record.fault == RecordFault::NulByte)
        text += " @" + std::to_string(record.faultOffset);
    text += ":";
    // A record given as a line is told by its non-empty plainLine, and its fields are then left
    // out. Otherwise each cell gets a bar before it, so two empty cells show as "||".
    if (!record.plainLine.empty())
        text += " plain " + std::string(record.plainLine);
    else
        for (const std::string& field : record.fields)
            text += "|" + Cell(field);
    return text;
}

// What one run of the reader gave: the records as Shown writes them, and the delimiter the reader
// ended up with.
struct Reading {
    std::vector<std::string> records;
    char delimiter = 0;
};

// `piece` 0: the text in one read. No read runs across `cut`, when it is given.
Reading Read(const std::string& text, std::size_t piece, char delimiter = 0,
             std::size_t expectCells = 0, bool lines = false, std::size_t cut = 0) {
    CsvReader reader(delimiter);
    if (expectCells != 0) reader.expectCells(expectCells);
    if (lines) reader.giveLines();
    std::size_t at = 0;
    Reading reading;
    const auto problem = reader.read(
        [&](char* buffer, std::size_t size) {
            std::size_t count = std::min({size, text.size() - at, piece ? piece : size});
            if (at < cut) count = std::min(count, cut - at);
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

// Pieces of one byte put a break between any two bytes, such as a carriage return and its line
// feed. The longer ones move the breaks to other places.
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
        // Beyond the first bytes, which are read ahead for a "sep=" line, so that a read may
        // end between a carriage return and its line feed.
        {"carriage return and line feed, three lines",
         "a,b\r\nc,d\r\ne,f\r\n",
         {"1-1 @0:|a|b", "2-2 @5:|c|d", "3-3 @10:|e|f"}},
        {"empty lines, then a last line ending in a carriage return",
         "\r\r\n\n\naa\r",
         {"5-5 @5:|aa"}},
        {"a damaged line among lines ending in carriage returns, and one last",
         "a\na\r\ra\",\"\"\n\r",
         {"1-1 @0:|a", "2-2 @2:|a", "4-4 @5 stray quote line 4:|a\"|\"\""}},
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
        {"a quoted cell closing the text, after a damaged line",
         "aa\n\"\"a\n\",\"",
         {"1-1 @0:|aa", "2-2 @3 stray quote line 2:|\"\"a", "3-3 @7:|,"}},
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

namespace kerfwise::scale {
namespace {

// In "a;b;c,d" two semicolons beat one comma. In the quoted case the two semicolons do not count
// and the single comma wins. A line with none of the delimiters gives the comma, and empty lines
// before the first record are passed over.
TEST(CsvReader, TheDelimiterIsTheOneTheFirstLineHoldsMostOutsideQuotes) {
    const struct {
        std::string text;
        char delimiter;
    } cases[] = {
        {"a;b;c,d\n", ';'},
        {"a\tb\n", '\t'},
        {"a|b|c\n", '|'},
        {"a,b;c\n", ','},       // a tie goes to the first
        {"a;b\tc\n", ';'},      //
        {"\"a;b;c\",d\n", ','}, // not within quotes
        {"\n\r\na;b\nc,d,e\n", ';'},
        {"a;b\nc,d,e,f\n", ';'}, // only the first line
        {"abc\n", ','},
        {"\"a\nb;c\";d,e\n", ','}, // the first line ends outside quotes
    };
    for (const auto& c : cases)
        for (const std::size_t piece : kPieces) {
            SCOPED_TRACE(c.text + ", pieces of " + std::to_string(piece));
            EXPECT_EQ(Read(c.text, piece).delimiter, c.delimiter);
        }
    // With the comma given, the semicolon is an ordinary byte of the first cell.
    EXPECT_EQ(Read("a;b,c\n", 0, ',').records, std::vector<std::string>{"1-1 @0:|a;b|c"});
}

TEST(CsvReader, ExcelsSepLineNamesTheDelimiterAndIsNoRecord) {
    const struct {
        const char* name;
        std::string text;
        char delimiter;
        std::vector<std::string> records;
    } cases[] = {
        {"a line feed after it", "sep=;\na;b,c\n", ';', {"2-2 @6:|a|b,c"}},
        {"a carriage return and line feed after it", "sep=;\r\na;b\r\n", ';', {"2-2 @7:|a|b"}},
        {"a carriage return alone after it", "sep=|\ra|b\r", '|', {"2-2 @6:|a|b"}},
        {"the whole text", "sep=\t", '\t', {}},
        {"more after the character", "sep=;x\na;b\n", ';', {"1-1 @0:|sep=|x", "2-2 @7:|a|b"}},
        {"no delimiter named", "sep=\na,b\n", ',', {"1-1 @0:|sep=", "2-2 @5:|a|b"}},
        {"a character that is no delimiter", "sep=:\na,b\n", ',', {"1-1 @0:|sep=:", "2-2 @6:|a|b"}},
        {"not the first line", "a;b\nsep=,\n", ';', {"1-1 @0:|a|b", "2-2 @4:|sep=,"}},
    };
    for (const auto& c : cases)
        for (const std::size_t piece : kPieces) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            const Reading reading = Read(c.text, piece);
            EXPECT_EQ(reading.records, c.records);
            EXPECT_EQ(reading.delimiter, c.delimiter);
        }
    // A delimiter named to the reader wins, and the line is still no record.
    for (const std::size_t piece : kPieces)
        EXPECT_EQ(Read("sep=;\na,b;c\n", piece, ',').records,
                  std::vector<std::string>{"2-2 @6:|a|b;c"});
}

TEST(CsvReader, ExpectedCellsTellARecordOverLinesAndGiveLinesAsTheyAre) {
    const struct {
        const char* name;
        std::string text;
        bool lines;
        std::vector<std::string> records;
    } cases[] = {
        {"cells over lines, the count right", "a,\"b\nc\"\n", false, {"1-2 @0:|a|b\nc"}},
        {"cells over lines, the count wrong",
         "\"a\nb\"\nc,d\n",
         false,
         {"1-1 @0 over lines line 2:|\"a", "2-2 @3 stray quote line 2:|b\"", "3-3 @6:|c|d"}},
        {"one line, the count wrong", "a\nb,c,d\n", false, {"1-1 @0:|a", "2-2 @2:|b|c|d"}},
        {"lines", "a,b\r\nc,d\n", true, {"1-1 @0: plain a,b", "2-2 @5: plain c,d"}},
        {"a line without its line end", "a,b\nc,d", true, {"1-1 @0: plain a,b", "2-2 @4:|c|d"}},
        {"a line of other cells", "a\nb,c,d\n", true, {"1-1 @0:|a", "2-2 @2:|b|c|d"}},
        {"a line of an empty cell", ",\n", true, {"1-1 @0: plain ,"}},
        {"a damaged line, then a plain one",
         "a\"b,c\nd,e\n",
         true,
         {"1-1 @0 stray quote line 1:|a\"b|c", "2-2 @6: plain d,e"}},
        {"a line with a quote", "\"a\",b\n", true, {"1-1 @0:|a|b"}},
        {"a line with a carriage return in it", "a\r,b\n", true, {"1-1 @0:|a", "2-2 @2: plain ,b"}},
        {"a line beyond ASCII", "\xC3\xA9,b\n", true, {"1-1 @0: plain \xC3\xA9,b"}},
        {"a line with a byte that is not text",
         "\xC3,b\n",
         true,
         {"1-1 @0 not text line 1 @0:|\xEF\xBF\xBD|b"}},
        {"a line whose one byte beyond ASCII is the lowest that cannot begin a character",
         "a\x80,b\n",
         true,
         {"1-1 @0 not text line 1 @1:|a\xEF\xBF\xBD|b"}},
        {"a line with a NUL byte",
         std::string("a\0,b\n", 5),
         true,
         {"1-1 @0 nul line 1 @1:|a\xEF\xBF\xBD|b"}},
    };
    for (const auto& c : cases)
        for (const std::size_t piece : kPieces) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            EXPECT_EQ(Read(c.text, piece, ',', 2, c.lines).records, c.records);
        }
}

std::string Repeated(const std::string& text, std::size_t times) {
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

TEST(CsvReader, TheLimitsOfARecord) {
    const std::string limit(kMaxRecordBytes, 'x');
    const std::string cells(kMaxFields - 1, ',');
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> records;
    } cases[] = {
        {"a cell of the limit",
         limit + "\nb\n",
         {"1-1 @0:|1048576 bytes from x", "2-2 @1048577:|b"}},
        {"a quoted cell of the limit, quotes doubled",
         "\"" + std::string(kMaxRecordBytes, '"') + "\"\nb\n",
         {"1-1 @0:|524288 bytes from \"", "2-2 @1048579:|b"}},
        {"a quoted cell of the limit, every byte a quote",
         "\"" + std::string(2 * kMaxRecordBytes, '"') + "\"\nb\n",
         {"1-1 @0:|1048576 bytes from \"", "2-2 @2097155:|b"}},
        {"a byte more",
         limit + "x\nb\n",
         {"1-1 @0 too long line 1:|1048576 bytes from x", "2-2 @1048578:|b"}},
        {"a byte more over lines",
         "a\n\"" + limit + "\n\"\nb\n",
         {"1-1 @0:|a", "2-2 @2 too long line 2:|1048576 bytes from \"",
          "3-3 @1048580 open quote line 3:|\"", "4-4 @1048582:|b"}},
        {"a line of empty quoted cells longer than twice the limit",
         "\"\"" + Repeated(",\"\"", 799'999) + "\nb\n",
         {"1-1 @0 too long line 1:" + Repeated("|\"\"", kMaxFields), "2-2 @2400000:|b"}},
        {"a line of three times the limit, its end beyond what one look reads",
         std::string(3 * kMaxRecordBytes, 'x') + "\nb\n",
         {"1-1 @0 too long line 1:|1048576 bytes from x", "2-2 @3145729:|b"}},
        {"the most cells",
         cells + "\nb\n",
         {"1-1 @0:" + std::string(kMaxFields, '|'), "2-2 @16384:|b"}},
    };
    for (const auto& c : cases)
        for (const std::size_t piece : {std::size_t{0}, std::size_t{100000}}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            EXPECT_EQ(Read(c.text, piece, ',').records, c.records);
        }
    // However the input comes in, a record of the limit is read: even when a read ends just
    // before the byte after its closing quote, or just after it.
    const std::string everyByteAQuote = "\"" + std::string(2 * kMaxRecordBytes, '"') + "\"\nb\n";
    for (const std::size_t cut :
         {2 * kMaxRecordBytes + 1, 2 * kMaxRecordBytes + 2, 2 * kMaxRecordBytes + 3}) {
        SCOPED_TRACE("a read ending at " + std::to_string(cut));
        EXPECT_EQ(Read(everyByteAQuote, 0, ',', 0, false, cut).records,
                  (std::vector<std::string>{"1-1 @0:|1048576 bytes from \"", "2-2 @2097155:|b"}));
    }
    // The cells beyond the most are dropped, whatever they hold.
    const std::vector<std::string> tooMany = Read(cells + ",x,y\nb\n", 0, ',').records;
    ASSERT_EQ(tooMany.size(), 2u);
    EXPECT_EQ(tooMany[0], "1-1 @0 cells:" + std::string(kMaxFields, '|'));
}

TEST(CsvReader, AReadThatFailsStopsTheReadingAndSaysWhy) {
    CsvReader reader;
    std::vector<std::string> records;
    int calls = 0;
    const auto problem = reader.read(
        [&](char* buffer, std::size_t) {
            // The first call gives five bytes and the second fails, with the reason left in errno
            // for the reader to pick up.
            if (calls++ > 0) {
                errno = EACCES;
                return -1L;
            }
            std::memcpy(buffer, "a\nb\nc", 5);
            return 5L;
        },
        [&](const Record& record) {
            records.push_back(Shown(record));
            return true;
        });
    // "c" had no line end when the read failed, yet it is given before the problem is returned.
    EXPECT_EQ(records, (std::vector<std::string>{"1-1 @0:|a", "2-2 @2:|b", "3-3 @4:|c"}));
    ASSERT_TRUE(problem);
    // The line the reading had reached, that of "c".
    EXPECT_EQ(problem->line, 3u);
    EXPECT_EQ(problem->why, "Permission denied");

    std::size_t taken = 0;
    CsvReader stopped;
    bool given = false;
    // A callback that returns false ends the reading without a problem.
    EXPECT_FALSE(stopped.read(
        [&](char* buffer, std::size_t) {
            if (given) return 0L;
            given = true;
            std::memcpy(buffer, "a\nb\n", 4);
            return 4L;
        },
        [&](const Record&) { return ++taken < 1; }));
    // Both records were in the first read, so the second was held back by the callback's answer
    // and not for want of text.
    EXPECT_EQ(taken, 1u);
}

} // namespace
} // namespace kerfwise::scale

namespace kerfwise::scale {
namespace {

TEST(CsvReader, LinesEndAtALineFeedACarriageReturnAndLineFeedOrACarriageReturnAlone) {
    const std::string text = "a\nb\r\nc\rd\r\r\n\n";
    const struct {
        std::size_t length;
        std::size_t lines;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 2}, {5, 2}, {7, 3}, {9, 4}, {10, 5}, {11, 5}, {12, 6}};
    for (const auto& c : cases) {
        // A carriage return that ends the text ends its line, though a line feed follows it in
        // the bytes beyond the text.
        SCOPED_TRACE(std::string(text, 0, c.length));
        EXPECT_EQ(CountLineEnds(std::string_view(text).substr(0, c.length)), c.lines);
    }
}

} // namespace
} // namespace kerfwise::scale

namespace kerfwise::scale {
namespace {

TEST(CsvReader, LinesAreReadOnTheirOwnWhereEveryQuotedCellClosesOnItsLine) {
    const struct {
        std::string_view text;
        char delimiter;
        bool alone;
    } cases[] = {
        {"a,b\n", ',', true},
        {"\"a,b\",c\n\"d\",\"\"\n", ',', true}, // quoted cells, one of them empty
        {"a,\"b \"\"c\"\"\",d\n", ',', true},   // doubled quotes inside
        {"a,\"\"\"\"\n", ',', true},            // a cell of one quote
        {"a\"b,c\nd,e\"\"\n", ',', true},       // stray quotes damage their lines alone
        {"\"a\"b,c\n", ',', true},              // as does one after a closing quote
        {"a;\"b;c\n", ',', true},               // no cell begins after a ';' here
        {"a\r\"b\",c\n", ',', true},            // a line begins after a carriage return
        {"\"a\nb\",c\n", ',', false},           // the first cell runs over a line end
        {"a,\"b\r\nc\"\n", ',', false},         // over a carriage return
        {"a,\"b\rc\"\n", ',', false},           // over a carriage return alone
        {"a,\"open\n", ',', false},             // never closed: it may run on
        {"a,\"b\"\"\n", ',', false},            // a doubled quote closes nothing
        {"a,\"open\nb,\"c\"\n", ',', false},    // closed only by a later line's quote
        {"a;\"b\nc\";d\n", ';', false},         // after the delimiter named
        {"a\n\"b\nc\"\n", ',', false},          // at a line's start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(QuotesCloseOnTheirLines(c.text, c.delimiter), c.alone);
    }
}

} // namespace
} // namespace kerfwise::scale

namespace kerfwise::scale {
namespace {

// Lines are looked at eight bytes at a time, so every case has its telling bytes both inside
// such a word and in the bytes after the last whole one.
TEST(CsvReader, APlainLineIsCutAtEveryDelimiterWhereverItsBytesFall) {
    const struct {
        std::string_view text;
        char delimiter;
        std::size_t cells;
        std::vector<std::string_view> cut; // empty: not plain
    } cases[] = {
        {"12,345,6789012,3", ',', 4, {"12", "345", "6789012", "3"}},
        {"abcdefgh;ijklmnop;q", ';', 3, {"abcdefgh", "ijklmnop", "q"}},
        {",,,,,,,,", ',', 9, {"", "", "", "", "", "", "", "", ""}},
        {",,,,,,,,", ',', 8, {}},          // a cell too many
        {"a,b,c,d,e,f,g,h,i", ',', 8, {}}, // a cell too many, after the first word
        {"abcdefghijk,l", ',', 3, {}},     // a cell too few
        {"1,2\t3,4\t5", '\t', 3, {"1,2", "3,4", "5"}},
        {"Fichte,\xC3\xA9pinette,3", ',', 3, {"Fichte", "\xC3\xA9pinette", "3"}},
        {std::string_view("ab\xFF"
                          "cdefgh,i"),
         ',',
         2,
         {}},                                               // a byte that begins no character
        {"abcdefgh,i\xFF", ',', 2, {}},                     // the same in the last bytes
        {std::string_view("abc\0defgh,i", 11), ',', 2, {}}, // NUL is no text
        {std::string_view("a,bcdefghij\0", 12), ',', 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        std::vector<std::string_view> cut;
        const bool plain = CutPlainLine(c.text, c.delimiter, c.cells, cut);
        EXPECT_EQ(plain, !c.cut.empty());
        EXPECT_EQ(IsPlainLine(c.text, c.delimiter, c.cells), !c.cut.empty());
        if (plain) {
            EXPECT_EQ(cut, c.cut);
        }
    }
    // A quote or a line end at any place keeps a line of three cells from being plain.
    const std::string line = "aaaaaaa,bbbbbbb,cccccccccc";
    for (const char stop : {'"', '\r', '\n'}) {
        for (std::size_t at = 0; at < line.size(); ++at) {
            std::string text = line;
            if (text[at] == ',') continue;
            text[at] = stop;
            SCOPED_TRACE(testing::Message() << "byte " << int(stop) << " at " << at);
            std::vector<std::string_view> cut;
            EXPECT_FALSE(CutPlainLine(text, ',', 3, cut));
            EXPECT_FALSE(IsPlainLine(text, ',', 3));
        }
    }
    std::vector<std::string_view> cut;
    EXPECT_TRUE(CutPlainLine(line, ',', 3, cut));
}

} // namespace
} // namespace kerfwise::scale
