// What the program does before it opens a window: its options, and whether there is a display
// to open one on. Plain C++, so that it runs before Qt is started.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kerfwise {

// The exit status when the options ask the program to stop before opening a window (after
// --help, --version, an unknown option or a second file, with what it printed), or nothing to
// go on.
std::optional<int> handleOptions(const std::vector<std::string_view>& arguments);

// The tally file the program opens at start: its one argument that is no option.
std::optional<std::string> tallyFile(const std::vector<std::string_view>& arguments);

// `kerfwise --ticket OUT.pdf FILE`: the scale ticket of the tally FILE, written with no window.
struct TicketCommand {
    std::string pdf, tally;
};
std::optional<TicketCommand> ticketCommand(const std::vector<std::string_view>& arguments);

// Why no window can be opened, as the line to print, or nothing when a display is there.
std::optional<std::string> missingDisplay();

} // namespace kerfwise
