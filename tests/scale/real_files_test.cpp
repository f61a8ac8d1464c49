// The files a log yard really has: saved by a spreadsheet in Windows-1252 or as "Unicode text"
// (UTF-16), cut by ';' with decimal commas or by tabs, headed by the window's own captions, or
// written by kerfwise-scale itself.
#include "table_cells.h"

#include <gtest/gtest.h>
#include <string>

namespace kerfwise::scale::testing {
namespace {

// Feeds the program loads in the encodings, delimiters, number styles and header spellings that
// outside files come in, and checks the results, the exit status and often the exact summary on
// the error output. Most loads repeat one log of 24 by 16, which gives 400 by the Doyle rule, so a
// misread cell shows at once as another number or a failed row. Table reads the output by row,
// from 0 and without the header, and by column name. Where the total is not switched off it is the
// last row. Byte offsets and line numbers are computed from the loads, so changing a header or row
// can move them.
const std::string kSawlogHeader = "tag,diameter,length,form_class,weight,quantity,species\n";

// A text of UTF-16 code units as bytes, after a byte order mark.
std::string Utf16(std::u16string_view text, bool littleEndian) {
    // The mark is FF FE when the low byte comes first and FE FF when the high one does.
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        // Built from a list of characters because one of the two bytes is often zero, which would
        // end a C string. É is unit 00C9: C9 00 in little-endian order, 00 C9 in big-endian.
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

TEST(ScaleRealFiles, AWindows1252FileIsDetectedAndReadToTheEnd) {
    // "Épinette noire", "Mélèze laricin", "Bouleau à papier", "Érable à sucre" in Windows-1252.
    const std::string species[] = {"\xC9pinette noire", "M\xE9l\xE8ze laricin",
                                   "Bouleau \xE0 papier", "\xC9rable \xE0 sucre"};
    std::string load = kSawlogHeader;
    // Eight rows, with each species used twice.
    for (int i = 0; i < 8; ++i)
        load += "L" + std::to_string(i) + ",24,16,78,40,1," + species[i % 4] + "\n";
    const ScaleRun run = RunScale({"sawlog"}, load);
    ASSERT_EQ(run.status, 0) << run.err;
    const Table table(run.out);
    // Eight rows and the total.
    ASSERT_EQ(table.rows(), 9u);
    EXPECT_EQ(table.cell(0, "species"), "\u00C9pinette noire");
    EXPECT_EQ(table.cell(1, "species"), "M\u00E9l\u00E8ze laricin");
    EXPECT_EQ(table.cell(7, "doyle"), "400");
    // The total, 8 × 400; it falls short if the reading stops at an accented letter.
    EXPECT_EQ(table.cell(8, "doyle"), "3,200");
    EXPECT_EQ(run.err, "kerfwise-scale: standard input: 8 rows: 8 calculated; detected encoding "
                       "WINDOWS-1252, delimiter ','\n");
}

TEST(ScaleRealFiles, OneWordBeyondAsciiIsEnoughToReadTheFileRight) {
    const struct {
        std::string word, text, encoding;
    } rows[] = {
        {"Fr\xEAne", "Fr\u00EAne", "WINDOWS-1252"}, // Windows-1252
        {"M\xE9l\xE8ze", "M\u00E9l\u00E8ze", "WINDOWS-1252"},
        // A Windows-1251 note is not taken for Latin letters.
        {"\xCB\xE5\xF1\xEE\xEF\xE8\xEB\xEA\xE0 \xEF\xF0\xE8\xED\xFF\xEB\xE0 "
         "\xE1\xF0\xE5\xE2\xED\xE0 "
         "\xE8\xE7 \xF1\xEE\xF1\xED\xFB \xE8 \xE5\xEB\xE8",
         "\u041B\u0435\u0441\u043E\u043F\u0438\u043B\u043A\u0430 "
         "\u043F\u0440\u0438\u043D\u044F\u043B\u0430 "
         "\u0431\u0440\u0435\u0432\u043D\u0430 \u0438\u0437 \u0441\u043E\u0441\u043D\u044B \u0438 "
         "\u0435\u043B\u0438",
         "WINDOWS-1251"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.encoding);
        std::string load = kSawlogHeader;
        // One word among 300 rows, at row 150, is all that speaks for the encoding; everything
        // before and after it is plain ASCII.
        for (int i = 0; i < 300; ++i)
            load +=
                "L" + std::to_string(i) + ",24,16,78,40,1," + (i == 150 ? row.word : "Pine") + "\n";
        const ScaleRun run = RunScale({"--no-total", "sawlog"}, load);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Table(run.out).cell(150, "species"), row.text);
        // The comma after the name makes sure that it is matched to its end.
        EXPECT_NE(run.err.find("detected encoding " + row.encoding + ","), std::string::npos)
            << run.err;
    }
}

TEST(ScaleRealFiles, Utf16WithAByteOrderMarkIsReadInBothByteOrders) {
    const std::u16string load = u"diameter\tlength\tform_class\tweight\tquantity\tspecies\r\n"
                                u"24\t16\t78\t40\t1\t\u00C9pinette\r\n";
    // The same text in both orders must give the same output; only the name of the encoding in the
    // summary differs.
    for (const bool little : {true, false}) {
        const ScaleRun run = RunScale({"--no-total", "sawlog"}, Utf16(load, little));
        ASSERT_EQ(run.status, 0) << run.err;
        // The output is UTF-8 with commas and plain line breaks, whatever the input used. The
        // weight is quoted because it now holds the delimiter.
        EXPECT_EQ(run.out, "diameter,length,form_class,weight,quantity,species,total_weight,doyle,"
                           "international,scribner,error\n"
                           "24,16,78,40,1,\u00C9pinette,\"3,303\",400,425,400,\n");
        EXPECT_EQ(run.err, std::string("kerfwise-scale: standard input: 1 row: 1 calculated; "
                                       "detected encoding ") +
                               (little ? "UTF-16LE" : "UTF-16BE") + ", delimiter TAB\n");
    }
}

TEST(ScaleRealFiles, TheEncodingNamedIsTheOneRead) {
    const std::string header = "diameter,length,form_class,weight,quantity,note\n";
    // Byte 0x80 is the euro sign in Windows-1252, and on its own it is not valid UTF-8, so the
    // cell comes out right only if the named encoding is applied.
    const ScaleRun euro = RunScale({"--encoding=windows-1252", "--no-total", "sawlog"},
                                   header + "24,16,78,40,1,\x80\n");
    EXPECT_EQ(euro.status, 0) << euro.err;
    EXPECT_EQ(Table(euro.out).cell(0, "note"), "\u20AC");
    EXPECT_EQ(euro.err, "kerfwise-scale: standard input: 1 row: 1 calculated; detected "
                        "delimiter ','\n"); // the encoding was named, not detected

    // 0x81 stands for nothing in Windows-1252: that row fails, naming the byte; the run goes on.
    const ScaleRun bad = RunScale({"--encoding=WINDOWS-1252", "sawlog"},
                                  header + "24,16,78,40,1,a\x81\n24,16,78,40,1,b\n");
    EXPECT_EQ(bad.status, 1);
    // Offsets count from 0. "24,16,78,40,1," is 14 bytes and the a is one more, so the bad byte is
    // at 15 from the start of the row: 48 + 15 = 63.
    const std::size_t offset = header.size() + 15;
    EXPECT_EQ(bad.err, "kerfwise-scale: standard input: row 1 (line 2): The text is not "
                       "WINDOWS-1252 at byte offset " +
                           std::to_string(offset) +
                           " (line 2).\n"
                           "kerfwise-scale: standard input: 2 rows: 1 calculated, 1 failed (line "
                           "2); detected delimiter ','\n"
                           "kerfwise-scale: standard input: 1 row holds bytes that are not "
                           "WINDOWS-1252: if the file is in another encoding, name it with "
                           "--encoding=NAME\n");
    const Table table(bad.out);
    // The byte that cannot be decoded is passed on as the replacement character; the rest of the
    // cell is kept.
    EXPECT_EQ(table.cell(0, "note"), "a\uFFFD");
    EXPECT_EQ(table.cell(1, "doyle"), "400");
    EXPECT_EQ(table.cell(2, "doyle"), "400"); // the total
}

TEST(ScaleRealFiles, AByteFarIntoTheFileIsNamedByItsOffsetInTheFile) {
    // Past what one read takes in, and after a byte order mark and converted text.
    const std::string row = "24,16,78,40,1,plain\n";
    std::string load = "\xEF\xBB\xBF"
                       "diameter,length,form_class,weight,quantity,note\n";
    // 20000 rows of 20 bytes come to 400,000 bytes before the bad one.
    for (int i = 0; i < 20000; ++i)
        load += row;
    // Taken before the bad row is added, so size() is where that row begins. The three bytes of
    // the mark are included, since the offset told is a place in the file and not in the decoded
    // text.
    const std::size_t offset = load.size() + 15;
    load += "24,16,78,40,1,a\xFF\n" + row;
    const ScaleRun run = RunScale({"--no-total", "sawlog"}, load);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Table(run.out).cell(20000, "error"),
              "The text is not UTF-8 at byte offset " + std::to_string(offset) + " (line 20002).");
    // The sound row after the bad one is there too: 20000 + 1 + 1, with no total.
    EXPECT_EQ(Table(run.out).rows(), 20002u);
}

TEST(ScaleRealFiles, UndecodableUtf8NamesTheOptionThatWouldHelp) {
    // C9 opens a two-byte sequence in UTF-8, but a plain p follows it. With UTF-8 as the named
    // encoding the hint goes on to suggest WINDOWS-1252, which it does not do when that is the
    // encoding that failed.
    const ScaleRun run = RunScale({"--encoding=UTF-8", "--no-total", "sawlog"},
                                  "diameter,length,form_class,weight,quantity,note\n"
                                  "24,16,78,40,1,\xC9pinette\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("kerfwise-scale: standard input: 1 row holds bytes that are not UTF-8: "
                           "if the file is in another encoding, name it with --encoding=NAME (a "
                           "spreadsheet's is often --encoding=WINDOWS-1252)\n"),
              std::string::npos)
        << run.err;
}

