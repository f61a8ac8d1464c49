/*
 * Turns a tally file into a PDF ticket and an exit status: the lines read become the ticket, and
 * errors of single lines are told only once it is written. A problem that still leaves some lines
 * does not stop the ticket, but makes the status 1.
 */
#include "ticket_command.h"

#include "tally/tally_file.h"
#include "tally/ticket.h"
#include "tally/today.h"
#include "toolkit/ticket.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace kerfwise {
namespace {

void Tell(const std::string& message) {
    std::fprintf(stderr, "kerfwise: %s\n", message.c_str());
}

} // namespace

int writeTicket(const TicketCommand& command) {
    const tally::OpenedTally opened = tally::ReadTallyFile(command.tally);
    if (!opened.problem.empty()) {
        const bool openedNothing = opened.problem.starts_with("cannot open");
        // A message that starts with "cannot open" is told as it stands; others get the tally's
        // path in front.
        Tell(openedNothing ? opened.problem : command.tally + ": " + opened.problem);
        if (opened.lines.empty()) return 2;
    }
    std::string why;
    if (!toolkit::writeTicketPdf(tally::MakeTicket(opened.lines, {}, tally::Today()), command.pdf,
                                 why)) {
        Tell(why);
        return 2;
    }
    const auto failed = std::count_if(opened.lines.begin(), opened.lines.end(),
                                      [](const tally::Line& line) { return !line.error.empty(); });
    for (const tally::Line& line : opened.lines)
        if (!line.error.empty()) Tell(command.tally + ": " + line.error);
    return failed > 0 || !opened.problem.empty() ? 1 : 0;
}

} // namespace kerfwise
