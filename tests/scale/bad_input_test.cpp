// Bad input: a row that cannot be calculated is kept with the reason in the window's words; a
// damaged record is kept as an error row naming its line and fault, and the reading goes on.
#include "reference/inputs_and_modes.h"
#include "table_cells.h"

#include <gtest/gtest.h>
#include <string>

namespace kerfwise::scale::testing {
namespace {

using namespace std::string_literals;

// The seven names are the 7 in the field count messages below, and the price and rule columns are
// what bring the cost column into the output. A column added or dropped here changes those
// expectations and the meaning of every row written under this header.
const std::string kSawlogHeader = "diameter,length,form_class,weight,quantity,price,rule\n";
// Gives 400 Doyle board feet, so the Doyle total of a run tells how many good rows went into it:
// two make 800, three make 1,200.
const std::string kGoodRow = "24,16,78,40,1,200,doyle\n";

// What the program tells on the standard error about a load read from the standard input.
std::string Told(const std::vector<std::string>& lines) {
    std::string text;
    // Each line gets the same prefix and its own line end. The tests that compare the whole of the
    // standard error with this text therefore also fail on a line too many or one out of order.
    for (const std::string& line : lines)
        text += "kerfwise-scale: standard input: " + line + "\n";
    return text;
}

// Each bad row is read between two good ones. That shows in one run that the fault is told with
// its row and line, that its result cells stay empty, and that the rows around it are calculated
// and added up as if it were not there.
TEST(ScaleBadInput, ARowThatCannotBeCalculatedIsKeptWithTheReason) {
    const struct {
        const char* name;
        std::string row;
        // The same words are expected on the standard error and in the error cell. Only the first
        // bad cell is told: with "1x" for the length and "4y" for the weight, the length. A quoted
        // text is cut after 40 characters, so 45 nines and an x become 40 nines and "...", and
        // each byte of a line end in it becomes a blank, so "1\r\n2" is told as "1  2" and the
        // message stays on one line.
        std::string error;
    } rows[] = {
        {"letters after a number", "24a,16,78,40,1,200,doyle",
         "Diameter (Inches): \"24a\" is not a number."},
        {"an empty cell", "24,16,78,40,,200,doyle",
         "Quantity (Ea.) is empty. Please enter a number."},
        {"blanks only", "24,16,\"  \r\n\",40,1,200,doyle",
         "Form Class is empty. Please enter a number."},
        {"the first of two bad cells", "24,1x,78,4y,1,200,doyle",
         "Length (Feet): \"1x\" is not a number."},
        {"a long text, cut", "24,16,78," + std::string(45, '9') + "x,1,,",
         "Weight/C.F. (Lbs.): \"" + std::string(40, '9') + "...\" is not a number."},
        {"a line end in the text", "24,16,78,40,\"1\r\n2\",,",
         "Quantity (Ea.): \"1  2\" is not a number."},
        {"a price that is not a number", "24,16,78,40,1,2oo,doyle",
         "Price/MBF ($): \"2oo\" is not a number."},
        {"a rule but no price", "24,16,78,40,1,,scribner",
         "Price/MBF ($) is empty. Please enter a number."},
        {"an unknown rule", "24,16,78,40,1,200,cubic",
         "Rule must be doyle, international or scribner."},
        {"a form class of 0", "24,16,0,40,1,,", "Form Class must be more than 0: 0."},
        {"a count beyond 16 bits", "2000,16,78,40,1,,",
         "Too large to calculate: Scribner board feet of one log."},
        {"a short row", "24,16,78", "The row has 3 fields where the header has 7."},
        {"a long row", "24,16,78,40,1,200,doyle,x", "The row has 8 fields where the header has 7."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ScaleRun run =
            RunScale({"sawlog"}, kSawlogHeader + kGoodRow + row.row + "\n" + kGoodRow);
        EXPECT_EQ(run.status, 1);
        // One failed row does not stop the run, so the closing count still comes, and it names the
        // failed lines again.
        EXPECT_EQ(run.err,
                  Told({"row 2 (line 3): " + row.error,
                        "3 rows: 2 calculated, 1 failed (line 3); detected delimiter ','"}));
        const Table table(run.out);
        // The header is not counted: rows 0 and 2 are the good ones, 1 the failed one and 3 the
        // total. This is an ASSERT because the cells read below need all four rows; if it fails,
        // the whole test function ends, not just this case.
        ASSERT_EQ(table.rows(), 4u);
        EXPECT_EQ(table.cell(1, "error"), row.error);
        // A failed row has empty results, not zeros, which could be taken for calculated values.
        for (const char* column : {"total_weight", "doyle", "international", "scribner", "cost"})
            EXPECT_EQ(table.cell(1, column), "") << column;
        EXPECT_EQ(table.cell(0, "error"), "");
        EXPECT_EQ(table.cell(2, "doyle"), "400");
        EXPECT_EQ(table.cell(3, "doyle"), "800"); // the failed row adds nothing
    }
}

// The output keeps its columns in line whatever the length of a row. A short row gets empty cells
// up to the header's width, and the cells a long row has beyond the header go after the error
// column, where they cannot shift the results.
TEST(ScaleBadInput, AShortRowIsFilledOutALongOneKeepsEveryCell) {
    const ScaleRun run =
        RunScale({"--no-total", "sawlog"}, "diameter,length,form_class,weight,quantity\n"
                                           "24,16\n"
                                           "24,16,78,40,1,extra,\"and, more\"\n");
    EXPECT_EQ(run.status, 1);
    // With five input columns and no price there are ten output columns. The row of two cells gets
    // three empty cells, four empty results and the reason; the row of seven gets its two extra
    // cells after the reason, the one with a comma quoted again.
    EXPECT_EQ(run.out, "diameter,length,form_class,weight,quantity,total_weight,doyle,"
                       "international,scribner,error\n"
                       "24,16,,,,,,,,The row has 2 fields where the header has 5.\n"
                       "24,16,78,40,1,,,,,The row has 7 fields where the header has 5.,extra,"
                       "\"and, more\"\n");
    // A row of more cells than any header has keeps the first 16384.
    const ScaleRun wide = RunScale({"--no-total", "sawlog"},
                                   "diameter,length,form_class,weight,quantity\n24,16,78,40,1" +
                                       std::string(20000, ',') + "\n");
    EXPECT_EQ(wide.status, 1);
    EXPECT_NE(wide.out.find(",The row has more than 16384 fields; the rest are left out.,,"),
              std::string::npos);
    // Row 0 here is the header, so 1 is the wide row. It was given 20005 cells and keeps 16384:
    // the header's 5, the 5 result columns, then the remaining 16379 after them, 16389 in all.
    EXPECT_EQ(CsvRows(wide.out).at(1).size(), 5u + 5u + 16384u - 5u);
    // JSON has no unnamed columns, so the cells beyond the header go into an array of their own,
    // after the error.
    const ScaleRun json = RunScale({"--no-total", "--format=json", "sawlog"},
                                   "diameter,length,form_class,weight,quantity\n"
                                   "24,16,78,40,1,extra\n");
    EXPECT_NE(json.out.find(",\"error\":\"The row has 6 fields where the header has 5.\","
                            "\"extra_cells\":[\"extra\"]}"),
              std::string::npos)
        << json.out;
}

TEST(ScaleBadInput, ADamagedRecordIsAnErrorRowAndTheRowsAfterItAreRead) {
    const std::size_t line3 = kSawlogHeader.size() + kGoodRow.size(); // where line 3 begins
    // Ends the reasons for faults in quoting and length. The faults in single bytes give an offset
    // and a line instead, and that line may be later than the one where the record begins.
    const std::string kept = "; line 3 is kept as it stands.";
    const struct {
        const char* name;
        // The cases with bytes that are not UTF-8 name the encoding, so that it is not left to
        // detection and those bytes are a fault.
        std::vector<std::string> options;
        // Where it holds a NUL it is written with the s suffix, which keeps the full length of the
        // literal; a string made from a plain character pointer would end at the NUL. The offsets
        // expected below count from the first byte of this text: "24,16,78,40,1,200," is 18 bytes,
        // so what follows it stands at line3 + 18.
        std::string rest; // after the header and a good row, from line 3; a good row follows
        std::string error;
        // Good lines that an open quote had swallowed count too. The unterminated quote has one
        // such line in its rest, which with the good rows before and after makes 3.
        std::size_t good; // rows calculated, before and after the damaged one
    } rows[] = {
        {"not UTF-8",
         {"--encoding=UTF-8"},
         "24,16,78,40,1,200,\xe9t\xe9\n",
         "The text is not UTF-8 at byte offset " + std::to_string(line3 + 18) + " (line 3).",
         2},
        {"not UTF-8 on a later line of a quoted cell",
         {"--encoding=UTF-8"},
         "24,16,78,40,1,200,\"a\nb\n\xff\"\n",
         "The text is not UTF-8 at byte offset " + std::to_string(line3 + 23) + " (line 5).",
         2},
        {"an overlong form",
         {"--encoding=UTF-8"},
         "24,16,78,40,1,200,\xc0\xaf\n",
         "The text is not UTF-8 at byte offset " + std::to_string(line3 + 18) + " (line 3).",
         2},
        {"a NUL byte after a cell of three lines",
         {},
         "\"a\nb\nc\",16,7\0"
         "8,40,1,200,\n"s,
         "A NUL byte stands in the text at byte offset " + std::to_string(line3 + 12) +
             " (line 5).",
         2},
        {"a NUL byte",
         {},
         "24,16,7\0"
         "8,40,1,200,doyle\n"s,
         "A NUL byte stands in the text at byte offset " + std::to_string(line3 + 7) + " (line 3).",
         2},
        {"an unterminated quote",
         {},
         "24,16,78,40,1,200,\"doyle\n" + kGoodRow,
         "A quoted field is not closed before the end of the input" + kept,
         3},
        {"a quote inside a field",
         {},
         "24,16,7\"8,40,1,200,doyle\n",
         "A double quote stands inside a field that does not begin with one, or after the quote "
         "that closes a field" +
             kept,
         2},
        {"text after a closing quote",
         {},
         "\"24\" ,16,78,40,1,200,doyle\n",
         "A double quote stands inside a field that does not begin with one, or after the quote "
         "that closes a field" +
             kept,
         2},
        {"an enormous field",
         {},
         "24,16,78,40,1,200,\"" + std::string(1 << 20, 'x') + "\"\n",
         "The row is longer than 1048576 bytes (is a quote left open?)" + kept,
         2},
        {"a quote left open until a later one closes it",
         {},
         "24,16,\"78,40,1,200,doyle\n" + kGoodRow + "x\",1,2\n",
         "A quoted field runs from line 3 to line 5 and the row does not have the header's 7 "
         "fields (is a quote left open?)" +
             kept,
         3}, // line 5 is damaged too
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args = row.options;
        args.push_back("sawlog");
        const ScaleRun run = RunScale(args, kSawlogHeader + kGoodRow + row.rest + kGoodRow);
        EXPECT_EQ(run.status, 1);
        // A search from position 0 backwards can match only at the start, so this checks how the
        // text begins. The lines after it differ between the cases, as when a second line is
        // damaged too.
        EXPECT_EQ(
            run.err.rfind("kerfwise-scale: standard input: row 2 (line 3): " + row.error + "\n", 0),
            0u)
            << run.err;
        const Table table(run.out);
        // At least the good rows, the damaged one and the total: 2 + 2 = 4 in most cases. It is
        // not an equality because the last case has two damaged lines, 3 and 5, and so 6 rows
        // where this asks for 5.
        ASSERT_GE(table.rows(), 2u + row.good);
        EXPECT_EQ(table.cell(0, "doyle"), "400");
        EXPECT_EQ(table.cell(1, "error"), row.error);
        EXPECT_EQ(table.cell(2, "doyle"), "400");
        // The total covers every good row, before and after the damage.
        const std::size_t total = table.rows() - 1;
        EXPECT_EQ(table.cell(total, "doyle"), row.good == 2 ? "800" : "1,200");
        // The row just before the total is the good row that ends each load, so reading went on to
        // the end.
        EXPECT_EQ(table.cell(total - 1, "doyle"), "400");
    }
}

TEST(ScaleBadInput, LinesEndedByACarriageReturnAloneCountAfterADamagedRecord) {
    // Line 2 holds a NUL and ends at a carriage return alone, line 3 too, line 4 is empty.
    const std::string load = "diameter,length,form_class,weight,quantity\n"
                             "24,16,7\0"
                             "8,40,1\r24,16,78,40,1\r\r\nx,16,78,40,1\n"s;
    // The line numbers must not depend on how the work is shared among threads.
    for (const char* jobs : {"--jobs=1", "--jobs=8"}) {
        SCOPED_TRACE(jobs);
        const ScaleRun run = RunScale({jobs, "sawlog"}, load);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, Told({"row 1 (line 2): A NUL byte stands in the text at byte offset 50 "
                                 "(line 2).",
                                 "row 3 (line 5): Diameter (Inches): \"x\" is not a number.",
                                 "3 rows: 1 calculated, 2 failed (lines 2, 5); detected delimiter "
                                 "','"}));
    }
}

TEST(ScaleBadInput, ADamagedLineIsKeptCellForCellAsItStands) {
    // One line with three faults: a quote inside a field, a byte that is not UTF-8 and a NUL. The
    // s suffix keeps the text after the NUL in the string.
    const ScaleRun run =
        RunScale({"--encoding=UTF-8", "--no-total", "sawlog"}, kSawlogHeader +
                                                                   "24,16,7\"8,40,1,200,\xff\0"
                                                                   "doyle\n"s +
                                                                   kGoodRow);
    const Table table(run.out);
    ASSERT_EQ(table.rows(), 2u);
    // The line is still cut at its commas, with the stray quote taken as an ordinary character, so
    // the cells stay under their own columns.
    EXPECT_EQ(table.cell(0, "form_class"), "7\"8");
    EXPECT_EQ(table.cell(0, "rule"), "\uFFFD\uFFFDdoyle"); // what is not text, marked
    EXPECT_EQ(table.cell(1, "doyle"), "400");
}

TEST(ScaleBadInput, AFieldJustUnderTheLimitIsRead) {
    // The limit is on the whole row, not on the field: "24,16,78,40,1," is 14 bytes, so this row
    // is exactly 1048576 bytes without its line end. That many are still read; the message for a
    // longer row says "longer than".
    const ScaleRun run = RunScale({"sawlog"}, "diameter,length,form_class,weight,quantity,note\n"
                                              "24,16,78,40,1," +
                                                  std::string((1 << 20) - 14, 'x') + "\n");
    EXPECT_EQ(run.status, 0) << run.err;
}

// Without a usable header no row can be read, so the run ends with status 2 and writes no rows,
// unlike a bad row, which gives status 1 and is kept.
TEST(ScaleBadInput, AHeaderThatCannotBeUsedStopsTheRun) {
    const struct {
        std::string input, message;
    } rows[] = {
        {"", "the input is empty: it needs a header row that names its columns"},
        {"\n\r\n", "the input is empty: it needs a header row that names its columns"},
        {"diameter,length,form_class,weight\n24,16,78,40\n",
         "line 1: the header has no column quantity"},
        {"diameter,length,form_class,weight,quantity,note, NOTE\n",
         "line 1: the header names the column \" NOTE\" twice"},
        {"diameter,length,Form Class,weight,quantity,form_class\n",
         "line 1: the header names the column \"form_class\" twice"},
        // Every column missing at once, with the header names that are near one.
        {"diamter,lenght,weight,Note\n",
         "line 1: the header has no columns diameter, length, form_class and quantity; diamter: "
         "did you mean diameter?; lenght: did you mean length?"},
        // A slip of two letters in ten is near; one of three is not.
        {"diameter,length,fxrm_cxass,weight,quantity\n",
         "line 1: the header has no column form_class; fxrm_cxass: did you mean form_class?"},
        {"diameter,length,fxrm_cxaxs,weight,quantity\n",
         "line 1: the header has no column form_class"},
        // A name of one letter is no slip of a short alias ("fc"); a transposition in three is.
        {"diameter,length,c,weight,quantity\n", "line 1: the header has no column form_class"},
        {"dai,length,form_class,weight,quantity\n",
         "line 1: the header has no column diameter; dai: did you mean diameter?"},
        // In a name of six letters one slip is near, two are not: a letter added (the name told
        // without the blanks around it), a letter dropped, the first two swapped; two letters
        // changed, two pairs swapped. A blank name is near nothing, nor is a name of two letters
        // one slip from a name of two.
        {"diameter,length,form_class, weightt ,quantity\n",
         "line 1: the header has no column weight; weightt: did you mean weight?"},
        {"diameter,length,form_class,weigxx,quantity\n", "line 1: the header has no column weight"},
        {"diameter,length,fx,weight,quantity\n", "line 1: the header has no column form_class"},
        {"diameter,length,form_class,weigt,quantity\n",
         "line 1: the header has no column weight; weigt: did you mean weight?"},
        {"diameter,elngth,form_class,weight,quantity\n",
         "line 1: the header has no column length; elngth: did you mean length?"},
        {"diameter,elnght,form_class,weight,quantity\n", "line 1: the header has no column length"},
        {"diameter, ,form_class,weight,quantity\n", "line 1: the header has no column length"},
        // Of two names near, the nearer: one letter dropped before two added.
        {"diametr,diameterxx,length,form_class,weight,quantity\n",
         "line 1: the header has no column diameter; diametr: did you mean diameter?"},
        {"diameterxx,diametr,length,form_class,weight,quantity\n",
         "line 1: the header has no column diameter; diametr: did you mean diameter?"},
        // Of two as near, the first.
        {"diametr,diamter,length,form_class,weight,quantity\n",
         "line 1: the header has no column diameter; diametr: did you mean diameter?"},
        // Cut at the wrong delimiter.
        {"diameter;length;form_class;weight;quantity\n",
         "line 1: the header has no columns diameter, length, form_class, weight and quantity "
         "(the header was cut into cells at ',': if another character stands between them, name "
         "it with --delimiter)"},
        {"diameter,length,form_class,weight,quantity,price\n",
         "line 1: a \"price\" column needs a \"rule\" column to say what it prices"},
        {"diameter,length,form_class,weight,quantity,rule\n",
         "line 1: a \"rule\" column needs a \"price\" column to price it at"},
        {"\n" + std::string(1100, ',') + "\n", "line 2: the header has more than 1024 columns"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        // The header cut by semicolons is good once ';' is detected as the delimiter, so this case
        // has to force the comma to get its message. The other cases leave the delimiter to
        // detection.
        const bool cutAtAComma = row.message.find("--delimiter") != std::string::npos;
        const ScaleRun run =
            RunScale(cutAtAComma ? std::vector<std::string>{"--delimiter=,", "sawlog"}
                                 : std::vector<std::string>{"sawlog"},
                     row.input);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, Told({row.message}));
        std::vector<std::string> json{"--format=json", "sawlog"};
        if (cutAtAComma) json.insert(json.begin(), "--delimiter=,");
        // An empty text is no JSON document, so here a run that stops at the header still writes
        // an empty array, where CSV writes nothing.
        EXPECT_EQ(RunScale(json, row.input).out, "[]\n"); // still JSON
    }
}

// The kinds of load, as the usage errors list them: "sawlog or lumber".
std::string KindsOfLoad() {
    std::string kinds;
    namespace reference = kerfwise::reference;
    // The test for the first name comes before the test for the last, so a single kind would stand
    // without " or ". Three would read "a, b or c". Taking the names from kModes keeps the
    // expected messages in step when a kind is added.
    for (std::size_t i = 0; i < reference::kModes.size(); ++i)
        kinds += (i == 0                              ? ""
                  : i + 1 == reference::kModes.size() ? " or "
                                                      : ", ") +
                 std::string(reference::kModes[i].command);
    return kinds;
}

// These faults lie in the arguments, so the messages name no input, and each ends by pointing to
// --help. The faults of an input, above and below, do not.
TEST(ScaleExitStatus, UsageErrorsSayWhy) {
    const struct {
        std::vector<std::string> args;
        // An option is told by its long name even when the short one was given: "-o" without a
        // value is reported as --output.
        std::string message;
    } rows[] = {
        {{}, "say what the load is: " + KindsOfLoad()},
        {{"logs"}, "unknown kind of load 'logs': it is " + KindsOfLoad()},
        {{"--format=xml", "sawlog"}, "unknown format 'xml': it is csv, tsv, json or xlsx"},
        {{"sawlog", "--format"}, "--format needs a value: csv, tsv, json or xlsx"},
        {{"--totals", "sawlog"}, "unknown option '--totals'"},
        {{"sawlog", "a.csv", "b.csv"}, "one file at most; 'b.csv' is one too many"},
        {{"--delimiter=:", "sawlog"}, "unknown delimiter ':': it is ',' ';' '|' or tab"},
        {{"sawlog", "-o"}, "--output needs a file name"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        const ScaleRun run = RunScale(row.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "kerfwise-scale: " + row.message + "\nTry 'kerfwise-scale --help'.\n");
    }
}

TEST(ScaleExitStatus, AFileThatCannotBeReadIsNamed) {
    const ScaleRun missing = RunScale({"lumber", "/nonexistent/load.csv"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err,
              "kerfwise-scale: cannot read /nonexistent/load.csv: No such file or directory\n");
    // A directory can be opened like a file and fails only when it is read, so its message is
    // worded differently from that of the missing file, which fails at opening.
    const ScaleRun folder = RunScale({"lumber", "/"});
    EXPECT_EQ(folder.status, 2);
    EXPECT_EQ(folder.err, "kerfwise-scale: /: cannot read the input: Is a directory\n");
    // The encoding is checked against the input it is meant for, so the message names the standard
    // input although the fault is in an option.
    const ScaleRun encoding = RunScale({"--encoding=NO-SUCH-CODE", "lumber"}, "x\n");
    EXPECT_EQ(encoding.status, 2);
    EXPECT_EQ(encoding.err, "kerfwise-scale: standard input: the encoding 'NO-SUCH-CODE' is not "
                            "known (iconv -l lists those that are)\n");
}

TEST(ScaleExitStatus, ZeroWhenEveryRowCalculatesOneWhenSomeFail) {
    const std::string header = "diameter,length,form_class,weight,quantity\n";
    EXPECT_EQ(RunScale({"sawlog"}, header + "24,16,78,40,1\n").status, 0);
    EXPECT_EQ(RunScale({"sawlog"}, header + "24,16,78,40,1\nx,16,78,40,1\n").status, 1);
    // Still 1 when no row at all could be calculated: 2 is for runs that stop before any row is
    // read.
    EXPECT_EQ(RunScale({"sawlog"}, header + "x,16,78,40,1\n").status, 1);
    // Asked for, the help is a result: it goes to the standard output with status 0, and no kind
    // of load is needed.
    for (const char* help : {"--help", "-h"}) {
        const ScaleRun run = RunScale({help});
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find("usage: kerfwise-scale"), std::string::npos);
    }
    // KERFWISE_VERSION has to be a macro that expands to a string literal, since it is joined to
    // the literals on either side of it at compile time.
    for (const char* version : {"--version", "-V"})
        EXPECT_EQ(RunScale({version}).out, "kerfwise-scale " KERFWISE_VERSION "\n");
}

} // namespace
} // namespace kerfwise::scale::testing