TEST(ScaleRealFiles, DelimitersAreFoundInTheHeaderLineOrNamed) {
    const struct {
        std::vector<std::string> options;
        std::string load;
        // Empty when the delimiter was named, as nothing was then detected. The encoding is not
        // mentioned for these plain ASCII loads.
        std::string told; // what the summary says was detected
    } rows[] = {
        {{},
         "diameter;length;form_class;weight;quantity;note\n24;16;78;40;1;a,b\n",
         "; detected delimiter ';'"},
        {{},
         "diameter\tlength\tform_class\tweight\tquantity\tnote\n24\t16\t78\t40\t1\ta,b\n",
         "; detected delimiter TAB"},
        {{},
         "diameter|length|form_class|weight|quantity|note\n24|16|78|40|1|a,b\n",
         "; detected delimiter '|'"},
        // A header with more commas inside quotes than semicolons outside them.
        {{},
         "diameter;length;form_class;weight;quantity;\"n,o,t,e\"\n24;16;78;40;1;a,b\n",
         "; detected delimiter ';'"},
        {{"--delimiter=;"},
         "diameter;length;form_class;weight;quantity;note\n24;16;78;40;1;a,b\n",
         ""},
        {{"--delimiter=tab"},
         "diameter\tlength\tform_class\tweight\tquantity\tnote\n24\t16\t78\t40\t1\ta,b\n",
         ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.load);
        std::vector<std::string> args = row.options;
        args.insert(args.end(), {"--no-total", "sawlog"});
        const ScaleRun run = RunScale(args, row.load);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Table(run.out).cell(0, "doyle"), "400");
        // The note holds a comma in each load, so it comes back whole only if the comma was not
        // taken for the delimiter. The load with the quoted header has its column under the
        // unquoted name, n,o,t,e.
        EXPECT_EQ(
            Table(run.out).cell(0, row.load.find("n,o") != std::string::npos ? "n,o,t,e" : "note"),
            "a,b");
        EXPECT_EQ(run.err, "kerfwise-scale: standard input: 1 row: 1 calculated" + row.told + "\n");
    }
}

