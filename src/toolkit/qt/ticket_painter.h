// The scale ticket drawn with QPainter in points, onto any paged device: a PDF file or a printer.
#pragma once

#include "tally/ticket.h"

class QPagedPaintDevice;
class QPainter;

namespace toolkit::qt {

// US Letter, landscape, with the ticket's margins.
void SetUpTicketPage(QPagedPaintDevice& device);
// Draws the ticket's pages, breaking to a new page where the next line would not fit.
void DrawTicket(QPagedPaintDevice& device, QPainter& painter,
                const kerfwise::tally::TicketPage& page);

} // namespace toolkit::qt
