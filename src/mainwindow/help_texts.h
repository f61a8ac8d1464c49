// The five fixed message boxes of the main window: the general help and the notice reached from
// the Calculate button (F1 and F12), and one box for each log rule reached with F1 from that
// rule's board-foot box.
#pragma once

#include "toolkit/services.h"

#include <string>

namespace kerfwise {

// What a handler passes to the toolkit's message box. The prompt's lines are joined by one
// carriage return (code 13) each, with no line feed and none after the last line; an empty line
// shows as two carriage returns in a row.
struct MessageText {
    std::string prompt;
    toolkit::MessageIcon icon;
    std::string title;
};

// How to use the program: F1 on the Calculate button.
MessageText generalHelp();

// The formulas of the three log rules: F1 on the rule's board-foot box.
MessageText doyleRuleHelp();
MessageText internationalRuleHelp();
MessageText scribnerRuleHelp();

// What the tally keeps and how to reach it: F1 on Add to Tally and on Show Tally.
MessageText tallyHelp();

// The program's credit, date and version: F12 on the Calculate button.
MessageText noticeBox();

} // namespace kerfwise