TEST(ScaleRealFiles, DecimalCommasAreReadWhenAskedForAndSuggestedWhenNot) {
    const std::string load = "diameter;length;form_class;weight;quantity\n"
                             "24,5;16;78;40;1\n"
                             "24;1.000;100;10;1\n";
    // The second row tells a group point from a decimal one: a length of 1000 gives 20² × 1000 /
    // 16 = 25,000, while a length of 1 would give 25.
    const ScaleRun run = RunScale({"--decimal-comma", "--no-total", "sawlog"}, load);
    EXPECT_EQ(run.status, 0) << run.err;
    const Table table(run.out);
    EXPECT_EQ(table.cell(0, "diameter"), "24,5"); // passed on as it stands
    EXPECT_EQ(table.cell(0, "doyle"), "420");     // 24.5 and 16 give 420.25
    EXPECT_EQ(table.cell(1, "doyle"), "25,000");  // a group point: a length of 1000

    // The same load without the option: its first row fails, and the error suggests the option
    // because ';' stands between the cells.
    const ScaleRun without = RunScale({"--no-total", "sawlog"}, load);
    EXPECT_EQ(without.status, 1);
    EXPECT_EQ(Table(without.out).cell(0, "error"),
              "Diameter (Inches): \"24,5\" is not a number. With ';' between the cells, ',' may "
              "be the decimal mark: try --decimal-comma.");
    // With commas between the cells there is nothing to suggest.
    const ScaleRun commas =
        RunScale({"--no-total", "sawlog"}, "diameter,length,form_class,weight,quantity\n"
                                           "\"24,5\",16,78,40,1\n");
    // Here the cell is quoted and the delimiter is a comma, so the message ends without the
    // suggestion.
    EXPECT_EQ(Table(commas.out).cell(0, "error"), "Diameter (Inches): \"24,5\" is not a number.");
}

