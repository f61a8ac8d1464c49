// What each output form must escape, the options as the command line gives them, and a run whose
// output cannot be written.
#include "reference/written_columns.h"
#include "table_cells.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace kerfwise::scale::testing {
namespace {

// Runs the program on small inputs and compares its exit status, its output and its messages with
// exact text. The escape tests go through NoteCell, which puts one text into the last column of a
// lumber row and gives back the whole output to search in. The other tests hand RunScale the
// arguments and the standard input, or go through RunThroughShell where a redirection is needed.
// Across them, status 0 is a run that went well, 1 a row that could not be worked, and 2 an
// argument, a header or an output that stopped the run.
const std::string kHeader = "thickness,width,length,quantity,weight,price,note\n";

// The note cell of a lumber row that holds `note`, in each output form.
std::string NoteCell(const char* format, const std::string& note) {
    // The note stands between double quotes, so that tabs and line ends stay inside the cell. A
    // double quote in the note must therefore come doubled from the caller, as in the JSON case
    // that passes two and expects one.
    const ScaleRun run = RunScale({"--no-total", std::string("--format=") + format, "lumber"},
                                  kHeader + "2,4,16,1,40,200,\"" + note + "\"\n");
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

TEST(ScaleEscapes, TabSeparatedEscapesTabsLineEndsAndBackslashes) {
    const std::string out = NoteCell("tsv", "a\tb\rc\nd\\e");
    // The 200 before the note is the price and the tab after it begins the next column, so the
    // search pins the whole cell. A raw tab, carriage return or line feed left in the output would
    // break the match.
    EXPECT_NE(out.find("\t200\ta\\tb\\rc\\nd\\\\e\t"), std::string::npos) << out;
}

TEST(ScaleEscapes, JsonEscapesEveryControlCharacter) {
    const struct {
        std::string note;
        const char* escaped;
    } rows[] = {
        {"\n", "\\n"},
        {"\r", "\\r"},
        {"\t", "\\t"},
        {"\x01", "\\u0001"},
        {"\x10", "\\u0010"},
        {"\x1f", "\\u001f"},
        {" ~", " ~"},
        {"\x7f", "\x7f"},
        {"\"\"", "\\\""},
        {"\\", "\\\\"},
        {"\xc3\xa9", "\xc3\xa9"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.escaped);
        const std::string out = NoteCell("json", row.note);
        // The key before and the quote and comma after hold the value at both ends, so one
        // character too many or too few fails.
        EXPECT_NE(out.find("\"note\":\"" + std::string(row.escaped) + "\","), std::string::npos)
            << out;
    }
}

TEST(ScaleOptions, TheCommandLineAsWritten) {
    const std::string load = "thickness,width,length,quantity,weight,price\n2,4,16,1,40,200\n";
    // The board feet are 2 x 4 x 16 / 12 = 10.67. The cost comes from that rounded figure at 200
    // cents: 10.67 x 2.00 = 21.34, where the unrounded 10.666... would give 21.33. The cost per
    // pound is 21.34 / 36 = .59.
    const std::string csv = "thickness,width,length,quantity,weight,price,total_weight,"
                            "board_feet,cost,cost_per_lb,error\n2,4,16,1,40,200,36,10.67,21.34,"
                            ".59,\n";
    // The last --format counts.
    const ScaleRun last = RunScale({"--format=json", "--format=csv", "--no-total", "lumber"}, load);
    EXPECT_EQ(last.status, 0);
    EXPECT_EQ(last.out, csv);
    // The format may also be an argument of its own, and "-" names the standard input, so the
    // output is the same as without a file.
    const ScaleRun separate = RunScale({"--format", "csv", "--no-total", "lumber", "-"}, load);
    EXPECT_EQ(separate.out, csv);
    // After "--" an argument is a kind or a file, whatever it looks like.
    const ScaleRun ended = RunScale({"lumber", "--", "--no-total"}, load);
    // The option's text is opened as a file here, so the test needs a working folder without a
    // file of that name.
    EXPECT_EQ(ended.status, 2);
    EXPECT_EQ(ended.err, "kerfwise-scale: cannot read --no-total: No such file or directory\n");
    // "--" ends the options but does not undo those before it: the expected text has no total.
    const ScaleRun kind = RunScale({"--no-total", "--", "lumber"}, load);
    EXPECT_EQ(kind.status, 0) << kind.err;
    EXPECT_EQ(kind.out, csv);
    // A short option is none the program knows.
    const ScaleRun shortOption = RunScale({"-x", "lumber"}, load);
    EXPECT_EQ(shortOption.status, 2);
    EXPECT_NE(shortOption.err.find("unknown option '-x'"), std::string::npos) << shortOption.err;
    // --version and --help end the run well.
    EXPECT_EQ(RunScale({"--version"}).status, 0);
    const ScaleRun help = RunScale({"--help"});
    EXPECT_EQ(help.status, 0);
    // A std::string can hold a NUL byte, so this finds a terminator copied into the text along
    // with its literal.
    EXPECT_EQ(help.out.find('\0'), std::string::npos);
    // rfind from position 0 can match at the start alone, so this is a test of the prefix. The
    // search from 1 on the next line then finds a second usage line, if there is one.
    EXPECT_EQ(help.out.rfind("usage: kerfwise-scale", 0), 0u);
    EXPECT_EQ(help.out.find("usage: kerfwise-scale", 1), std::string::npos);
    EXPECT_EQ(help.out.back(), '\n');
}

// The help's paragraph of the modes: each mode's columns, in the order its calculation reads
// them, with the price's unit; the modes are those of the reference, the units' words literal.
TEST(ScaleHelp, NamesEachModeWithItsColumns) {
    namespace ref = kerfwise::reference;
    const ScaleRun help = RunScale({"--help"});
    std::string commands, listed;
    // Three modes a, b and c would give "a|b|c" for the usage line and "a, b or c" for the
    // sentence about the mode column.
    for (std::size_t i = 0; i < ref::kModes.size(); ++i) {
        const std::string command(ref::kModes[i].command);
        commands += (i == 0 ? "" : "|") + command;
        listed += (i == 0 ? "" : i + 1 == ref::kModes.size() ? " or " : ", ") + command;
    }
    EXPECT_EQ(help.out.rfind("usage: kerfwise-scale [OPTION]... " + commands + " [FILE]\n", 0), 0u)
        << help.out;
    // The paragraph with its lines joined, as a reader takes it in.
    std::string prose;
    // A run of spaces and line breaks becomes one space, and those at the start are dropped. A
    // phrase is then found wherever the help happens to wrap it.
    for (const char c : help.out)
        if (c != ' ' && c != '\n')
            prose += c;
        else if (!prose.empty() && prose.back() != ' ')
            prose += ' ';
    std::vector<std::string> phrases{
        "sawlog columns diameter, length, form_class, weight, quantity",
        "; price and rule (doyle, international or scribner) to price a rule in dollars per 1000 "
        "BF",
        "price (cents per BF)",
        "Headers may also be the window's captions, with or without the unit. A mode column (" +
            listed + ") works each row in its own mode, an empty cell in the one named."};
    for (const ref::ModeStatement& mode : ref::kModes) {
        // The space in front keeps a command from matching as the tail of a longer word.
        std::string phrase = " " + std::string(mode.command) + " columns ";
        const std::vector<std::string> columns = ref::readColumns(mode.mode);
        for (std::size_t i = 0; i < columns.size(); ++i)
            phrase += (i == 0 ? "" : ", ") + columns[i];
        phrases.push_back(phrase);
    }
    for (const std::string& phrase : phrases)
        EXPECT_NE(prose.find(phrase), std::string::npos) << phrase << "\n" << help.out;
}

TEST(ScaleHeader, ColumnNamesMatchWithoutRegardToCaseOnly) {
    // Two columns whose names differ in case alone clash, and the message gives the name in lower
    // case. A byte order mark is dropped at the start of the input, but before a later name it
    // counts as part of that name, so "length" is not found.
    const struct {
        std::string header;
        const char* message; // nullptr: the header is used
    } rows[] = {
        {"length,form_class,weight,quantity\n", "line 1: the header has no column diameter"},
        {"diameter,length,form_class,weight,quantity,Zone,zone\n",
         "line 1: the header names the column \"zone\" twice"},
        {"diameter,\xEF\xBB\xBFlength,form_class,weight,quantity\n",
         "line 1: the header has no column length"},
        {"diameter,length,form_class,weight,quantity,\n", nullptr}, // a column without a name
        {"\xEF\xBB\xBF"
         "DIAMETER,LENGTH,FORM_CLASS,WEIGHT,QUANTITY,PRICE,RULE\n",
         nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.header);
        // The input is a header without rows, so the status tells of the header alone.
        const ScaleRun run = RunScale({"--no-total", "sawlog"}, row.header);
        if (row.message) {
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.err,
                      "kerfwise-scale: standard input: " + std::string(row.message) + "\n");
        } else {
            EXPECT_EQ(run.status, 0) << run.err;
        }
    }
}

TEST(ScaleRules, ARuleIsNamedInAnyCaseAndNoOtherWay) {
    // The refused names differ from "doyle" by one letter: the first or second changed, the last
    // missing, or one added. A comparison of a prefix or of the length alone would let some of
    // them through.
    const struct {
        const char* rule;
        int status;
    } rows[] = {
        {"DOYLE", 0}, {"INTERNATIONAL", 0}, {"Scribner", 0}, {" doyle ", 0},
        {"xoyle", 1}, {"dxyle", 1},         {"doyl", 1},     {"doylee", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rule);
        const ScaleRun run =
            RunScale({"--no-total", "sawlog"}, "diameter,length,form_class,weight,quantity,price,"
                                               "rule\n24,16,78,40,1,200," +
                                                   std::string(row.rule) + "\n");
        EXPECT_EQ(run.status, row.status) << run.err;
    }
}

// Runs the program through the shell, for what RunScale cannot arrange: a full disk as the
// output, no standard input at all. Gives the exit status and the messages.
ScaleRun RunThroughShell(const std::string& arguments) {
    const TempFile errors("");
    // The redirection of the messages comes after the arguments, which may thus carry redirections
    // of their own. The paths stand in single quotes, so none of them may contain one.
    const std::string command = ShellLimit() + "TMPDIR='" + ScratchFolder() + "' '" +
                                KERFWISE_SCALE_PROGRAM "' " + arguments + " 2>'" + errors.path() +
                                "'";
    const int status = std::system(command.c_str());
    ScaleRun run;
    // system gives a wait status, not an exit status; -1 stands for a shell that did not exit by
    // itself. The output is not captured, so run.out stays empty.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errors.path());
    std::stringstream text;
    text << in.rdbuf();
    run.err = text.str();
    return run;
}

TEST(ScaleExitStatus, AnOutputThatCannotBeWrittenFailsTheRun) {
    const TempFile small("thickness,width,length,quantity,weight,price\n2,4,16,1,40,200\n");
    std::string rows = "thickness,width,length,quantity,weight,price\n";
    for (int i = 0; i < 5000; ++i)
        rows += "2,4,16,1,40,200\n";
    const TempFile large(rows); // more output than is written at once
    // Writing to /dev/full fails with "No space left on device". One row can fail as late as the
    // last flush, 5000 rows while rows are still being written, and both must end with the same
    // message.
    for (const TempFile* load : {&small, &large}) {
        const ScaleRun run = RunThroughShell("lumber '" + load->path() + "' >/dev/full");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "kerfwise-scale: " + load->path() +
                               ": cannot write the standard output: No space left on device\n");
    }
}

TEST(ScaleExitStatus, AFileIsReadWhenThereIsNoStandardInput) {
    const TempFile load("thickness,width,length,quantity,weight,price\n2,4,16,1,40,200\n");
    // "<&-" closes descriptor 0, so the next file the program opens can get that number. The load
    // must still be read as a file.
    const ScaleRun run = RunThroughShell("lumber '" + load.path() + "' <&- >/dev/null");
    EXPECT_EQ(run.status, 0) << run.err;
}

} // namespace
} // namespace kerfwise::scale::testing
