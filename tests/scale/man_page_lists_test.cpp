// The man page of kerfwise-scale names the modes and the columns each one writes; these lists
// must follow the rows of the modes. A failure gives the line to write, to be copied in.
#include "engine/modes.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace engine = kerfwise::engine;

std::vector<std::string> ManPageLines() {
    std::ifstream file(KERFWISE_SCALE_MAN_PAGE);
    EXPECT_TRUE(file) << "cannot read " << KERFWISE_SCALE_MAN_PAGE;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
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

std::vector<std::string_view> Commands() {
    std::vector<std::string_view> commands;
    for (const auto& mode : engine::modeRows())
        commands.push_back(mode.command);
    return commands;
}

void ExpectLineStartingWith(const std::vector<std::string>& lines, const std::string& wanted,
                            std::string_view what) {
    bool found = false;
    for (const auto& line : lines)
        found = found || line.starts_with(wanted);
    EXPECT_TRUE(found) << KERFWISE_SCALE_MAN_PAGE << ": " << what
                       << " are not as the rows say; write this line:\n"
                       << wanted;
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

} // namespace