TEST(ScaleRealFiles, TheWindowsCaptionsAndLooseNamesAreHeaders) {
    const struct {
        const char* kind;
        std::string header, row, column, expected;
    } rows[] = {
        {"sawlog",
         "Diameter (Inches),Length (Feet),Form Class,Weight/C.F. (Lbs.),Quantity (Ea.),Price/MBF "
         "($),Rule",
         "24,16,78,40,1,200,doyle", "cost", "80.00"},
        {"sawlog", "Diameter,Length,Form Class,Weight/C.F.,Quantity,Price/MBF,RULE",
         "24,16,78,40,1,200,scribner", "cost", "80.00"},
        {"sawlog", "DIAMETER, Length ,FORM-CLASS,weight,quan_tity", "24,16,78,40,3", "doyle",
         "1,200"},
        {"lumber",
         "Thickness (Inches),Width (Inches),Length (Feet),Weight/C.F. (Lbs.),Quantity "
         "(Ea.),Price/B.F. (\u00a2)",
         "2,4,16,40,1,200", "cost_per_lb", ".59"},
        {"lumber", "thickness,width,length,Weight/C.F.,quantity,Price/B.F.", "2,4,16,40,1,200",
         "cost", "21.34"},
    };
    // Captions with or without their units, capitals, spaces, hyphens and underscores must all
    // lead to the same columns. The results show that they did: 400 board feet at 200 per thousand
    // cost 80.00, three logs of 400 make 1,200, and 10.67 board feet at 200 cents cost 21.34.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.header);
        const ScaleRun run = RunScale({"--no-total", row.kind}, row.header + "\n" + row.row + "\n");
        ASSERT_EQ(run.status, 0) << run.err;
        const Table table(run.out);
        EXPECT_EQ(table.cell(0, row.column), row.expected);
    }
}

TEST(ScaleRealFiles, ItsOwnOutputFedBackIsWorkedOutAgainNotAddedTo) {
    const std::string load = "tag,diameter,length,form_class,weight,quantity,price,rule\n"
                             "a,24,16,78,40,1,200,doyle\n"
                             "b,x,16,78,40,1,200,doyle\n"
                             "c,24,16,78,40,3,200,scribner\n";
    // Row b has no usable diameter, so the output fed back holds results, an error text and a
    // total row as well as the inputs.
    const ScaleRun first = RunScale({"sawlog"}, load);
    ASSERT_EQ(first.status, 1);
    const ScaleRun again = RunScale({"sawlog"}, first.out);
    // Still 1, because row b fails again for the same reason.
    EXPECT_EQ(again.status, 1);
    // Result columns in the input are replaced rather than repeated, and the old total is not
    // taken for a log; otherwise there would be more columns, or one more row and a different
    // total.
    EXPECT_EQ(again.out, first.out); // the same columns, the same rows, one total
    EXPECT_EQ(first.out.substr(0, first.out.find('\n')),
              "tag,diameter,length,form_class,weight,quantity,price,rule,total_weight,doyle,"
              "international,scribner,cost,error");
    // Changed inputs are worked out afresh.
    std::string edited = first.out;
    // Only the diameter of row a changes, and the old results beside it stay in the text. The
    // Doyle rule now gives 26² × 16 / 16 = 676; a result that was merely passed on would still be
    // 400.
    edited.replace(edited.find("a,24,16"), 7, "a,30,16");
    const Table table(RunScale({"sawlog"}, edited).out);
    // Three rows and one new total.
    EXPECT_EQ(table.rows(), 4u);
    EXPECT_EQ(table.cell(0, "doyle"), "676");
    EXPECT_EQ(table.cell(3, "tag"), "total (2 of 3 rows)");
}

