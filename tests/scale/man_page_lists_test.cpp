// The man page of kerfwise-scale names the modes and the columns each one writes; these lists
// must follow the rows of the modes. A failure gives the line to write, to be copied in.
#include "doc_lines.h"

namespace {

namespace engine = kerfwise::engine;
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
    for (const auto& mode : engine::modeRows()) {
        std::vector<std::string_view> columns;
        for (const engine::Output result : mode.results)
            columns.push_back(engine::outputRow(result).column);
        ExpectLineStartingWith(lines, ".BR " + Bold(columns, ", ", " and "),
                               std::string(mode.command) + "'s written columns");
    }
}

// Each mode's entry (".TP", ".B sawlog", up to the next paragraph) names in bold every column its
// rows read, with words of its own about each: what it is and its unit.
TEST(ManPageLists, EachModeNamesTheColumnsItReads) {
    const auto lines = ManPageLines();
    for (const auto& mode : engine::modeRows()) {
        const std::string heading = ".B " + std::string(mode.command);
        auto at = std::ranges::find(lines, heading);
        ASSERT_NE(at, lines.end()) << KERFWISE_SCALE_MAN_PAGE << ": no entry for the mode "
                                   << mode.command << "; write these lines:\n.TP\n"
                                   << heading;
        std::string entry;
        for (++at; at != lines.end() && !at->starts_with(".TP") && !at->starts_with(".PP") &&
                   !at->starts_with(".S");
             ++at)
            entry += *at + "\n";
        for (const engine::Input input : mode.inputs) {
            const std::string column(engine::inputRow(input).column);
            const bool named = entry.find(".BR " + column + " ") != std::string::npos ||
                               entry.find("\" " + column + " \"") != std::string::npos ||
                               entry.find(".B " + column + "\n") != std::string::npos;
            EXPECT_TRUE(named) << KERFWISE_SCALE_MAN_PAGE << ": the entry of " << mode.command
                               << " does not name its column " << column
                               << "; name it among the columns it reads, as\n.BR " << column
                               << " \" (what it is, its unit), \"";
        }
    }
}

} // namespace
