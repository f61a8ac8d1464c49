// `kerfwise --ticket OUT.pdf FILE`: a tally file's scale ticket written for a script, with no
// window shown.
#pragma once

#include "command_line.h"

namespace kerfwise {

// Reads the tally, writes its ticket dated today and tells what went wrong on the standard
// error. Gives the exit status: 0 written, 1 written but some lines could not be worked out,
// 2 not written.
int writeTicket(const TicketCommand& command);

} // namespace kerfwise
