// The scale ticket on paper: drawn from the page the tally describes, into a PDF file or onto a
// printer the user chooses.
#pragma once

#include "tally/ticket.h"

#include <string>

namespace toolkit {

class Window;

// Writes the ticket as a PDF file at `path` (US Letter, landscape; as many pages as its tables
// need). False, with the reason in `why`, when the file cannot be written.
bool writeTicketPdf(const kerfwise::tally::TicketPage& page, const std::string& path,
                    std::string& why);

// Asks for a printer with the system's print dialog, over `parent` when it is given, and prints
// the ticket there. False when the user cancelled or the printer cannot be used.
bool printTicket(const kerfwise::tally::TicketPage& page, const Window* parent = nullptr);

} // namespace toolkit
