/*
 * Sets up the page, lets the user choose a printer, then paints the ticket on it in one print job.
 */
#include "toolkit/qt/ticket_printing.h"

#include "toolkit/qt/qstring.h"
#include "toolkit/qt/ticket_painter.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

// C linkage keeps the exported name unmangled, so it can be looked up as kPrintFunctionName.
extern "C" Q_DECL_EXPORT bool kerfwisePrintTicket(const kerfwise::tally::TicketPage& page,
                                                  QWidget* over) {
    QPrinter printer(QPrinter::HighResolution);
    toolkit::qt::SetUpTicketPage(printer);
    printer.setDocName(toolkit::qt::toQString(page.title));
    QPrintDialog dialog(&printer, over);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Begun only after the dialog is accepted, so cancelling starts no print job.
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    toolkit::qt::DrawTicket(printer, painter, page);
    return painter.end();
}

// The module's function has the type the program calls it by.
static_assert(std::is_same_v<decltype(&kerfwisePrintTicket), toolkit::qt::PrintTicketFunction>);
