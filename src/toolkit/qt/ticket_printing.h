// Printing the ticket, in a module of its own that the program loads only when a ticket is first
// printed: Qt's print support (and the print system's libraries it brings) is then not loaded
// at every start.
#pragma once

#include "tally/ticket.h"

class QWidget;

namespace toolkit::qt {

// The module's file name, found beside the program.
inline constexpr char kPrintModuleName[] = "kerfwise-print";
// The function the module gives: asks for a printer over `over` and prints the ticket there;
// false when the user cancelled or the printer cannot be used.
inline constexpr char kPrintFunctionName[] = "kerfwisePrintTicket";
using PrintTicketFunction = bool (*)(const kerfwise::tally::TicketPage& page, QWidget* over);

} // namespace toolkit::qt
