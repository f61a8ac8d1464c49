#include "ticket_command.h"

#include "tally/tally_file.h"
#include "tally/ticket.h"
#include "toolkit/ticket.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

namespace kerfwise {
namespace {

void Tell(const std::string& message) {
    std::fprintf(stderr, "kerfwise: %s\n", message.c_str());
}

// "January 1, 2027": the day a ticket is printed on, in words no reader can take the wrong way.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char month[32];
    if (std::strftime(month, sizeof month, "%B", &local) == 0) return {};
    return std::string(month) + " " + std::to_string(local.tm_mday) + ", " +
           std::to_string(local.tm_year + 1900);
}

} // namespace

int writeTicket(const TicketCommand& command) {
    const tally::OpenedTally opened = tally::ReadTallyFile(command.tally);
    if (!opened.problem.empty()) {
        const bool openedNothing = opened.problem.starts_with("cannot open");
        Tell(openedNothing ? opened.problem : command.tally + ": " + opened.problem);
        if (opened.lines.empty()) return 2;
    }
    std::string why;
    if (!toolkit::writeTicketPdf(tally::MakeTicket(opened.lines, {}, Today()), command.pdf, why)) {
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
