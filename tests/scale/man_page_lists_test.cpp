// The man page of kerfwise-scale names the modes and the columns each one writes; these lists
// must be as the reference's modes give them. A failure gives the line the page should hold.
#include "doc_lines.h"

namespace {

namespace ref = kerfwise::reference;
using namespace kerfwise::doc_lines;

std::vector<std::string> ManPageLines() {
    return LinesOf(KERFWISE_SCALE_MAN_PAGE);
}

// Names as the man page sets them in bold: a "," b " or " c.
template <typename Names>
std::string Bold(const Names& names, std::string_view between, std::string_view last) {
    std::string text;
    for (std::size_t at = 0; at < names.size(); ++at) {
        if (at > 0) text += "\"" + std::string(at + 1 == names.size() ? last : between) + "\" ";
        text += std::string(names[at]) + (at + 1 == names.size() ? "" : " ");
    }
    return text;
}

void ExpectLineStartingWith(const std::vector<std::string>& lines, const std::string& wanted,
                            std::string_view what) {
    ExpectLine(lines, wanted, Match::Start, KERFWISE_SCALE_MAN_PAGE, what);
}

TEST(ManPageLists, TheSynopsisNamesEveryMode) {
    std::string synopsis = ".BR ";
    const auto commands = Commands();
    for (std::size_t at = 0; at < commands.size(); ++at)
        synopsis += (at > 0 ? " | " : "") + std::string(commands[at]);
    ExpectLineStartingWith(ManPageLines(), synopsis, "the synopsis's modes");
}

TEST(ManPageLists, TheModeColumnNamesEveryMode) {
    ExpectLineStartingWith(ManPageLines(), ".RB ( " + Bold(Commands(), ", ", " or ") + " ,",
                           "the mode column's commands");
}

TEST(ManPageLists, EachModeNamesTheColumnsItWrites) {
    const auto lines = ManPageLines();
    for (const auto& mode : ref::kModes) {
        std::vector<std::string_view> columns;
        for (const ref::Result& result : mode.results)
            columns.push_back(result.column);
        ExpectLineStartingWith(lines, ".BR " + Bold(columns, ", ", " and "),
                               std::string(mode.command) + "'s written columns");
    }
}

// Each mode's entry (".TP", ".B sawlog", up to the next paragraph) says "Columns", then names in
// bold every column its rows read, a line each, in their order, with words of its own about each
// (what it is, its unit) and the list's commas, "and" and full stop.
TEST(ManPageLists, EachModeNamesTheColumnsItReads) {
    const auto lines = ManPageLines();
    for (const auto& mode : ref::kModes) {
        const std::string heading = ".B " + std::string(mode.command);
        auto at = std::ranges::find(lines, heading);
        ASSERT_NE(at, lines.end()) << KERFWISE_SCALE_MAN_PAGE << ": no entry for the mode "
                                   << mode.command << "; write these lines:\n.TP\n"
                                   << heading;
        ASSERT_NE(++at, lines.end());
        EXPECT_EQ(*at, "Columns") << KERFWISE_SCALE_MAN_PAGE << ": the entry of " << mode.command;
        const std::vector<std::string> read = ref::readColumns(mode.mode);
        for (std::size_t i = 0; i < read.size(); ++i) {
            ASSERT_NE(++at, lines.end());
            const std::string end = i + 1 == read.size()   ? ".\""
                                    : i + 2 == read.size() ? " and\""
                                                           : ",\"";
            EXPECT_TRUE(at->starts_with(".BR " + read[i] + " \" (") && at->ends_with(")" + end))
                << KERFWISE_SCALE_MAN_PAGE << ": the entry of " << mode.command
                << " does not name its column " << read[i] << " in its place; write\n.BR "
                << read[i] << " \" (what it is, its unit)" << end << "\nnot\n"
                << *at;
        }
    }
}

} // namespace