TEST(ScaleRealFiles, ValuesThatMakeNoSenseFailInTheWindowsWords) {
    const struct {
        const char* kind;
        std::string header, row, error;
    } rows[] = {
        {"sawlog", "diameter,length,form_class,weight,quantity", "24,16,78,40,-3",
         "Quantity (Ea.) must be more than 0: -3."},
        {"sawlog", "diameter,length,form_class,weight,quantity", "0,16,78,40,1",
         "Diameter (Inches) must be more than 0: 0."},
        {"sawlog", "diameter,length,form_class,weight,quantity", "24,16,78,-40,1",
         "Weight/C.F. (Lbs.) must be more than 0: -40."},
        {"sawlog", "diameter,length,form_class,weight,quantity,price,rule",
         "24,16,78,40,1,-200,doyle", "Price/MBF ($) must be 0 or more: -200."},
        {"lumber", "thickness,width,length,weight,quantity,price", "2,0,16,40,1,200",
         "Width (Inches) must be more than 0: 0."},
        {"lumber", "thickness,width,length,weight,quantity,price", "2,4,16,40,1,-1",
         "Price/B.F. (\u00a2) must be 0 or more: -1."},
    };
    // Dimensions, weight and quantity must be more than 0, while a price may be 0. Each load has
    // one row with one value that breaks its rule, and the message uses the window's caption for
    // it whatever the header calls the column.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        const std::string load = row.header + "\n" + row.row + "\n";
        const ScaleRun run = RunScale({row.kind}, load);
        EXPECT_EQ(run.status, 1);
        const Table table(run.out);
        EXPECT_EQ(table.cell(0, "error"), row.error);
        // A failed row has empty results, not zeros.
        EXPECT_EQ(table.cell(0, "total_weight"), "");
        // Row 1 is the total. With no row calculated it is empty as well.
        EXPECT_EQ(table.cell(1, "total_weight"), ""); // nothing taken off the total, nor added
        // Asked for, they are worked out as the formulas give.
        const ScaleRun anyway = RunScale({"--no-range-check", row.kind}, load);
        EXPECT_EQ(Table(anyway.out).cell(0, "error"), "");
    }
    const ScaleRun negative = RunScale({"--no-range-check", "--no-total", "sawlog"},
                                       "diameter,length,form_class,weight,quantity\n"
                                       "24,16,78,40,-3\n");
    // 400 × -3: without the check the sign goes through the formula into the result.
    EXPECT_EQ(Table(negative.out).cell(0, "doyle"), "-1,200");
}

TEST(ScaleRealFiles, ValuesBeyondTheSlidersAreWorkedOutAndCounted) {
    const ScaleRun run = RunScale({"sawlog"}, "diameter,length,form_class,weight,quantity\n"
                                              "24,16,78,40,1\n"
                                              "24,16,78,40,100\n"
                                              "60,16,78,40,1\n");
    // Values beyond a slider are only told of, unlike the senseless ones, which fail their row.
    EXPECT_EQ(run.status, 0);
    const Table table(run.out);
    // 400 for one log, times 100.
    EXPECT_EQ(table.cell(1, "doyle"), "40,000");
    EXPECT_EQ(table.cell(2, "doyle"), "3,136"); // 16 × 56² / 16
    EXPECT_EQ(run.err,
              "kerfwise-scale: standard input: 3 rows: 3 calculated; detected delimiter ','\n"
              "kerfwise-scale: standard input: 2 rows hold values outside the window's ranges "
              "(lines 3, 4), the first: line 3, Quantity (Ea.) 100, where the window's slider "
              "runs from 1 to 25\n");
}

} // namespace
} // namespace kerfwise::scale::testing
